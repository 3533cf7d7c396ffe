#include "fx/SceneCopy.h"

#include "scene/Node.h"
#include "scene/UIImage.h"

namespace glorvin {

Node& SceneCopy::CopyImages(const Node& source, Node& parent) {
  Node& copy = parent.CreateChild(source.Name());
  copy.SetActive(source.ActiveSelf());
  copy.SetAnchors(source.AnchorMin(), source.AnchorMax());
  copy.SetPivot(source.Pivot());
  copy.SetAnchoredPosition(source.AnchoredPosition());
  copy.SetSizeDelta(source.SizeDelta());
  copy.SetLocalScale(source.LocalScale());
  copy.SetLocalRotation(source.LocalRotation());
  if (const UIImage* from = source.GetComponent<UIImage>()) {
    auto& image = copy.AddComponent<UIImage>();
    image.SetSprite(from->sprite, from->SpriteName());
    image.color = from->color;
    image.raycastTarget = from->raycastTarget;
    image.type = from->type;
    image.fillMethod = from->fillMethod;
    image.fillOrigin = from->fillOrigin;
    image.fillAmount = from->fillAmount;
    image.fillClockwise = from->fillClockwise;
    image.fillCenter = from->fillCenter;
    image.preserveAspect = from->preserveAspect;
    image.material = from->material;
    image.SetEnabled(from->IsEnabled());
  }
  for (const auto& child : source.Children()) CopyImages(*child, copy);
  return copy;
}

}  // namespace glorvin
