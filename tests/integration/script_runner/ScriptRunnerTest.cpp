// The script runner against a live runtime: paths, each step's effect through the event system
// and the clock, the first failing step stopping the run, and whole headless runs of the game.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "CommandLine.h"
#include "Launcher.h"
#include "ScriptRunner.h"
#include "art/SpriteLibrary.h"
#include "platform/AppEvents.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/TestRuntime.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/RootView.h"
#include "ui/dialogs/UIModule.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Takes drags and writes what it got.
class DragProbe final : public Component {
 public:
  DragProbe() { HandlePointer(PointerEvent::BeginDrag | PointerEvent::Drag | PointerEvent::EndDrag); }
  void OnBeginDrag(PointerEventData& d) override { points.push_back(d.pressPosition); }
  void OnDrag(PointerEventData& d) override { points.push_back(d.position); }
  void OnEndDrag(PointerEventData&) override { ended = true; }
  std::vector<Vec2> points;
  bool ended = false;
};

class ScriptRun : public ::testing::Test {
 protected:
  ScriptRun() {
    folder = fs::path(GLORVIN_BINARY_DIR) / "script-runner" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    Runtime& r = rt.runtime();
    r.Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    r.Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    UIModule::Install(r);
    target = std::make_unique<OffscreenTarget>(r, 270, 480);
    UICanvas::Instance().GotoView<RootView>();
  }

  // Runs `script`; its output goes to `output`.
  int Run(const std::string& script) {
    ParsedScript parsed = ScriptRunner::Parse(script);
    EXPECT_TRUE(parsed.Ok()) << parsed.errors.front();
    ScriptRunner::Options options;
    options.screenshotDir = folder.string();
    options.saveScreenshot = [this](const std::string& file) { return target->SaveScreenshot(file); };
    options.clock = &rt.clock();
    options.maxFrames = 3000;
    std::FILE* out = std::tmpfile();
    options.out = out;
    runner = std::make_unique<ScriptRunner>(rt.runtime(), parsed.steps, options);
    const int code = runner->Run();
    std::rewind(out);
    output.clear();
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) output += buffer;
    std::fclose(out);
    return code;
  }

  Scene& scene() { return rt.runtime().Get<Scene>(); }

  TestRuntime rt;
  fs::path folder;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<ScriptRunner> runner;
  std::string output;
};

TEST_F(ScriptRun, PathsNameChildrenOrAnyDepthTopMostShownFirst) {
  Node& canvas = scene().RootCanvas();
  Node& a = scene().CreateNode("Card", &canvas);
  Node& b = scene().CreateNode("Card", &canvas);
  Node& hiddenCover = scene().CreateNode("cover", &scene().CreateNode("Frame", &a));
  Node& coverOfB = scene().CreateNode("cover", &b);
  Node& later = scene().CreateNode("Card", &canvas);
  later.SetActive(false);
  hiddenCover.SetActive(false);

  struct Case {
    const char* path;
    Node* expected;
  };
  const Case cases[] = {
      {"Card", &b},               // the later of the shown ones (drawn on top)
      {"Card/cover", &coverOfB},  // only b has a direct child "cover"
      {"//cover", &coverOfB},     // a's cover is inactive
      {"Card//cover", &coverOfB},
      {"RootView/ScoreBtn", scene().RootCanvas().Find("RootView/ScoreBtn")},
      {"//ScoreBtn", scene().RootCanvas().Find("RootView/ScoreBtn")},
      {"RootView//Label", scene().RootCanvas().Find("RootView/LoadingBtn/Label")},
      {"Frame", nullptr},
      {"Nowhere//cover", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto found = ScriptRunner::Resolve(scene(), c.path);
    EXPECT_EQ(found.empty() ? nullptr : found.front(), c.expected);
  }
  coverOfB.SetActive(false);
  auto found = ScriptRunner::Resolve(scene(), "//cover");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found.front(), &coverOfB);
}

