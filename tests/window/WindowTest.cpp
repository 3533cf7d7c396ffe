#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "ServerPixels.h"
#include "VirtualDisplay.h"
#include "platform/AppEvents.h"
#include "platform/Screen.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/EventSystem.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/InputField.h"
#include "support/TestRuntime.h"

#ifndef GLORVIN_WINDOW_TESTS
#define GLORVIN_WINDOW_TESTS 0
#endif

// libdbus keeps a buffer of its own that only dbus_shutdown() frees, which SDL 2.26 never calls.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace glorvin::test {
namespace {

class Window : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GLORVIN_WINDOW_TESTS) return;
    display_ = std::make_unique<VirtualDisplay>();
    if (!VirtualDisplay::Start(*display_)) {
      display_.reset();
      return;
    }
    // Held until the program ends: shutting SDL's video down unloads the X11 and D-Bus libraries,
    // and what they allocated would then show up as leaks that are not ours.
    SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!GLORVIN_WINDOW_TESTS) GTEST_SKIP() << "window tests are off (GLORVIN_WINDOW_TESTS)";
    if (!display_) GTEST_SKIP() << "Xvfb is not available";
    // The scene takes the window's input through its event system, as the app wires it.
    rt.runtime().Get<EventSystem>();
    window = std::make_unique<SdlWindow>(rt.runtime(), SdlWindow::Options{540, 960, "Glorvin window test"});
    ASSERT_TRUE(window->Ok()) << window->ErrorText();
    BuildScreen();
    // Let the X server map the window before anything is sent to it.
    RunUntil([] { return false; }, 0.3);
  }

  void BuildScreen() {
    Node& canvas = scene.RootCanvas();
    Node& background = canvas.CreateChild("Background");
    background.SetAnchors({0, 0}, {1, 1});
    background.SetSizeDelta({0, 0});
    background.AddComponent<UIImage>().color = {0.15f, 0.3f, 0.6f, 1};
    Node& buttonNode = canvas.CreateChild("Button");
    buttonNode.SetSizeDelta({500, 160});
    buttonNode.SetAnchoredPosition({0, -300});  // centre at screen (540, 660)
    buttonNode.AddComponent<UIImage>().color = {0.2f, 0.75f, 0.3f, 1};
    button = &buttonNode.AddComponent<Button>();
    Node& labelNode = buttonNode.CreateChild("Label");
    labelNode.SetAnchors({0, 0}, {1, 1});
    labelNode.SetSizeDelta({0, 0});
    label = &labelNode.AddComponent<Text>();
    label->text = "Tap me";
    label->fontSize = 60;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    clicked = button->onClick.Connect([this] {
      ++clicks;
      label->text = "Tapped";
    });
  }

  // Frames with real pauses, so the X server's events arrive, until `done` or `seconds` pass.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      rt.Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return done();
  }

  // xdotool finds the window by its title; "%1" is the first match.
  static std::vector<std::string> OnWindow(std::vector<std::string> command) {
    std::vector<std::string> argv{"xdotool", "search", "--sync", "--name", "^Glorvin window test$"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
  }

  // A left click at window pixel (x, y): through the X server when xdotool is there, otherwise
  // as SDL events.
  void Click(int x, int y) {
    if (ProgramExists("xdotool") &&
        RunProgram(OnWindow({"mousemove", "--window", "%1", std::to_string(x), std::to_string(y), "click", "1"}))) {
      RecordProperty("click", "xdotool");
      return;
    }
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(window->Handle());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }

  static std::string Shot(const std::string& name) {
    const auto dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "window";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }

  static inline std::unique_ptr<VirtualDisplay> display_;
  TestRuntime rt;
  Scene& scene = rt.runtime().Get<Scene>();
  std::unique_ptr<SdlWindow> window;
  Button* button = nullptr;
  Text* label = nullptr;
  int clicks = 0;
  Connection clicked;
};

TEST_F(Window, ARealClickPressesTheButton) {
  // Screen (540, 660) of 1080 x 1920 is window pixel (270, 630) at 540 x 960.
  Click(270, 630);
  ASSERT_TRUE(RunUntil([&] { return clicks > 0; }, 5));
  EXPECT_EQ(clicks, 1);
  RunUntil([] { return false; }, 0.1);
  EXPECT_EQ(label->text, "Tapped");
  auto saved = window->SaveScreenshot(Shot("clicked"));
  EXPECT_TRUE(saved) << saved.ErrorText();

  // A click on the background does nothing.
  Click(270, 100);
  RunUntil([] { return false; }, 0.5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Window, ShowsTheSamePixelsAsTheOffscreenTarget) {
  RunUntil([] { return false; }, 0.2);
  auto onScreen = window->Renderer().ReadPixels();
  ASSERT_TRUE(onScreen) << onScreen.ErrorText();
  ASSERT_TRUE(window->SaveScreenshot(Shot("window")));

  OffscreenTarget offscreen(rt.runtime(), 540, 960);
  ASSERT_TRUE(offscreen.Ok());
  offscreen.Render();
  auto headless = offscreen.ReadPixels();
  ASSERT_TRUE(headless);
  ASSERT_EQ(onScreen->width, headless->width);
  ASSERT_EQ(onScreen->height, headless->height);
  int different = 0;
  for (int y = 0; y < headless->height; ++y) {
    for (int x = 0; x < headless->width; ++x) {
      const uint8_t* a = onScreen->Pixel(x, y);
      const uint8_t* b = headless->Pixel(x, y);
      different += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
    }
  }
  EXPECT_EQ(different, 0);
}

TEST_F(Window, PresentingOnlyTheRedrawnRectsShowsEveryChange) {
  Node& canvas = scene.RootCanvas();
  Node& marker = canvas.CreateChild("Marker");
  marker.SetSizeDelta({120, 120});
  marker.AddComponent<UIImage>().color = {1, 0.8f, 0.1f, 1};
  RunUntil([] { return false; }, 0.2);
  const uint64_t partialBefore = window->Renderer().PartialFrames();
  // Small changes here and there, each presented as the rects it redrew.
  const Vec2 stops[] = {{200, 1500}, {230, 1480}, {700, 400}, {705, 395}, {900, 1200}};
  for (const Vec2& at : stops) {
    marker.SetWorldPosition({at.x, at.y, 0});
    RunUntil([] { return false; }, 0.05);
  }
  label->text = "Changed";
  RunUntil([] { return false; }, 0.1);
  EXPECT_GT(window->Renderer().PartialFrames(), partialBefore);

  int width = 0, height = 0;
  std::vector<uint8_t> shown;
  ASSERT_TRUE(ReadServerPixels(window->Handle(), width, height, shown)) << "the X server's pixels cannot be read";
  OffscreenTarget whole(rt.runtime(), 540, 960);
  ASSERT_TRUE(whole.Ok());
  whole.Render();
  auto expected = whole.ReadPixels();
  ASSERT_TRUE(expected);
  ASSERT_EQ(width, expected->width);
  ASSERT_EQ(height, expected->height);
  int different = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* a = shown.data() + (static_cast<size_t>(y) * width + x) * 4;
      const uint8_t* b = expected->Pixel(x, y);
      different += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
    }
  }
  EXPECT_EQ(different, 0);
}

