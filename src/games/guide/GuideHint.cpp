#include "games/guide/GuideHint.h"

#include <utility>

#include "async/Scheduler.h"
#include "base/Runtime.h"
#include "core/Archive.h"
#include "economy/IGame.h"
#include "games/guide/GuideManager.h"
#include "games/guide/GuideView.h"
#include "games/scratch/ScratchGame.h"
#include "scene/Canvas.h"
#include "scene/Node.h"
#include "ui/ButtonClickHelper.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"

namespace glorvin {

void GuideHint::Awake() {
  Register();
  GetNode().SetActive(false);
}

void GuideHint::OnClick(Node* button, std::function<void()> action) {
  if (!button) return;
  ButtonClickHelper::AddClickEvent(
      button, [action = std::move(action)](Node&) { action(); }, Guard());
}

bool GuideHint::Covered() const {
  const Canvas* layer = GetNode().GetComponentInParent<Canvas>(true);
  const int order = layer ? layer->sortingOrder : 0;
  for (const auto& child : UICanvas::Instance().GetNode().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    // A game opened over the main screen (not its own scratch card), or a view drawn over the hints.
    for (const auto& component : child->Components()) {
      if (dynamic_cast<IGame*>(component.get()) && !dynamic_cast<ScratchGame*>(component.get())) return true;
    }
    const UIView* view = child->GetComponent<UIView>();
    const Canvas* canvas = child->GetComponent<Canvas>();
    if (view && view->alive && canvas && canvas->overrideSorting && canvas->sortingOrder > order) return true;
  }
  return false;
}

void GuideHint::Update() {
  // Shown, and a game opened over it: out of the way until the game has gone.
  if (Covered()) {
    GetNode().SetActive(false);
    ComeBack();
  }
}

void GuideHint::ComeBack() {
  retry_ = GetRuntime().Get<Scheduler>().Delay(
      RETRY_SECONDS,
      [this] {
        if (Covered()) return ComeBack();
        GetNode().SetActive(true);
        GetNode().SetAsLastSibling();
      },
      TimeKind::Unscaled, Guard());
}

bool GuideHint::Open() {
  Runtime& runtime = GetRuntime();
  if (!MainUI::ins() || GuideView::running(runtime)) return false;
  if (Covered()) {
    // Asked again until the main screen is in plain use.
    retry_ = runtime.Get<Scheduler>().Delay(
        RETRY_SECONDS, [this] { GetRuntime().Get<GuideManager>().Trigger(TaskId()); }, TimeKind::Unscaled, Guard());
    return false;
  }
  GetNode().SetActive(true);
  GetNode().SetAsLastSibling();
  return true;
}

void GuideHint::Finish(const GuideFlag& flag) {
  flag = true;
  retry_ = TaskHandle();
  GetNode().SetActive(false);
  GetRuntime().Get<GuideManager>().End(TaskId());
}

}  // namespace glorvin
