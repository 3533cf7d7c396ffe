#include "ui/UICanvas.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "scene/Scene.h"

namespace glorvin {

UICanvas& UICanvas::Instance() {
  Runtime& runtime = Runtime::Current();
  State& state = runtime.Get<State>();
  if (UICanvas* canvas = state.instance.Get()) return *canvas;
  Node& root = runtime.Get<Scene>().RootCanvas();
  UICanvas* canvas = root.GetComponent<UICanvas>();
  if (!canvas) canvas = &root.AddComponent<UICanvas>();
  state.instance = canvas;
  return *canvas;
}

void UICanvas::OnCreate() {
  UIView::OnCreate();
  GetRuntime().Get<State>().instance = this;
}

void UICanvas::ReturnToRoot() {
  // A view whose removal waits for its transition stays on the stack: trying it again would
  // never end, so each view is asked once.
  std::vector<UIView*> asked;
  while (SubviewCount() > 1) {
    UIView* last = GetLastActiveView();
    if (last == this || std::find(asked.begin(), asked.end(), last) != asked.end()) {
      GetLog().Debug("ReturnToRoot: " + last->Name() + " cannot be closed now");
      break;
    }
    asked.push_back(last);
    last->RemoveFromSuperview();
  }
  if (auto views = Subviews(); !views.empty()) views.front()->Show();
}

}  // namespace glorvin
