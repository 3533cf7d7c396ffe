#include "ui/UIView.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/Canvas.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "ui/ButtonClickHelper.h"
#include "ui/TemplateManager.h"
#include "ui/UIRaycaster.h"
#include "ui/UITransition.h"

namespace glorvin {

Log& UIView::GetLog() const { return GetScene().GetLog(); }

void UIView::Awake() {
  templatePath_ = GetRuntime().Get<TemplateManager>().InstantiatingPath();
  BindFields();
  OnCreate();
}

void UIView::OnCreate() {
  Node& node = GetNode();
  backgroundImage_ = node.GetComponent<UIImage>();
  for (const auto& child : node.Children()) {
    if (auto* view = child->GetComponent<UIView>()) subviews_.emplace_back(view);
  }
  if (Node* up = node.Parent()) {
    if (auto* view = up->GetComponent<UIView>()) parent = view;
  }
  if (auto* transition = node.GetComponent<UITransition>()) AttachTransition(*transition);
  RegisterUIViewDelegate();
}

UIView* UIView::CreateFromTemplate(Runtime& runtime, const std::string& path, const char* typeName,
                                   UIView* (*find)(Node&)) {
  Node* node = runtime.Get<TemplateManager>().Instantiate(path);
  if (!node) return nullptr;
  UIView* view = find(*node);
  if (!view) {
    runtime.Get<Log>().Error(path + ": the root node carries no " + typeName);
    node->Destroy();
  }
  return view;
}

void UIView::Prune() {
  std::erase_if(subviews_, [](const Ref<UIView>& ref) { return !ref; });
}

std::vector<UIView*> UIView::Subviews() const {
  std::vector<UIView*> out;
  out.reserve(subviews_.size());
  for (const auto& ref : subviews_) {
    if (UIView* v = ref.Get()) out.push_back(v);
  }
  return out;
}

bool UIView::HasSubview(const UIView& view) const {
  return std::any_of(subviews_.begin(), subviews_.end(), [&](const Ref<UIView>& ref) { return ref == &view; });
}

void UIView::Show(UIViewDelegate transitionComplete) {
  if (transition_) GetLog().Debug("ha?");
  Show(DEFAULT_TRANSITION_DURATION, std::move(transitionComplete));
}

void UIView::Show(float duration, UIViewDelegate transitionComplete) {
  if (UITransition* t = transition_.Get()) {
    Ref<UIView> self(this);
    t->Show(duration, [self, complete = std::move(transitionComplete)] {
      UIView* view = self.Get();
      if (!view) return;
      if (complete) complete(*view);
      view->didShowDelegate.Emit(*view);
    });
  } else {
    GetNode().SetActive(true);
    if (transitionComplete) transitionComplete(*this);
    didShowDelegate.Emit(*this);
  }
  alive = true;
}

void UIView::Hide(UIViewDelegate transitionComplete) {
  GetNode().SetActive(false);
  if (transitionComplete) transitionComplete(*this);
  didHideDelegate.Emit(*this);
  alive = false;
}

void UIView::Hide(float duration, UIViewDelegate transitionComplete) {
  if (UITransition* t = transition_.Get()) {
    Ref<UIView> self(this);
    t->Hide(duration, [self, complete = std::move(transitionComplete)] {
      UIView* view = self.Get();
      if (view && complete) complete(*view);
    });
  } else {
    GetNode().SetActive(false);
    if (transitionComplete) transitionComplete(*this);
  }
  alive = false;
}

void UIView::AddSubview(UIView& subview) {
  subview.willAddToSuperviewDelegate.Emit(subview);
  subview.GetNode().SetParent(&GetNode(), false);
  Prune();
  subviews_.emplace_back(&subview);
  subview.Show();
  subview.parent = this;
}

void UIView::RemoveSubview(UIView& subview) {
  Prune();
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const Ref<UIView>& ref) { return ref == &subview; });
  if (it != subviews_.end()) {
    subviews_.erase(it);
  } else {
    GetLog().Error(std::string(NOT_A_SUBVIEW) + " (" + subview.Name() + " under " + Name() + ")");
  }
  subview.GetNode().Destroy();
}

