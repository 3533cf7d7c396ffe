#pragma once
// The "not enough yet" dialog the coin and cash lists open for a player who never redeemed or
// cashed out and cannot afford the cheapest offer: a coin or cash icon and button, and a title.
// Its button (backObj) and the back key close it, run its close callback once and forget it.

#include <functional>
#include <string>

#include "ui/BasePanel.h"

namespace glorvin {

class PropertyReader;
class Text;
class UIImage;

class RejectPanel final : public BasePanel {
 public:
  static constexpr const char* TYPE_NAME = "RejectPanel";

  UIImage* icon = nullptr;
  // The button's image.
  UIImage* btn = nullptr;
  Text* titleText = nullptr;
  std::string coinIcon;
  std::string cashIcon;
  std::string coinBtn;
  std::string cashBtn;
  std::function<void()> closeCallback;

  // `type` 0 gives the coin look, anything else the cash look.
  void Show(int type, const std::string& title, std::function<void()> callback);
  void Hide() override;
  bool Shown() const;

  static void ReadProperties(RejectPanel& panel, PropertyReader& reader);
};

}  // namespace glorvin
