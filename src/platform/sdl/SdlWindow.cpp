#include "platform/sdl/SdlWindow.h"

#include <algorithm>

#include "base/Runtime.h"
#include "platform/AppEvents.h"
#include "platform/InputQueue.h"
#include "platform/Screen.h"

namespace glorvin {

namespace {
int FingerPointer(SDL_FingerID finger) { return static_cast<int>(finger & 0x3fffffff) + 1; }
}  // namespace

SdlWindow::SdlWindow(Runtime& runtime, const Options& options)
    : runtime_(runtime),
      screen_(runtime.Get<Screen>()),
      input_(runtime.Get<InputQueue>()),
      app_(runtime.Get<AppEvents>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  videoInit_ = true;
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, SDL_WINDOW_RESIZABLE));
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  // The software renderer everywhere: the window shows exactly what headless runs and tests draw.
  // Its surface goes to the screen through the window system's own framebuffer; otherwise SDL may
  // present it through an OpenGL texture, starting a GL driver (and its threads) for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    error_ = std::string("cannot make a renderer: ") + SDL_GetError();
    return;
  }
  sdl_ = std::make_unique<SdlRenderer>(runtime, renderer_.get(),
                                       [window = window_.get()] { return SDL_GetWindowSurface(window); });
  SDL_StopTextInput();
  Resized();
  poller_ = input_.AddPoller([this] { Pump(); });
  input_.waitForEvent = [](double seconds) {
    return SDL_WaitEventTimeout(nullptr, std::max(0, static_cast<int>(seconds * 1000))) == 1;
  };
  stage_ = runtime.OnFrame(FrameStage::Render, [this] { Render(); });
}

SdlWindow::~SdlWindow() {
  poller_.Disconnect();
  input_.waitForEvent = nullptr;
  stage_.Disconnect();
  // Everything made with the video subsystem goes before it.
  sdl_.reset();
  renderer_.reset();
  window_.reset();
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Resized() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  if (w > 0 && h > 0) screen_.SetWindowSize(w, h);
  // Dots per inch of the canvas's screen pixels, which the window shows scaled.
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    screen_.SetDpi(dpi / screen_.Mapping().scale);
  }
  sdl_->Invalidate();
}

bool SdlWindow::Render() {
  if (!sdl_ || minimized_) return false;
  if (!sdl_->Render()) return false;
  // Only what was redrawn goes to the window system: the X server copies and the compositor
  // redraws no more than that.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (const std::vector<SDL_Rect>* changed = sdl_->ChangedRects(); changed && surface) {
    presented_.clear();
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    for (const SDL_Rect& r : *changed) {
      SDL_Rect shown;
      if (SDL_IntersectRect(&r, &bounds, &shown)) presented_.push_back(shown);
    }
    if (!presented_.empty())
      SDL_UpdateWindowSurfaceRects(window_.get(), presented_.data(), static_cast<int>(presented_.size()));
    return true;
  }
  SDL_RenderPresent(renderer_.get());
  return true;
}

void SdlWindow::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  const bool wants = input_.WantsTextInput();
  if (wants != textInput_) {
    textInput_ = wants;
    wants ? SDL_StartTextInput() : SDL_StopTextInput();
  }
}

void SdlWindow::GoBackground() {
  if (background_) return;
  background_ = true;
  app_.onBackground.Emit();
}

void SdlWindow::Return() {
  if (!background_) return;
  background_ = false;
  app_.onReturn.Emit();
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (!quitSent_) {
        quitSent_ = true;
        app_.onQuit.Emit();
      }
      runtime_.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_.get())) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          HandleEvent(quit);
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
        case SDL_WINDOWEVENT_EXPOSED: sdl_->Invalidate(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          GoBackground();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: GoBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          sdl_->Invalidate();
          Return();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Return(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's copies of them as mouse events are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input_.PushPointer(
          e.type == SDL_MOUSEBUTTONDOWN ? InputQueue::PointerAction::Down : InputQueue::PointerAction::Up,
          MOUSE_POINTER, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input_.PushPointer(InputQueue::PointerAction::Move, MOUSE_POINTER,
                         {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
      const Vec2 at{e.tfinger.x * w, e.tfinger.y * h};
      const auto action = e.type == SDL_FINGERDOWN ? InputQueue::PointerAction::Down
                          : e.type == SDL_FINGERUP ? InputQueue::PointerAction::Up
                                                   : InputQueue::PointerAction::Move;
      input_.PushPointer(action, FingerPointer(e.tfinger.fingerId), at);
      break;
    }
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          if (!e.key.repeat) input_.PushBackKey();
          break;
        case SDLK_BACKSPACE: input_.PushKey(InputQueue::Key::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input_.PushKey(InputQueue::Key::Enter); break;
        default: break;
      }
      break;
    case SDL_TEXTINPUT: input_.PushText(e.text.text); break;
    default: break;
  }
}

}  // namespace glorvin
