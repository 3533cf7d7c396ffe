#pragma once
// The account-suspended alert. The net layer raises it on the first reply with code 9 in a run;
// `single` keeps it to once per run.

#include "ui/UIView.h"

namespace glorvin {

class Button;
class Text;

class AlertView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "AlertView";
  static constexpr const char* TITLE = "Account exception";
  static constexpr const char* CONTENT =
      "We're sorry to inform you that your accout is suspended because of abnormal behavior. If you have any "
      "problems please contact us!";

  // An alert view has been made in this run (never cleared).
  static bool Single();
  // Opens the alert through the view stack and fills it, unless one was made in this run.
  static void OpenOnce();

  Text* titleText = nullptr;
  Text* contentText = nullptr;
  Text* otherText = nullptr;
  Button* closeBtn = nullptr;
  Button* doneBtn = nullptr;

  void ShowAccountException();

  struct State {
    bool single = false;
  };

 protected:
  void BindFields() override;
  void OnCreate() override;
};

}  // namespace glorvin
