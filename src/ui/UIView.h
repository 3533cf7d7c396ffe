#pragma once
// Every screen and pop-up is a view: a UIView (or a class derived from it) on the root node of a
// tree built from its template, "UIViews/<TypeName>" ("Games/<TypeName>" for game views).
//
// The view stack: a view holds its child views in `subviews`, the last one on top; the UICanvas
// on the root canvas is the root of the stack. A view's life, in order:
//   1. creation: the template is instantiated (Create<T>, UICanvas::GotoView<T>, or a game manager);
//   2. first creation, during the instantiation: BindFields() finds the nodes the view works with
//      by name, then OnCreate() runs the base step (background image, child views, parent,
//      transition, RegisterUIViewDelegate) or a view's own step that replaces it;
//   3. attachment: AddSubview runs the will-add handlers, re-parents, pushes, shows (the did-show
//      handlers run here, before GotoView returns) and sets the parent;
//   4. before its first frame: Start (screens wire their buttons);
//   5. closing: RemoveFromSuperview runs will-remove, did-remove, deactivates, leaves the parent's
//      list and destroys the node; a closed view is never reused.
// Delegates are signals: handlers run in the order they were connected.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/Math.h"
#include "base/Ref.h"
#include "base/Signal.h"
#include "scene/Component.h"
#include "scene/Node.h"

namespace glorvin {

class Log;
class Runtime;
class Text;
class UIImage;
class UITransition;
class UIView;

using UIViewDelegate = std::function<void(UIView&)>;
// A combinable list of view handlers, run in the order they were added.
using UIViewDelegateList = Signal<UIView&>;

class UIView : public Component {
 public:
  static constexpr const char* TYPE_NAME = "UIView";
  // The folder of ordinary view templates.
  static constexpr const char* VIEW_FOLDER = "UIViews/";
  static constexpr float DEFAULT_TRANSITION_DURATION = 0.5f;
  // Written to the error log when RemoveSubview is given a view that is not in the list.
  static constexpr const char* NOT_A_SUBVIEW = "队列中没有这个 subview !!";

  UIView() = default;

  UIViewDelegateList willRemoveFromSuperviewDelegate;
  UIViewDelegateList didRemoveFromSuperviewDelegate;
  UIViewDelegateList willAddToSuperviewDelegate;
  // Consulted by Escape(): when it has handlers they run instead of closing the view.
  UIViewDelegateList didEscapeClickDelegate;
  UIViewDelegateList didShowDelegate;
  // Runs only from Hide(transitionComplete).
  UIViewDelegateList didHideDelegate;

  // The view that holds this one in its subviews; empty for the root.
  Ref<UIView> parent;
  // True from Show until Hide or RemoveFromSuperview.
  bool alive = false;

  // Instantiates "UIViews/<T::TYPE_NAME>" as a new root node of the runtime's scene and answers
  // its T, not attached to any parent; nullptr (logged) when the template is missing or its root
  // carries no T.
  template <class T>
  static T* Create(Runtime& runtime) {
    return dynamic_cast<T*>(CreateFromTemplate(runtime, std::string(VIEW_FOLDER) + T::TYPE_NAME, T::TYPE_NAME,
                                               [](Node& n) -> UIView* { return n.GetComponent<T>(); }));
  }

  // The child views, bottom to top (only the ones that still exist).
  std::vector<UIView*> Subviews() const;
  size_t SubviewCount() const { return Subviews().size(); }
  bool HasSubview(const UIView& view) const;

  // With a transition: asks it to show over DEFAULT_TRANSITION_DURATION (the node is not
  // activated here; the completion runs `transitionComplete` and the did-show handlers).
  // Without: activates, runs `transitionComplete`, then the did-show handlers. Either way alive.
  void Show(UIViewDelegate transitionComplete = {});
  // The same over `duration`, without the debug line.
  void Show(float duration, UIViewDelegate transitionComplete = {});
  // Deactivates at once (any transition is ignored), runs `transitionComplete`, then the did-hide
  // handlers.
  void Hide(UIViewDelegate transitionComplete = {});
  // With a transition: it hides over `duration` and then runs `transitionComplete`. Without:
  // deactivates and runs `transitionComplete`. Never runs the did-hide handlers.
  void Hide(float duration, UIViewDelegate transitionComplete = {});

