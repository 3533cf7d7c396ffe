#pragma once
// The update prompt start-up opens when the strategy document offers a new version: isUpdate 1
// is a normal update the player may close, 2 a forced one whose close button quits the app.

#include "ui/UIView.h"
#include "wire/GameStrategies.h"

namespace glorvin {

class Button;
class Text;

class UpdateView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "UpdateView";
  static constexpr int NORMAL = 1;
  static constexpr int FORCED = 2;

  Text* contentText = nullptr;
  Button* updateBtn = nullptr;
  Button* closeBtn = nullptr;
  UpdateStrategy strategy;

  void SetData(const UpdateStrategy& update);

 protected:
  void BindFields() override;
  void OnCreate() override;

 private:
  void OnUpdate();
  void OnClose();
};

}  // namespace glorvin
