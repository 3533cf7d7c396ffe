#pragma once
// The main screen behind every game: the balance bar (coins, cash, slot tokens), the buttons
// that open the games, the menu and the wallet shortcuts, the bottom tab bar and the treasure
// box button. One per run, under the start-up screen from the beginning, never closed. Its
// counters follow the session balances through the events ADD_COIN (the coin roll), ADD_MONEY
// and SLOT_NUM_CHANGE, and show the balances the account server reports as they stand
// (AccountEvents::onBalanceRefreshed). It also reports how long the app has been in use
// ("Life_time") when the app leaves the foreground.
//
// Game views open on top of it and leave its background, top bar (TopUI, 250 units) and bottom
// tab bar (250 units) showing; its home page is shown only while no game is open. A game that
// needs the top bar above itself raises it (SetTopBannerDepth), one that needs the whole screen
// calls HideMain. The tabs of the tab bar are the game buttons: a tab is selected when its game
// opens.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "async/Routine.h"
#include "async/TaskHandle.h"
#include "base/Ref.h"
#include "base/Signal.h"
#include "ui/UIView.h"
#include "wire/AssetType.h"

namespace glorvin {

class IGame;
class Button;
class Canvas;
class Node;
class Runtime;
class Text;

class MainUI final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "MainUI";
  static constexpr const char* LUCKY_SPIN_RED_KEY = "LuckySpinRed_";
  // Direct children HideMain leaves shown.
  static constexpr const char* TOP_UI = "TopUI";
  static constexpr const char* BACK_IMAGE = "backimg";
  static constexpr float SCREEN_WIDTH = 1080;
  static constexpr float TAB_HEIGHT = 176;
  static constexpr float TAB_IMAGE_RAISED = 50;
  static constexpr double TAB_MOVE_TIME = 0.5;
  static constexpr float COIN_SCALE_UP = 1.5f;
  static constexpr double COIN_SCALE_TIME = 0.5;
  static constexpr double COIN_ROLL_TIME = 1.0;
  // What the screen shows while no game is open.
  static constexpr const char* HOME_PANEL = "Home";

  // The main screen of the current runtime; nullptr before it is created.
  static MainUI* ins();

  Button* GoldBtn = nullptr;
  Node* Gold = nullptr;
  Text* GoldNum = nullptr;
  Button* MeiYuanBtn = nullptr;
  Node* MeiYuan = nullptr;
  Text* MeiYuanNun = nullptr;
  Button* SlotBtn = nullptr;
  Node* SlotRed = nullptr;
  Text* SlotNumText = nullptr;
  Node* SlotPos = nullptr;
  Button* LuckySpinBtn = nullptr;
  Node* LuckySpinRed = nullptr;
  Button* DailyCheckBtn = nullptr;
  Node* DailyCheckRed = nullptr;
  Button* lettoBtn = nullptr;
  Button* SetBtn = nullptr;
  Canvas* topBanner = nullptr;
  std::vector<Node*> bottomRectList;
  Node* selectRect = nullptr;
  Node* leftArrow = nullptr;
  Node* rightArrow = nullptr;
  Node* homePanel = nullptr;
  // The tab SelectIndex laid out last (-1 before the first call).
  int selectedIndex = -1;

  // `source` is the button when the player tapped it, nullptr for the callers that open the
  // game on the player's behalf (the ad-not-ready pop-up, the slot guide step).
  void OnSlotClicked(Node* source);
  void OnLuckySpinBtn(Node* source);
  void SetTopBannerDepth(int32_t depth);
  void HideMain();
  void ShowMain();
  void SelectIndex(int32_t index);
  // While the start-up screen covers it, the screen keeps listening but draws nothing.
  void SetCovered(bool covered);

  // Shows a balance as it stands: coins grouped, slot tokens whole, money as its general number
  // text.
  void ShowBalance(AssetType kind, float amount);
  // The number a label shows, read without its "," separators; nullopt for anything else.
  static std::optional<int64_t> ShownNumber(std::string_view text);
  // "LuckySpinRed_" + today's device-local date at 00:00 as the default date-and-time text.
  static std::string LuckySpinRedKey(Runtime& runtime);

  struct State {
    Ref<MainUI> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnAddCoin();
  void OnAddMoney();
  void OnSlotNumChange();
  void TrackLifeTime();
  void EnterGame(const char* gameType);
  // Selects the tab of the game just entered, whoever entered it.
  void FollowGame(const IGame& game);
  static Routine CoinRoll(MainUI* self);

  std::vector<TaskHandle> coinRolls_;
  std::vector<Connection> appEvents_;
  Connection balanceRefreshed_;
  Connection gameEntered_;
  std::vector<Connection> balanceEvents_;
  bool covered_ = false;
};

}  // namespace glorvin
