#include "ui/PointerClickListener.h"

#include "scene/Node.h"

namespace glorvin {

PointerClickListener& PointerClickListener::Get(Node& go) {
  if (auto* found = go.GetComponent<PointerClickListener>()) return *found;
  return go.AddComponent<PointerClickListener>();
}

void PointerClickListener::OnPointerClick(PointerEventData&) {
  if (!onClick.Empty()) onClick.Emit(GetNode());
}

}  // namespace glorvin
