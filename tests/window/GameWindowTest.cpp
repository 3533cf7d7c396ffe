// The whole game in a real window on a private X server, played with the mouse through xdotool:
// start-up against the local server, a new visitor's guide card scratched open into the cash
// counter and the next day's calendar claimed, then a scratch card scratched by dragging across its
// cover, the reward view, and the prize confirmed into its counter; the wheel tab clicked and the
// wheel spun to its prize with the mouse; a lotto ticket picked by clicks, its draw after the period
// and the prize in the coin counter; the slot machine opened from its tab, a free spin clicked and
// paid.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ScriptRunner.h"
#include "VirtualDisplay.h"
#include "core/AppConfig.h"
#include "games/guide/GuideView.h"
#include "games/scratch/Card.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/Scratchers.h"
#include "games/slot/SlotGame.h"
#include "games/wheel/TurntableGame.h"
#include "integration/startup/GameBoot.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/Text.h"
#include "scene/widgets/InputField.h"

#ifndef GLORVIN_WINDOW_TESTS
#define GLORVIN_WINDOW_TESTS 0
#endif

namespace glorvin::test {
namespace {

constexpr const char* TITLE = "Glorvin game window test";

class GameWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!GLORVIN_WINDOW_TESTS || !ProgramExists("xdotool")) return;
    display_ = std::make_unique<VirtualDisplay>();
    if (!VirtualDisplay::Start(*display_)) display_.reset();
  }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!GLORVIN_WINDOW_TESTS) GTEST_SKIP() << "window tests are off (GLORVIN_WINDOW_TESTS)";
    if (!display_) GTEST_SKIP() << "Xvfb or xdotool is not available";
    game = std::make_unique<GameBoot>(Boot());
    window = std::make_unique<SdlWindow>(game->runtime(), SdlWindow::Options{540, 960, TITLE});
    ASSERT_TRUE(window->Ok()) << window->ErrorText();
  }
  void TearDown() override {
    window.reset();
    game.reset();
  }
  virtual BootOptions Boot() const { return {}; }

  // Frames in real time (the game's clock follows), so the X server's events arrive between them.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      game->Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  // The window pixel over a point given as fractions of a node's rect (0,0 lower left).
  Vec2 PixelAt(const Node& node, float fx, float fy) {
    Vec2 corners[4];
    node.GetWorldCorners(corners);
    const Vec2 screen{corners[0].x + (corners[2].x - corners[0].x) * fx,
                      corners[0].y + (corners[2].y - corners[0].y) * fy};
    return game->Get<Screen>().Mapping().ScreenToWindow(screen);
  }
  static bool Xdo(std::vector<std::string> command) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), command.begin(), command.end());
    return RunProgram(argv);
  }
  // As a script's wait-for sees it.
  bool Shown(const std::string& path) {
    auto found = ScriptRunner::Resolve(game->Get<Scene>(), path);
    return !found.empty() && found.front()->ActiveInHierarchy();
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& e : game->http->exchanges) paths.push_back(e.path);
    return paths;
  }
  static std::string Shot(const std::string& name) {
    const auto dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "window";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
  }
  // xdotool's id of the window, for moves relative to it.
  void FindWindow() {
    std::string id;
    std::FILE* out = popen((std::string("xdotool search --sync --name '^") + TITLE + "$' | head -1").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[64] = {};
    if (std::fgets(line, sizeof line, out)) id = line;
    pclose(out);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    ASSERT_FALSE(id.empty());
    window_ = id;
  }
  // A mouse click at the centre of the node (or of the node `path`, as a script names it).
  void Click(const Node& node) {
    ASSERT_TRUE(Xdo(MoveTo(PixelAt(node, 0.5f, 0.5f))));
    ASSERT_TRUE(Xdo({"click", "1"}));
  }
  void Click(const std::string& path) {
    auto found = ScriptRunner::Resolve(game->Get<Scene>(), path);
    ASSERT_FALSE(found.empty()) << path;
    Click(*found.front());
  }
  std::string TextOf(const std::string& path) {
    auto found = ScriptRunner::Resolve(game->Get<Scene>(), path);
    const Text* text = found.empty() ? nullptr : found.front()->GetComponent<Text>();
    return text ? text->text : "";
  }
  // The confirm button of whichever prize the reward view shows: coins, tokens or cash; empty
  // while none is.
  std::string ConfirmShown() {
    for (const char* path : {"WinView//OkBtn", "WinView//DoubleOkBtn", "WinView//MoneyBtn"}) {
      if (Shown(path)) return path;
    }
    return "";
  }
  // The counters of the main screen: coins, cash and slot tokens.
  std::string Balances() {
    return game->TextAt("MainUI/TopUI/GoldBtn/GoldNum") + "|" + game->TextAt("MainUI/TopUI/MeiYuanBtn/MeiYuanNun") +
           "|" + game->TextAt("MainUI/BottomUI/bottomRectList/SlotBtn/Image/SlotRed/SlotNumText");
  }
  static std::string Int(float v) { return std::to_string(static_cast<int>(v)); }
  std::vector<std::string> MoveTo(Vec2 p) { return {"mousemove", "--window", window_, Int(p.x), Int(p.y)}; }

  // A press, a stroke in steps with frames between them, and a release.
  void Drag(const Node& node, Vec2 from, Vec2 to, int steps) {
    ASSERT_TRUE(Xdo(MoveTo(PixelAt(node, from.x, from.y))));
    ASSERT_TRUE(Xdo({"mousedown", "1"}));
    RunUntil([] { return false; }, 0.05);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      ASSERT_TRUE(Xdo(MoveTo(PixelAt(node, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t))));
      RunUntil([] { return false; }, 0.03);
    }
    ASSERT_TRUE(Xdo({"mouseup", "1"}));
    RunUntil([] { return false; }, 0.05);
  }

  // The reward view's confirm button, once it shows; empty when none does within 5 s.
  std::string Confirm() {
    std::string confirm;
    RunUntil([&] { return !(confirm = ConfirmShown()).empty(); }, 5);
    return confirm;
  }

  // A new visitor's start-up, up to the guide's card after its entrance.
  void ToGuide() {
    ASSERT_TRUE(RunUntil([&] { return game->OnMainScreen() && Shown("//GuideView//cover"); }, 20))
        << "the new visitor's guide";
    RunUntil([] { return false; }, 1.5);
    ASSERT_NO_FATAL_FAILURE(FindWindow());
  }
  // The guide's card scratched open with the mouse, the award confirmed, and play-now.
  void PlayGuide() {
    GuideView* guide = GuideView::Instance();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->scratchers, nullptr);
    const Node& cover = guide->scratchers->GetNode();
    Drag(cover, {0.05f, 0.8f}, {0.95f, 0.8f}, 10);
    Drag(cover, {0.95f, 0.45f}, {0.05f, 0.45f}, 10);
    Drag(cover, {0.05f, 0.15f}, {0.95f, 0.15f}, 10);
    ASSERT_TRUE(RunUntil([&] { return Shown("WinView"); }, 8)) << "the registration award's reward view";
    const std::string confirm = Confirm();
    ASSERT_FALSE(confirm.empty());
    RunUntil([] { return false; }, 3.2);  // the reward view's buttons come after its entrance
    ASSERT_TRUE(window->SaveScreenshot(Shot("guide-reward")));
    Click(confirm);
    ASSERT_TRUE(RunUntil([&] { return Shown("//GuideView//btnObj"); }, 5)) << "the cash-out hint";
    RunUntil([] { return false; }, 1.5);
    ASSERT_TRUE(window->SaveScreenshot(Shot("guide-cash-out-hint")));
    Click("//GuideView//btnObj");
    ASSERT_TRUE(RunUntil([&] { return !Shown("GuideView"); }, 5)) << "play-now closes the guide";
  }

  // The guide played through and the hint it leaves over the scratch card dismissed.
  void PassGuide() {
    ASSERT_NO_FATAL_FAILURE(ToGuide());
    ASSERT_NO_FATAL_FAILURE(PlayGuide());
    ASSERT_TRUE(RunUntil([&] { return Shown("//Guid1//Closebtn"); }, 5));
    ASSERT_NO_FATAL_FAILURE(Click("//Guid1//Closebtn"));
    ASSERT_TRUE(RunUntil([&] { return !Shown("//Guid1"); }, 5));
  }

  // The cash list's history button, clicked again when a click that came while the list was still
  // settling did not open the history.
  void OpenHistory() {
    // A history closed just before may still be sliding out: a click then lands on it, and its
    // being shown says nothing about the click.
    ASSERT_TRUE(RunUntil([&] { return !Shown("//historyPanel"); }, 5)) << "the history closing";
    for (int attempt = 0; attempt < 2; ++attempt) {
      ASSERT_TRUE(RunUntil([&] { return Shown("//moneyPanel/Header/historyBtn"); }, 5));
      ASSERT_NO_FATAL_FAILURE(Click("//moneyPanel/Header/historyBtn"));
      if (RunUntil([&] { return Shown("//historyPanel"); }, 3)) return;
    }
    FAIL() << "the history button opens nothing";
  }

  static inline std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<GameBoot> game;
  std::unique_ptr<SdlWindow> window;
  std::string window_;
};

