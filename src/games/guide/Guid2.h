#pragma once
// The cash hint, the first time cash lands in the counter after the new-user guide: a copy of the
// cash button over the main screen's, with the balance, dismissed by a tap on it ("Guid",
// "guid_money").

#include <cstdint>

#include "core/EventConst.h"
#include "games/guide/GuideHint.h"

namespace glorvin {

class PropertyReader;
class Text;

class Guid2 final : public GuideHint {
 public:
  static constexpr const char* TYPE_NAME = "Guid2";
  static constexpr const char* GUID_KEY = "Guid";

  static Guid2* ins();

  Node* MeiYuanBtn = nullptr;
  Text* MeiYuanNun = nullptr;

  int32_t TaskId() const override { return EventConst::ADD_MONEY; }
  bool Show();
  void OnMeiYuanBtn();

  static void ReadProperties(Guid2& hint, PropertyReader& reader);

 protected:
  void Register() override;
  void Start() override;
};

}  // namespace glorvin
