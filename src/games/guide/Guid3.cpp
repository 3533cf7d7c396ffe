/*
 * Shows the slot token count and ends its step from either button, one of which also opens the
 * slot game. GuideHint does the opening and finishing.
 */
#include "games/guide/Guid3.h"

#include <string>

#include "base/Runtime.h"
#include "core/Archive.h"
#include "economy/InstanceRegistry.h"
#include "net/DataScript.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "ui/main/MainUI.h"

namespace glorvin {

Guid3* Guid3::ins() { return Runtime::Current().Get<InstanceRegistry>().Get<Guid3>(); }

void Guid3::ReadProperties(Guid3& hint, PropertyReader& reader) {
  reader.ReadNode("slotBtn", hint.slotBtn);
  reader.ReadNode("closeBtn", hint.closeBtn);
  reader.ReadComponent<Text>("numText", hint.numText);
}

void Guid3::Register() { GetRuntime().Get<InstanceRegistry>().Set<Guid3>(this, Guard()); }

void Guid3::Start() {
  OnClick(slotBtn, [this] { OnSlotBtn(); });
  OnClick(closeBtn, [this] { OnCloseBtn(); });
}

bool Guid3::Show() {
  const int32_t tokens = GetRuntime().Get<DataScript>().slotNum;
  // Returning false makes the guide manager release the step, so a later token change can try it
  // again.
  if (tokens <= 0) return false;
  if (numText) numText->text = std::to_string(tokens);
  return Open();
}

void Guid3::OnSlotBtn() {
  // Finished first, so the hint is hidden and its step released before the slot game opens over
  // the main screen.
  Finish(Archive::NEED_GUID_SLOT);
  if (MainUI* main = MainUI::ins()) main->OnSlotClicked(nullptr);
}

void Guid3::OnCloseBtn() { Finish(Archive::NEED_GUID_SLOT); }

}  // namespace glorvin