TEST_F(Window, ResizingLetterboxesTheScreen) {
  SDL_SetWindowSize(window->Handle(), 800, 800);
  ASSERT_TRUE(RunUntil([&] { return scene.GetRuntime().Get<Screen>().Mapping().windowWidth == 800; }, 5));
  const ScreenMapping& m = scene.GetRuntime().Get<Screen>().Mapping();
  EXPECT_EQ(m.viewportHeight, 800);
  EXPECT_EQ(m.viewportWidth, 450);
  EXPECT_EQ(m.viewportX, 175);
  RunUntil([] { return false; }, 0.2);
  auto pixels = window->Renderer().ReadPixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->Pixel(50, 400)[0], 0);     // a bar
  EXPECT_GT(pixels->Pixel(400, 100)[2], 100);  // the blue background
  window->SaveScreenshot(Shot("resized"));
  // The button moved with the screen: a click at its new place still reaches it.
  const Vec2 at = m.ScreenToWindow({540, 660});
  Click(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(RunUntil([&] { return clicks > 0; }, 5));
}

TEST_F(Window, ClosingAsksTheRuntimeToQuitOnce) {
  int quits = 0;
  Connection c = rt.runtime().Get<AppEvents>().onQuit.Connect([&] { ++quits; });
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(window->Handle());
  SDL_PushEvent(&close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  ASSERT_TRUE(RunUntil([&] { return rt.runtime().QuitRequested(); }, 5));
  EXPECT_EQ(quits, 1);
}

TEST_F(Window, FocusAndMinimiseAreBackgroundAndReturn) {
  AppEvents& app = rt.runtime().Get<AppEvents>();
  int background = 0, returned = 0;
  Connection b = app.onBackground.Connect([&] { ++background; });
  Connection r = app.onReturn.Connect([&] { ++returned; });
  const auto push = [&](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_MINIMIZED);  // already in the background: not a second time
  RunUntil([] { return false; }, 0.1);
  EXPECT_EQ(background, 1);
  EXPECT_TRUE(window->InBackground());
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  RunUntil([] { return false; }, 0.1);
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(window->InBackground());
}

TEST_F(Window, ClipboardIsTheSystems) {
  SdlHost host(rt.runtime());
  host.SetClipboardText("GLV-INVITE-42");
  EXPECT_EQ(host.GetClipboardText(), "GLV-INVITE-42");
}

TEST_F(Window, TypedTextGoesToTheFocusedField) {
  Node& fieldNode = scene.RootCanvas().CreateChild("Field");
  fieldNode.SetSizeDelta({600, 100});
  fieldNode.SetAnchoredPosition({0, 400});  // screen (540, 1360): window (270, 280)
  fieldNode.AddComponent<UIImage>();
  auto& field = fieldNode.AddComponent<InputField>();
  Click(270, 280);
  ASSERT_TRUE(RunUntil([&] { return field.IsFocused(); }, 5));
  ASSERT_TRUE(RunUntil([] { return SDL_IsTextInputActive() == SDL_TRUE; }, 1));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(window->Handle());
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "hello");
  SDL_PushEvent(&text);
  EXPECT_TRUE(RunUntil([&] { return field.GetText() == "hello"; }, 2));
  Click(270, 900);  // elsewhere: editing ends, text input stops
  EXPECT_TRUE(RunUntil([] { return SDL_IsTextInputActive() == SDL_FALSE; }, 5));
}

TEST_F(Window, EscapeIsTheBackKey) {
  if (!ProgramExists("xdotool")) GTEST_SKIP() << "needs xdotool";
  EventSystem& events = rt.runtime().Get<EventSystem>();
  bool seen = false;
  Connection watch = rt.runtime().OnFrame(FrameStage::BackKey, [&] { seen |= events.BackKeyDown(); });
  // Without a window manager the window takes the keyboard only when asked.
  SDL_RaiseWindow(window->Handle());
  RunUntil([] { return false; }, 0.2);
  ASSERT_TRUE(RunProgram(OnWindow({"key", "--window", "%1", "Escape"})));
  EXPECT_TRUE(RunUntil([&] { return seen; }, 5));
}

}  // namespace
}  // namespace glorvin::test
