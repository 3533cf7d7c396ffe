/*
 * Builds the hint overlay under the main screen and registers a guide step for each hint found in
 * it. The overlay has to come first, since AddStep reaches the hints through ins(), which they
 * fill in as they wake.
 */
#include "games/guide/GuideHints.h"

#include <utility>

#include "base/Runtime.h"
#include "core/Archive.h"
#include "games/guide/Guid1.h"
#include "games/guide/Guid2.h"
#include "games/guide/Guid3.h"
#include "games/guide/GuideManager.h"
#include "scene/Node.h"
#include "ui/TemplateManager.h"
#include "ui/main/MainUI.h"

namespace glorvin {

namespace {

template <class Hint>
void AddStep(GuideManager& guides, const GuideFlag& flag) {
  Hint* hint = Hint::ins();
  if (!hint) return;
  GuideInfo info;
  info.taskId = hint->TaskId();
  info.done = !flag;
  // Looks the hint up again at each trigger and captures nothing, so a step whose hint is gone
  // just fails to start.
  info.startAction = [] {
    Hint* shown = Hint::ins();
    return shown && shown->Show();
  };
  guides.Register(std::move(info));
}

}  // namespace

void GuideHints::Place(Runtime& runtime) {
  MainUI* main = MainUI::ins();
  if (!main || main->GetNode().Find(NAME)) return;
  if (!runtime.Get<TemplateManager>().Instantiate(TEMPLATE, &main->GetNode())) return;
  GuideManager& guides = runtime.Get<GuideManager>();
  AddStep<Guid1>(guides, Archive::NEED_GUID_PLAY);
  AddStep<Guid2>(guides, Archive::NEED_GUID_MONEY);
  AddStep<Guid3>(guides, Archive::NEED_GUID_SLOT);
}

}  // namespace glorvin
