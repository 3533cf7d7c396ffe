#pragma once
// The daily sign-in calendar: one cell per day of the game server's plan (DataScript's
// gameServerSingin, read at start-up and again on a new day), the days claimed marked, today's
// highlighted while it can be claimed, and the plan's totals of coins, cash (with the sign of the
// visitor's currency) and slot tokens. The claim ("GameSignin") shows the award the server paid
// in the reward view, which may double it through the server's double reward; the calendar stays
// open until its close button (or the back key). A day the server says was claimed before is
// marked claimed, with the account's balances.
//
// The template holds the cells of the default plan under "signItems"; a longer plan gets more
// cells made from "UIViews/SignItem", a shorter one hides the rest, and the cells shown are laid
// out in rows of ROW_CELLS, centred. The totals stand in one row, shrunk when long amounts would
// run past their bar.
//
// Stored (device-local date at 00:00 after the prefix): FIRST_IN_KEY once the calendar opened by
// itself that day (or its day was claimed), RED_KEY once that day was claimed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "ui/UIView.h"
#include "wire/AssetType.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Button;
class SignItem;
class Text;

class SignView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "SignView";
  static constexpr const char* FIRST_IN_KEY = "DailyCheckRed_TodayFirstIn_";
  static constexpr const char* RED_KEY = "DailyCheckRed_";
  static constexpr const char* ITEM_TEMPLATE = "UIViews/SignItem";
  static constexpr int ROW_CELLS = 4;
  // Above the game views and the main screen's hints, below the reward view.
  static constexpr int SORTING_ORDER = 14;
  // The game server's answer to a day claimed before.
  static constexpr int32_t ALREADY_TAKEN = 40002;

  // Opens the calendar unless it has opened by itself today; true when it did.
  static bool CheckSign(Runtime& runtime);
  // Today's reward was claimed.
  static bool CheckRed(Runtime& runtime);
  // `prefix` + today's device-local date at 00:00 as the default date-and-time text.
  static std::string TodayKey(Runtime& runtime, const char* prefix);
  // The calendar open in the current runtime, or nullptr.
  static SignView* Instance();

  Button* claimBtn = nullptr;
  std::vector<SignItem*> signItems;
  Text* totalText = nullptr;
  Text* moneyText = nullptr;
  Text* tokenText = nullptr;
  // Shown with the token total: its icon, and the gap before it.
  Node* tokenIcon = nullptr;
  Node* tokenGap = nullptr;
  Button* closeBtn = nullptr;
  // Today's reward in the plan, set by UpdateUI.
  std::optional<GameServerAward> reward;

  void UpdateUI();
  void Claim();
  void OnWinViewOK();
  void OnWinViewDouble();
  void Close();

  // The award the last claim paid, as the server answered it.
  const std::optional<GameServerAward>& PaidAward() const { return paid_; }

  struct State {
    Ref<SignView> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Claimed(const GameServerData& data);
  static void ClaimedBefore(Runtime& runtime);
  // As many cells as `count`, the rest hidden, laid out.
  void LayOutCells(size_t count);
  // The totals' row at the width its amounts ask for, shrunk to fit its bar when they ask more.
  void FitTotals();
  AssetType PaidKind() const;

  Node* items_ = nullptr;
  std::optional<GameServerAward> paid_;
  int32_t claimedIndex_ = -1;
  bool claiming_ = false;
  bool doubling_ = false;
  bool confirmed_ = false;
  bool escapePushed_ = false;
};

}  // namespace glorvin