void UIView::RemoveFromSuperview() {
  if (!parent) {
    GetLog().Error("RemoveFromSuperview: " + GetNode().Path() + " has no superview");
    return;
  }
  alive = false;
  willRemoveFromSuperviewDelegate.Emit(*this);
  if (UITransition* t = transition_.Get()) {
    Ref<UIView> self(this);
    t->Hide(DEFAULT_TRANSITION_DURATION, [self] {
      UIView* view = self.Get();
      if (!view) return;
      if (UIView* p = view->parent.Get()) p->RemoveSubview(*view);
      view->didRemoveFromSuperviewDelegate.Emit(*view);
    });
    return;
  }
  didRemoveFromSuperviewDelegate.Emit(*this);
  GetNode().SetActive(false);
  // A did-remove handler may have destroyed the parent.
  if (UIView* p = parent.Get()) {
    p->RemoveSubview(*this);
  } else {
    GetNode().Destroy();
  }
}

UIView* UIView::GetLastActiveView() {
  UIView* current = this;
  while (true) {
    const std::vector<UIView*> children = current->Subviews();
    if (children.empty()) return current;
    UIView* taken = nullptr;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if ((*it)->GetNode().ActiveSelf()) {
        taken = *it;
        break;
      }
    }
    if (!taken) return current;
    current = taken;
  }
}

void UIView::RemoveLastView() { GetLastActiveView()->RemoveFromSuperview(); }

void UIView::Escape() {
  UIView* last = GetLastActiveView();
  if (!last->didEscapeClickDelegate.Empty()) {
    last->didEscapeClickDelegate.Emit(*this);
  } else {
    last->RemoveFromSuperview();
  }
}

void UIView::SetOrderInLayer(int layerNum) {
  Node& node = GetNode();
  Canvas* canvas = node.GetComponent<Canvas>();
  if (!canvas) {
    canvas = &node.AddComponent<Canvas>();
    node.AddComponent<UIRaycaster>();
  }
  // A nested canvas draws with its parent's layer unless it overrides the sorting.
  canvas->overrideSorting = true;
  canvas->sortingOrder = layerNum;
}

void UIView::AttachTransition(UITransition& transition) {
  transition_ = &transition;
  transition.Register(*this);
}

UITransition* UIView::Transition() const { return transition_.Get(); }

void UIView::SetButtonEnable(Node* obj, bool enable, bool disableRaycaster) {
  if (!obj) return;
  if (auto* button = obj->GetComponent<Button>()) button->SetEnabled(enable);
  if (auto* image = obj->GetComponent<UIImage>()) {
    image->material = enable ? ImageMaterial::None : ImageMaterial::Grey;
    if (disableRaycaster) image->raycastTarget = enable;
  }
}

Color UIView::BackgroundColor() const {
  const UIImage* image = backgroundImage_.Get();
  return image ? image->color : Color{};
}

void UIView::SetBackgroundColor(Color color) {
  if (UIImage* image = backgroundImage_.Get()) image->color = color;
}

void UIView::OnClick(Node* node, std::function<void()> action) {
  ButtonClickHelper::AddClickEvent(
      node,
      [action = std::move(action)](Node&) {
        if (action) action();
      },
      Guard());
}

void UIView::SetText(Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

Node* UIView::BindNode(std::string_view path) {
  Node& node = GetNode();
  if (path.empty() || path == ".") return &node;
  // The first name may sit at any depth (templates nest their fields in panels); the rest is a
  // path below it.
  const size_t slash = path.find('/');
  Node* found = node.FindDescendant(path.substr(0, slash));
  if (found && slash != std::string_view::npos) found = found->Find(path.substr(slash + 1));
  if (!found) {
    const std::string where = templatePath_.empty() ? node.Path() : templatePath_;
    GetLog().Error(where + ": no node \"" + std::string(path) + "\" under " + node.Name());
  }
  return found;
}

void UIView::MissingComponent(const Node& node, const std::string& type) {
  const std::string where = templatePath_.empty() ? GetNode().Path() : templatePath_;
  GetLog().Error(where + ": node \"" + node.Name() + "\" has no " + type);
}

std::string UIView::DemangledName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

}  // namespace glorvin
