#pragma once
// The wallet's alert: an icon by kind, a title, a text and one button over a dimmed screen. Show
// fades the dim in to 0.8 and bounces the box in from 0.6 (0.3 s each) and takes the back key; a
// tap anywhere on the alert (its button included) or the back key closes it and then runs its
// callback, once.

#include <functional>
#include <string>
#include <vector>

#include "ui/BasePanel.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;
class UIImage;

class AlertPanel final : public BasePanel {
 public:
  static constexpr const char* TYPE_NAME = "AlertPanel";
  static constexpr int ALERT_TIPS = 0;
  static constexpr int ALERT_ERROR = 1;
  static constexpr int ALERT_DONE = 2;
  static constexpr float DIM_ALPHA = 0.8f;
  static constexpr float SHOW_DURATION = 0.3f;
  static constexpr float START_SCALE = 0.6f;

  // The box that bounces in.
  Node* panel = nullptr;
  UIImage* icon = nullptr;
  Text* titleText = nullptr;
  Text* subText = nullptr;
  Text* btnText = nullptr;
  Node* btn = nullptr;
  // Icon sprites by kind.
  std::vector<std::string> sprites;
  std::function<void()> alertOkClicked;

  void Show(int type, const std::string& title, const std::string& sub, const std::string& button,
            std::function<void()> callback);
  void Hide() override;
  bool Shown() const;

  static void ReadProperties(AlertPanel& alert, PropertyReader& reader);

 protected:
  void Awake() override;
};

}  // namespace glorvin