TEST_F(GameWindow, AFirstRunsGuidePaysTheRegistrationAwardAndTheNextDaysCalendarItsDay) {
  ToGuide();
  ASSERT_TRUE(window->SaveScreenshot(Shot("guide")));
  EXPECT_EQ(game->TextAt("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "0");
  PlayGuide();
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(game->TextAt("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "1") << "the default plan's $1, as the server paid it";
  ASSERT_TRUE(window->SaveScreenshot(Shot("guide-closed")));
  EXPECT_FALSE(Shown("SignView")) << "a new visitor's first day is the guide's";

  // The next day, the game kept open: the window minimised over midnight and restored.
  const auto push = [&](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_MINIMIZED);
  RunUntil([] { return false; }, 0.2);
  game->rt.clock().SetUtcMilliseconds(game->rt.clock().UtcMilliseconds() + 86400 * 1000);
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(RunUntil([&] { return Shown("//SignView//claimBtn"); }, 10)) << "the day's calendar";
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(window->SaveScreenshot(Shot("calendar")));
  Click("//SignView//claimBtn");
  ASSERT_TRUE(RunUntil([&] { return Shown("WinView"); }, 5)) << "the day's reward view";
  const std::string confirm = Confirm();
  ASSERT_FALSE(confirm.empty());
  RunUntil([] { return false; }, 3.2);
  Click(confirm);
  EXPECT_TRUE(RunUntil([&] { return game->TextAt("MainUI/TopUI/GoldBtn/GoldNum") == "1,000"; }, 5))
      << "day 1's coins reach the counter: " << game->TextAt("MainUI/TopUI/GoldBtn/GoldNum");
  EXPECT_FALSE(Shown("MainUI//DailyCheckRed"));
  ASSERT_TRUE(window->SaveScreenshot(Shot("calendar-claimed")));
}

TEST_F(GameWindow, AMouseDragScratchesTheCardAndConfirmingPaysThePrize) {
  ASSERT_NO_FATAL_FAILURE(PassGuide());
  ASSERT_TRUE(RunUntil(
      [&] { return game->OnMainScreen() && ScratchGame::Instance() && ScratchGame::Instance()->gameServerData; }, 20))
      << "the main screen with its first card";
  RunUntil([] { return false; }, 1.5);  // the card's entrance
  Card* front = ScratchGame::Instance()->FaceOf(ScratchGame::Instance()->CardNamed(ScratchGame::FRONT));
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front->scratcher, nullptr);
  const Node& cover = front->scratcher->GetNode();

  // The first stroke reveals the cover under the pointer only: its left end's mask pixels are
  // scratched, the far right ones not yet.
  Drag(cover, {0.05f, 0.8f}, {0.6f, 0.8f}, 10);
  const RasterMask* mask = front->scratcher->renderTexture.get();
  ASSERT_NE(mask, nullptr);
  auto revealedAt = [&](float fx, float fy) {
    const int x = static_cast<int>(fx * (mask->Width() - 1));
    const int row = static_cast<int>((1 - fy) * (mask->Height() - 1));  // rows run from the top
    return mask->Pixel(x, row) > 0;
  };
  EXPECT_TRUE(revealedAt(0.3f, 0.8f));
  EXPECT_FALSE(revealedAt(0.95f, 0.2f));
  EXPECT_FALSE(Shown("WinView"));
  ASSERT_TRUE(window->SaveScreenshot(Shot("game-half-scratched")));

  Drag(cover, {0.95f, 0.45f}, {0.05f, 0.45f}, 10);
  Drag(cover, {0.05f, 0.15f}, {0.95f, 0.15f}, 10);
  ASSERT_TRUE(RunUntil([&] { return Shown("WinView"); }, 8))
      << "the reward view; scratched share " << front->scratcher->currentProgress << ", requests "
      << ::testing::PrintToString(Paths());
  std::string confirm;
  ASSERT_TRUE(RunUntil([&] { return !(confirm = ConfirmShown()).empty(); }, 5));
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(window->SaveScreenshot(Shot("game-reward")));

  const std::string before = Balances();
  ASSERT_NO_FATAL_FAILURE(Click(confirm));
  ASSERT_TRUE(RunUntil([&] { return !Shown("WinView"); }, 5)) << "the confirm button closes the reward view";
  EXPECT_TRUE(RunUntil([&] { return Balances() != before; }, 5)) << "the prize reaches its counter: " << before;
  RunUntil([] { return false; }, 2);
  ASSERT_TRUE(window->SaveScreenshot(Shot("game-collected")));
}

// The wallet as a player reaches it in the window: the cash list from the main screen's cash
// button, the form filled with the keyboard, the request under review in the history, and the
// operator's settle shown there once the history opens again.
TEST_F(GameWindow, TheKeyboardFillsTheCashOutFormAndAnOperatorsSettleShowsInTheHistory) {
  ASSERT_NO_FATAL_FAILURE(PassGuide());
  RunUntil([] { return false; }, 1);
  const AppConfig& config = game->Get<AppConfig>();
  ASSERT_TRUE(config.userInfo);
  // $25 with the guide's $1.
  ASSERT_TRUE(game->server->Admin({"grant", config.userInfo->uid, "USD", "24"}));

  ASSERT_NO_FATAL_FAILURE(Click("MainUI/TopUI/MeiYuanBtn"));
  ASSERT_TRUE(RunUntil([&] { return Shown("//moneyPanel//Content/0"); }, 5)) << "the cash list";
  RunUntil([] { return false; }, 0.8);
  ASSERT_NO_FATAL_FAILURE(Click("//moneyPanel//Content/0"));
  ASSERT_TRUE(RunUntil([&] { return Shown("//withdrawPanel/confirmInputField"); }, 5)) << "the form";
  RunUntil([] { return false; }, 0.6);
  // Without a window manager the window takes the keyboard only when asked.
  SDL_RaiseWindow(window->Handle());
  RunUntil([] { return false; }, 0.2);
  for (const char* field : {"//withdrawPanel/emailInputField", "//withdrawPanel/confirmInputField"}) {
    SCOPED_TRACE(field);
    ASSERT_NO_FATAL_FAILURE(Click(field));
    auto* input = ScriptRunner::Resolve(game->Get<Scene>(), field).front()->GetComponent<InputField>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(RunUntil([&] { return input->IsFocused() && SDL_IsTextInputActive() == SDL_TRUE; }, 3));
    RunUntil([] { return false; }, 0.2);
    ASSERT_TRUE(Xdo({"type", "--window", window_, "--delay", "20", "player@example.com"}));
    EXPECT_TRUE(RunUntil([&] { return input->GetText() == "player@example.com"; }, 5)) << input->GetText();
  }
  ASSERT_TRUE(window->SaveScreenshot(Shot("wallet-form-typed")));

  ASSERT_NO_FATAL_FAILURE(Click("//withdrawPanel/withdrawBtn"));
  ASSERT_TRUE(RunUntil(
      [&] { return Shown("//alertPanel") && TextOf("//alertPanel/Panel/Title") == "Submit successfully"; }, 5));
  RunUntil([] { return false; }, 0.8);
  ASSERT_NO_FATAL_FAILURE(Click("//alertPanel/Panel/btn"));
  RunUntil([] { return false; }, 0.8);
  EXPECT_EQ(TextOf("//moneyPanel/Card/Amount"), "$15");
  ASSERT_NO_FATAL_FAILURE(OpenHistory());
  // The history asks for the balances, then the records: on a loaded machine that takes a while.
  ASSERT_TRUE(RunUntil([&] { return Shown("//historyPanel//Content/0"); }, 15)) << "the history";
  EXPECT_EQ(TextOf("//historyPanel//Content/0/StateText"), "Under review");
  RunUntil([] { return false; }, 0.8);
  ASSERT_TRUE(window->SaveScreenshot(Shot("wallet-under-review")));

  ASSERT_TRUE(game->server->Admin({"settle", "1"}));
  ASSERT_NO_FATAL_FAILURE(Click("//historyPanel/Header/backBtn"));
  RunUntil([] { return false; }, 0.8);
  ASSERT_NO_FATAL_FAILURE(OpenHistory());
  EXPECT_TRUE(RunUntil([&] { return TextOf("//historyPanel//Content/0/StateText") == "Settled"; }, 15));
  RunUntil([] { return false; }, 0.8);
  ASSERT_TRUE(window->SaveScreenshot(Shot("wallet-settled")));
}

// The lotto on the server's default plan, its clock the game's, and a draw that matches two blue
// numbers of the ticket below (1000 coins).
class LottoWindow : public GameWindow {
 protected:
  BootOptions Boot() const override {
    BootOptions options;
    options.serverOnGameClock = true;
    options.lottoDraw = [](const std::string& period) {
      LettoNumber draw;
      draw.period = period;
      draw.blueNumbers = {3, 17, 30, 45, 50};
      draw.redNumber = 9;
      return draw;
    };
    return options;
  }
  // A click on a shown node, and a few frames to take it in.
  void Tap(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path << " is not shown";
    ASSERT_NO_FATAL_FAILURE(Click(path));
    RunUntil([] { return false; }, 0.2);
  }
  static long Digits(const std::string& text) {
    std::string digits;
    for (char c : text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    return digits.empty() ? -1 : std::stol(digits);
  }
};

TEST_F(LottoWindow, ATicketPickedWithTheMouseIsDrawnAfterThePeriodAndPaysIntoTheCoinCounter) {
  ASSERT_NO_FATAL_FAILURE(PassGuide());
  RunUntil([] { return false; }, 1);
  const long coinsBefore = Digits(game->TextAt("MainUI/TopUI/GoldBtn/GoldNum"));

  ASSERT_NO_FATAL_FAILURE(Tap("MainUI//lettoBtn"));
  ASSERT_TRUE(RunUntil([&] { return Shown("//howPanel//playBtn"); }, 10)) << "how to play, on the first visit";
  RunUntil([] { return false; }, 0.6);
  ASSERT_NO_FATAL_FAILURE(Tap("//howPanel//playBtn"));
  for (int n : {3, 17, 28, 41, 59}) ASSERT_NO_FATAL_FAILURE(Tap("//bluePanel/" + std::to_string(n)));
  EXPECT_EQ(TextOf("//pickNumberPanel/btn/btnText"), "Continue");
  ASSERT_NO_FATAL_FAILURE(Tap("//pickNumberPanel/btn"));
  ASSERT_NO_FATAL_FAILURE(Tap("//redPanel/7"));
  EXPECT_EQ(TextOf("//pickNumberPanel/btn/btnText"), "Looks Fine");
  // Tickets go in while the period is open; the draw of the one before may still run.
  ASSERT_TRUE(RunUntil([&] { return Shown("//pickNumberPanel/datePill"); }, 15));
  ASSERT_NO_FATAL_FAILURE(Tap("//pickNumberPanel/btn"));
  ASSERT_TRUE(RunUntil([&] { return Shown("//drawingPanel/waitingObj"); }, 5)) << "the countdown";
  ASSERT_TRUE(window->SaveScreenshot(Shot("lotto-countdown")));

  // A period and its draw pass.
  game->rt.clock().SetUtcMilliseconds(game->rt.clock().UtcMilliseconds() + 190 * 1000);
  ASSERT_TRUE(RunUntil([&] { return Shown("//drawingPanel/drawingObj"); }, 5)) << "the draw";
  ASSERT_TRUE(RunUntil([&] { return Shown("//WinView//OkBtn"); }, 15)) << "the reward view";
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(window->SaveScreenshot(Shot("lotto-reward")));
  ASSERT_NO_FATAL_FAILURE(Tap("//WinView//OkBtn"));
  EXPECT_TRUE(RunUntil([&] { return Digits(game->TextAt("MainUI/TopUI/GoldBtn/GoldNum")) == coinsBefore + 1000; }, 5))
      << game->TextAt("MainUI/TopUI/GoldBtn/GoldNum");
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(window->SaveScreenshot(Shot("lotto-collected")));
}

// The shipped strategy document with a slot that always hits.
std::string AlwaysHittingSlot() {
  std::ifstream file(std::string(GLORVIN_SOURCE_DIR) + "/assets/server/strategy.json");
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json document = nlohmann::json::parse(text.str());
  for (nlohmann::json& item : document["items"]) {
    if (item["business_code"] != "slot_cash") continue;
    // The value is the strategy's JSON text, itself quoted as a JSON string.
    nlohmann::json& value = item["variables"][0]["var_value"];
    nlohmann::json slot = nlohmann::json::parse(nlohmann::json::parse(value.get<std::string>()).get<std::string>());
    slot["rate"] = 100;
    value = nlohmann::json(slot.dump()).dump();
  }
  return document.dump();
}

class SlotWindow : public GameWindow {
 protected:
  BootOptions Boot() const override {
    BootOptions options;
    options.strategyText = AlwaysHittingSlot();
    return options;
  }
};

TEST_F(SlotWindow, TheSlotTabOpensTheMachineAndAClickedFreeSpinPaysIntoTheCounter) {
  ASSERT_NO_FATAL_FAILURE(PassGuide());
  ASSERT_TRUE(RunUntil([&] { return game->OnMainScreen() && ScratchGame::Instance(); }, 20));
  RunUntil([] { return false; }, 1.5);
  Click("MainUI//SlotBtn");
  ASSERT_TRUE(RunUntil([&] { return Shown("//SlotGame//freeBtn"); }, 5)) << "the slot machine from its tab";
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(window->SaveScreenshot(Shot("slot-open")));

  const std::string gold = TextOf("MainUI/TopUI/GoldBtn/GoldNum");
  Click("//SlotGame//freeBtn");
  ASSERT_TRUE(RunUntil([&] { return SlotGame::Instance() && SlotGame::Instance()->isRunning; }, 3))
      << "the click spins the reels";
  ASSERT_TRUE(RunUntil([&] { return Shown("WinView//OkBtn"); }, 10)) << "the reward view of the hit";
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(window->SaveScreenshot(Shot("slot-reward")));
  Click("WinView//OkBtn");
  ASSERT_TRUE(RunUntil([&] { return !Shown("WinView"); }, 5));
  EXPECT_TRUE(RunUntil([&] { return TextOf("MainUI/TopUI/GoldBtn/GoldNum") != gold; }, 5))
      << "the prize reaches the coin counter: " << gold;
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(window->SaveScreenshot(Shot("slot-collected")));
}

TEST_F(GameWindow, AMouseClickSpinsTheWheelToAPrizeThatReachesTheCounter) {
  ASSERT_NO_FATAL_FAILURE(PassGuide());
  ASSERT_TRUE(RunUntil(
      [&] { return game->OnMainScreen() && ScratchGame::Instance() && ScratchGame::Instance()->gameServerData; }, 20))
      << "the main screen with its first card";
  RunUntil([] { return false; }, 1.5);

  ASSERT_NO_FATAL_FAILURE(Click("//LuckySpinBtn"));
  ASSERT_TRUE(RunUntil([&] { return Shown("TurntableGame//spinBtn"); }, 5)) << "the wheel tab opens the wheel";
  RunUntil([] { return false; }, 0.5);
  const auto* wheel = ScriptRunner::Resolve(game->Get<Scene>(), "TurntableGame").front()->GetComponent<TurntableGame>();
  ASSERT_NE(wheel, nullptr);
  const float rest = wheel->ItemParent->LocalRotation();

  ASSERT_NO_FATAL_FAILURE(Click("TurntableGame//spinBtn"));
  ASSERT_TRUE(RunUntil([&] { return wheel->SpinTween().IsActive(); }, 5)) << "the click spins the wheel";
  RunUntil([] { return false; }, 1);
  EXPECT_NE(wheel->ItemParent->LocalRotation(), rest);
  ASSERT_TRUE(window->SaveScreenshot(Shot("wheel-turning")));
  ASSERT_TRUE(RunUntil([&] { return Shown("WinView"); }, 8)) << "the prize is announced";
  std::string confirm;
  ASSERT_TRUE(RunUntil([&] { return !(confirm = ConfirmShown()).empty(); }, 5));
  RunUntil([] { return false; }, 0.5);
  ASSERT_TRUE(window->SaveScreenshot(Shot("wheel-prize")));

  const std::string before = Balances();
  ASSERT_NO_FATAL_FAILURE(Click(confirm));
  ASSERT_TRUE(RunUntil([&] { return !Shown("WinView"); }, 5));
  EXPECT_TRUE(RunUntil([&] { return Balances() != before; }, 5)) << "the prize reaches its counter: " << before;
  RunUntil([] { return false; }, 2);
  ASSERT_TRUE(window->SaveScreenshot(Shot("wheel-collected")));
}

}  // namespace
}  // namespace glorvin::test