  void AddSubview(UIView& subview);
  // Takes `subview` out of the list (an error line when it is not there) and destroys its node.
  void RemoveSubview(UIView& subview);
  // Closes this view. A view without a parent has nothing to leave: an error line, nothing else.
  void RemoveFromSuperview();
  // The deepest top-most active view under this one (this view when none is active).
  UIView* GetLastActiveView();
  void RemoveLastView();
  // The back key on the view tree.
  void Escape();

  // A drawing layer of its own (a canvas with its own sorting, and a UIRaycaster).
  void SetOrderInLayer(int layerNum);
  template <class T>
  T& RegisterTransition() {
    T& made = GetNode().template AddComponent<T>();
    AttachTransition(made);
    return made;
  }
  UITransition* Transition() const;

  // Greys out (or restores) the button on `obj`: the button's enabled flag, the image's grey
  // material and, with `disableRaycaster`, whether the image takes touches.
  static void SetButtonEnable(Node* obj, bool enable, bool disableRaycaster);

  // The name of the view's node.
  const std::string& Name() const { return GetNode().Name(); }
  void SetName(std::string name) { GetNode().SetName(std::move(name)); }
  // The colour of the image on the view's own node (white when it has none).
  Color BackgroundColor() const;
  void SetBackgroundColor(Color color);
  UIImage* BackgroundImage() const { return backgroundImage_.Get(); }

  // The template the view was built from ("UIViews/ScoreView"); empty for a view made in code.
  const std::string& TemplatePath() const { return templatePath_; }

 protected:
  // Finds the nodes the view works with, before any first-creation step runs.
  virtual void BindFields() {}
  // The first-creation step. A view that overrides it replaces the base step unless it calls
  // UIView::OnCreate() itself.
  virtual void OnCreate();
  // Where a view adds its handlers to the delegate lists; called by the base step.
  virtual void RegisterUIViewDelegate() {}

  // The node at `path` below the view ("." for the view's own node; the first name is looked for
  // at any depth, the rest of the path below it). A missing node is an error line naming the template and the node; the
  // answer is then nullptr and the view goes on without it.
  Node* BindNode(std::string_view path);
  template <class T>
  T* Bind(std::string_view path) {
    Node* node = BindNode(path);
    if (!node) return nullptr;
    T* found = node->GetComponent<T>();
    if (!found) MissingComponent(*node, TypeLabel<T>());
    return found;
  }

  // Wires a bound button (or any node) through the click plumbing, the click sound first; the
  // handler ends with the view. Nothing for a missing node.
  void OnClick(Node* node, std::function<void()> action);
  void OnClick(Component* onNode, std::function<void()> action) {
    OnClick(onNode ? &onNode->GetNode() : nullptr, std::move(action));
  }
  // Sets a bound label; nothing for a missing one.
  static void SetText(Text* label, std::string text);

  Log& GetLog() const;

 private:
  void Awake() final;
  void AttachTransition(UITransition& transition);
  void Prune();
  void MissingComponent(const Node& node, const std::string& type);
  template <class T>
  static std::string TypeLabel() {
    return DemangledName(typeid(T).name());
  }
  static std::string DemangledName(const char* mangled);
  static UIView* CreateFromTemplate(Runtime& runtime, const std::string& path, const char* typeName,
                                    UIView* (*find)(Node&));

  Ref<UIImage> backgroundImage_;
  Ref<UITransition> transition_;
  std::vector<Ref<UIView>> subviews_;
  std::string templatePath_;
};

}  // namespace glorvin