TEST_F(ScriptRun, OpensAndClosesDialogsAndSavesAScreenshot) {
  const int code =
      Run("wait-for RootView/ScoreBtn\n"
          "click RootView/AlertBtn\n"
          "wait-for AlertView\n"
          "expect-text AlertView//TitleText \"Account exception\"\n"
          "expect-visible AlertView//DoneBtn\n"
          "wait 0.2\n"
          "screenshot alert.png\n"
          "click AlertView//CloseBtn\n"
          "expect-hidden AlertView\n");
  EXPECT_EQ(code, 0) << output;
  EXPECT_THAT(output, HasSubstr("line 2: click RootView/AlertBtn"));
  EXPECT_THAT(output, HasSubstr("saved " + (folder / "alert.png").string()));
  EXPECT_THAT(output, HasSubstr("script done: 9 steps"));
  ASSERT_TRUE(fs::exists(folder / "alert.png"));
  EXPECT_GT(fs::file_size(folder / "alert.png"), 2000u);
  EXPECT_EQ(UICanvas::Instance().SubviewCount(), 1u);
}

TEST_F(ScriptRun, StopsAtTheFirstFailingStep) {
  struct Case {
    const char* name;
    std::string script;
    const char* failure;
  };
  const Case cases[] = {
      {"missing node", "click RootView/Nope\nwait 1\n",
       "line 1: click RootView/Nope: there is no node \"RootView/Nope\""},
      {"wrong text", "wait 0.1\nexpect-text RootView//Title Glorvin\nwait 5\n",
       "line 2: expect-text RootView//Title Glorvin: expected \"Glorvin\", the text is \"GLORVIN\""},
      {"still shown", "expect-hidden RootView\n", "line 1: expect-hidden RootView: \"RootView\" is shown"},
      {"never shown", "wait-for ScoreView 0.5\n", "\"ScoreView\" not shown after 0.50 s (no such node)"},
      {"covered", "click RootView/LoadingBtn\nwait 0.2\nclick RootView/ScoreBtn\n",
       "line 3: click RootView/ScoreBtn: its centre (540, 960) is covered by \"Canvas/LoadingView\""},
      {"hidden target", "click RootView/UpdateBtn\nwait 0.2\nclick UpdateView//CloseBtn\nclick UpdateView//UpdateBtn\n",
       "line 4: click UpdateView//UpdateBtn: there is no node"},
      {"typing with no field focused", "wait 0.1\ntype hello\n",
       "line 2: type hello: no text field has the keyboard focus (click one first)"},
      {"an operator command without a server", "admin list\n",
       "line 1: admin list: this run started no local server to give operator commands to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.script), 1);
    EXPECT_EQ(runner->GetStatus(), ScriptRunner::Status::Failed);
    EXPECT_THAT(runner->Failure(), HasSubstr(c.failure));
    EXPECT_THAT(output, HasSubstr("script FAILED at "));
    EXPECT_THAT(output, ::testing::Not(HasSubstr("script done")));
    UICanvas::Instance().ReturnToRoot();
    rt.Step();
  }
}

TEST_F(ScriptRun, WaitAndWaitForTakeGameTime) {
  ASSERT_EQ(Run("wait 1\n"), 0) << output;
  // One frame to start, thirty of 1/30 s to wait.
  EXPECT_EQ(runner->Frames(), 31u);
  ASSERT_EQ(Run("click RootView/ScoreBtn\nwait-for ScoreView 3\n"), 0) << output;
  EXPECT_LT(runner->Frames(), 6u);
}

TEST_F(ScriptRun, AdvanceAndBackgroundMoveTheWallClock) {
  std::vector<std::string> events;
  AppEvents& app = rt.runtime().Get<AppEvents>();
  Connection away =
      app.onBackground.Connect([&] { events.push_back("background " + std::to_string(rt.clock().UtcMilliseconds())); });
  Connection back =
      app.onReturn.Connect([&] { events.push_back("return " + std::to_string(rt.clock().UtcMilliseconds())); });
  const int64_t start = rt.clock().UtcMilliseconds();
  ASSERT_EQ(Run("advance 3600\nbackground 60\n"), 0) << output;
  ASSERT_EQ(events.size(), 2u);
  // The hour, then a minute away and the one frame spent there.
  EXPECT_EQ(events[0], "background " + std::to_string(start + 3600'000));
  EXPECT_EQ(events[1], "return " + std::to_string(start + 3660'033));
}

TEST_F(ScriptRun, DragsAndKeysGoThroughTheEventSystem) {
  Node& pad = scene().CreateNode("Pad", &scene().RootCanvas());
  pad.SetSizeDelta({400, 200});
  pad.AddComponent<UIImage>();
  auto& probe = pad.AddComponent<DragProbe>();
  ASSERT_EQ(Run("drag Pad 0,0.5 1,0.5 4\nkey back\nwait-for EscapeView\n"), 0) << output;
  ASSERT_EQ(probe.points.size(), 5u);
  EXPECT_TRUE(probe.ended);
  // Across the middle of the 400-unit pad, left edge to right edge, at the canvas's centre.
  EXPECT_NEAR(probe.points.front().x, 340, 1e-3);
  EXPECT_NEAR(probe.points.back().x, 740, 1e-3);
  EXPECT_NEAR(probe.points.back().y, 960, 1e-3);
}

TEST_F(ScriptRun, AScreenshotWithoutAFrameToSaveFails) {
  target.reset();
  ParsedScript parsed = ScriptRunner::Parse("screenshot a.png\n");
  ScriptRunner::Options options;
  options.clock = &rt.clock();
  options.out = nullptr;
  ScriptRunner bare(rt.runtime(), parsed.steps, options);
  EXPECT_EQ(bare.Run(), 1);
  EXPECT_THAT(bare.Failure(), HasSubstr("this run draws no frames to save"));
}

// The whole program, as `glorvin --headless --script` runs it.
class HeadlessGame : public ::testing::Test {
 protected:
  HeadlessGame() {
    folder = fs::path(GLORVIN_BINARY_DIR) / "script-runner" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
  }
  int RunGameWith(const std::string& script, std::vector<std::string> extra = {}) {
    const fs::path file = folder / "script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> args = {"--headless",       "--manual-clock",
                                     "--script",         file.string(),
                                     "--screenshot-dir", (folder / "shots").string(),
                                     "--data-dir",       (folder / "data").string(),
                                     "--seed",           "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto commandLine = CommandLine::Parse(args);
    EXPECT_TRUE(commandLine) << commandLine.ErrorText();
    return RunGame(*commandLine);
  }
  fs::path folder;
};

TEST_F(HeadlessGame, RunsAScriptAndExitsZero) {
  // Start-up against the embedded server, then the main screen with the first card.
  EXPECT_EQ(RunGameWith("wait-for LoadingUI\nwait-for //card1//cover 20\nexpect-hidden LoadingUI\n"
                        "expect-visible MainUI/TopUI/GoldBtn/GoldNum\nscreenshot main.png\n"),
            0);
  EXPECT_TRUE(fs::exists(folder / "shots" / "main.png"));
}

TEST_F(HeadlessGame, AFailingStepExitsNonZero) { EXPECT_NE(RunGameWith("wait 0.1\nexpect-visible ScoreView\n"), 0); }

TEST_F(HeadlessGame, QuittingFromTheLastStepIsACleanEndAndBeforeItAFailure) {
  EXPECT_EQ(RunGameWith("key back\nwait-for EscapeView\nwait 0.5\nclick EscapeView//ExitBtn\n"), 0);
  EXPECT_EQ(RunGameWith("key back\nwait-for EscapeView\nwait 0.5\nclick EscapeView//ExitBtn\nwait 1\n"), 1);
}

TEST_F(HeadlessGame, AScriptWithErrorsDoesNotRun) { EXPECT_EQ(RunGameWith("wait 1\nclik RootView\n"), 2); }

}  // namespace
}  // namespace glorvin::test
