/*
 * Shows the cash balance on a copy of the cash button and ends the hint when that button is
 * tapped. Show fills in the number and GuideHint decides whether the hint may open.
 */
#include "games/guide/Guid2.h"

#include "base/Runtime.h"
#include "core/Archive.h"
#include "economy/InstanceRegistry.h"
#include "net/DataScript.h"
#include "platform/Settings.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "wire/NumberText.h"

namespace glorvin {

Guid2* Guid2::ins() { return Runtime::Current().Get<InstanceRegistry>().Get<Guid2>(); }

void Guid2::ReadProperties(Guid2& hint, PropertyReader& reader) {
  reader.ReadNode("MeiYuanBtn", hint.MeiYuanBtn);
  reader.ReadComponent<Text>("MeiYuanNun", hint.MeiYuanNun);
}

void Guid2::Register() { GetRuntime().Get<InstanceRegistry>().Set<Guid2>(this, Guard()); }

void Guid2::Start() {
  OnClick(MeiYuanBtn, [this] { OnMeiYuanBtn(); });
}

bool Guid2::Show() {
  // Read at each Show, so an attempt that Open turns down does not leave an old balance for the
  // next one.
  if (MeiYuanNun) MeiYuanNun->text = GeneralText(GetRuntime().Get<DataScript>().amountMoney);
  return Open();
}

void Guid2::OnMeiYuanBtn() {
  GetRuntime().Get<Settings>().SetInt(GUID_KEY, 1);
  Finish(Archive::NEED_GUID_MONEY);
}

}  // namespace glorvin
