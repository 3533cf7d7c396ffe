/*
 * Looks up five buttons by name, gives each a click handler that opens one dialog, and adds a
 * back-key action to the stack in EscapeManager. BindFields has to run before Start, which uses
 * the pointers it filled. pushedEscape_ tells OnDestroy whether Start added an action that must be
 * taken back.
 */
#include "ui/dialogs/RootView.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/Scene.h"
#include "scene/widgets/Button.h"
#include "ui/EscapeManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/AlertView.h"
#include "ui/dialogs/EscapeView.h"
#include "ui/dialogs/LoadingView.h"
#include "ui/dialogs/ScoreView.h"
#include "ui/dialogs/UpdateView.h"

namespace glorvin {

void RootView::BindFields() {
  scoreBtn = Bind<Button>("ScoreBtn");
  alertBtn = Bind<Button>("AlertBtn");
  updateBtn = Bind<Button>("UpdateBtn");
  escapeBtn = Bind<Button>("EscapeBtn");
  loadingBtn = Bind<Button>("LoadingBtn");
}

void RootView::Start() {
  OnClick(scoreBtn, [] { UICanvas::Instance().GotoView<ScoreView>(); });
  OnClick(alertBtn, [] {
    if (auto* view = UICanvas::Instance().GotoView<AlertView>()) view->ShowAccountException();
  });
  OnClick(updateBtn, [] {
    if (auto* view = UICanvas::Instance().GotoView<UpdateView>()) {
      UpdateStrategy update;
      update.isUpdate = UpdateView::NORMAL;
      update.Content = "A new version of Glorvin is ready, with new scratch cards and bigger prizes. Update now!";
      update.Url = "https://glorvin.example/update";
      view->SetData(update);
    }
  });
  OnClick(escapeBtn, [] { UICanvas::Instance().GotoView<EscapeView>(); });
  // The click handler and the cancel action both run after Start has returned, so they capture
  // this pointer by value and not a reference to a local.
  Log* log = &GetLog();
  OnClick(loadingBtn, [log] {
    if (LoadingView* view = LoadingView::Instance()) view->Show([log] { log->Debug("Loading cancelled"); });
  });
  EscapeManager::AddEscape([] { UICanvas::Instance().GotoView<EscapeView>(); });
  pushedEscape_ = true;
}

void RootView::OnDestroy() {
  // A view destroyed before Start ran has pushed nothing, and popping here would take away another
  // owner's action.
  if (!pushedEscape_) return;
  if (auto* escapes = GetScene().GetRuntime().Find<EscapeManager>(); escapes && !escapes->actions.empty()) {
    escapes->actions.pop_back();
  }
}

}  // namespace glorvin
