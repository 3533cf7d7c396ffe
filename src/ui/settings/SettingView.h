#pragma once
// The drawer the main screen's gear opens: the player's id (copied to the clipboard on a tap),
// the items "Daily", "FreeTokens", "Cash", "Coin" and "Setting", the contact mail and the
// withdrawal history, over a dimmed screen. It holds the wallet's panels and the settings page.
//
// One at a time (Instance()). It carries SettingTranstion: the view comes in from the left, and
// once it is in (its did-show) the background dims to 0.8 and the drawer slides from x -800 to 0
// (0.3 s). It takes the back key as it opens. Close (the back button, the background, the back
// key) slides the drawer out and then removes the view, which goes out through its transition.
// Its back-key entry is its own: removing the drawer takes off that entry alone, and a panel
// left open takes its own with it, so the back key goes on working whatever was open.

#include "base/Ref.h"
#include "ui/EscapeEntry.h"
#include "ui/UIView.h"
#include "ui/wallet/WalletPanels.h"

namespace glorvin {

class AlertPanel;
class Button;
class CoinPanel;
class HistoryPanel;
class MoneyPanel;
class Node;
class RejectPanel;
class SettingPanel;
class Text;
class UIImage;
class WithdrawPanel;

class SettingView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "SettingView";
  static constexpr float DIM_ALPHA = 0.8f;
  static constexpr float SLIDE_DURATION = 0.3f;
  static constexpr float DRAWER_HIDDEN_X = -800;
  // Above the game views and the main screen's top bar, below the reward view.
  static constexpr int SORTING_ORDER = 18;
  static constexpr const char* COPIED = "ID has been copied to the clipboard!";
  static constexpr const char* NO_OFFER_WALL = "The offer wall is not available on this device.";
  static constexpr const char* OFFER_WALL_FAILED = "The offer wall could not open. Please try again later.";
  static constexpr const char* NO_SIGN_IN = "The daily sign-in is not part of this build.";
  static constexpr const char* CONTACT_MAIL = "Contact_us";

  // The open drawer of the current runtime, or nullptr.
  static SettingView* Instance();
  // The open drawer, or a new one through the view stack; nullptr when it cannot be built.
  static SettingView* Open();

  UIImage* bg = nullptr;
  Node* leftPanel = nullptr;
  MoneyPanel* moneyPanel = nullptr;
  CoinPanel* coinPanel = nullptr;
  WithdrawPanel* withdrawPanel = nullptr;
  HistoryPanel* historyPanel = nullptr;
  AlertPanel* alertPanel = nullptr;
  RejectPanel* rejectPanel = nullptr;
  SettingPanel* settingsPanel = nullptr;
  Button* dailyBtn = nullptr;
  Button* freeTokenBtn = nullptr;
  Button* cashBtn = nullptr;
  Button* coinBtn = nullptr;
  Button* settingBtn = nullptr;
  Button* backBtn = nullptr;
  Button* contactBtn = nullptr;
  Button* copyBtn = nullptr;
  Button* historyBtn = nullptr;
  Text* uidText = nullptr;

  void Close();
  bool Closing() const { return closing_; }
  // The item handler: by the clicked node's name.
  void OnItemClicked(const Node& item);

  struct State {
    Ref<SettingView> instance;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
  void RegisterUIViewDelegate() override;

 private:
  void DidShow();
  // Removed at once (through the transition), without the drawer's slide.
  void Leave();
  void ShowOfferWall();
  void CopyId();
  WalletPanels Wallet() const;

  EscapeEntry escape_;
  bool closing_ = false;
};

}  // namespace glorvin
