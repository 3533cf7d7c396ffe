#include "ui/BasePanel.h"

#include "base/Ref.h"
#include "scene/CanvasGroup.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "ui/ButtonClickHelper.h"
#include "ui/ViewTweens.h"

namespace glorvin {

void BasePanel::ReadProperties(BasePanel& panel, PropertyReader& reader) {
  reader.ReadNode("backObj", [&panel](Node* node) -> Result<void> {
    panel.backObj = node;
    return {};
  });
}

void BasePanel::Awake() {
  Ref<BasePanel> self(this);
  ButtonClickHelper::AddClickEvent(backObj.Get(), [self](Node&) {
    if (BasePanel* panel = self.Get()) panel->Hide();
  });
}

CanvasGroup& BasePanel::Group() {
  if (auto* group = GetNode().GetComponent<CanvasGroup>()) return *group;
  return GetNode().AddComponent<CanvasGroup>();
}

void BasePanel::Show() {
  Node& node = GetNode();
  ViewTweens::Kill(node);
  node.SetActive(true);
  node.SetAnchoredPosition({0, SLIDE_OFFSET});
  ViewTweens::AnchoredYTo(node, 0, SLIDE_DURATION);
  CanvasGroup& group = Group();
  group.alpha = 0;
  ViewTweens::AlphaTo(group, 1, SLIDE_DURATION);
  Ref<BasePanel> self(this);
  escape_.Push([self] {
    if (BasePanel* panel = self.Get()) panel->Hide();
  });
}

void BasePanel::Hide() {
  Node& node = GetNode();
  ViewTweens::Kill(node);
  Node* n = &node;
  ViewTweens::AnchoredYTo(node, SLIDE_OFFSET, SLIDE_DURATION).OnComplete([n] { n->SetActive(false); });
  ViewTweens::AlphaTo(Group(), 0, SLIDE_DURATION);
  escape_.Pop();
}

}  // namespace glorvin
