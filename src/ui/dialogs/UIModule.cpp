/*
 * Fills the runtime's ComponentRegistry with the view layer's types and brings the services behind
 * them to life. Types that need nothing from a template but their name go through RegisterPlain;
 * the others also pass a reader that copies named properties into the component. Install registers
 * the types first, then creates the services and the two objects that open views in response to
 * events.
 */
#include "ui/dialogs/UIModule.h"

#include "base/Runtime.h"
#include "base/Signal.h"
#include "net/AccountEvents.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/BasePanel.h"
#include "ui/ButtonScale.h"
#include "ui/EscapeManager.h"
#include "ui/EventTriggerListener.h"
#include "ui/InstantiateTools.h"
#include "ui/PointerClickListener.h"
#include "ui/ResourcesManager.h"
#include "ui/TemplateManager.h"
#include "ui/UIBounceView.h"
#include "ui/UIDepth.h"
#include "ui/UIRaycaster.h"
#include "ui/UITransition.h"
#include "ui/dialogs/AdFailedView.h"
#include "ui/dialogs/AlertView.h"
#include "ui/dialogs/BusyOverlay.h"
#include "ui/dialogs/EscapeView.h"
#include "ui/dialogs/LoadingView.h"
#include "ui/dialogs/RootView.h"
#include "ui/dialogs/ScoreView.h"
#include "ui/dialogs/ToastView.h"
#include "ui/dialogs/UpdateView.h"

namespace glorvin {

namespace {

// Made once per runtime; the alert opens for as long as the runtime lives.
class AccountAlertOpener {
 public:
  explicit AccountAlertOpener(Runtime& runtime)
      : suspended_(runtime.Get<AccountEvents>().onSuspended.Connect([] { AlertView::OpenOnce(); })) {}

 private:
  // A member, so that the subscription's handle is kept for as long as the opener exists.
  Connection suspended_;
};

// For types registered without a property reader. T must declare TYPE_NAME, as the name is taken
// from there.
template <class T>
void RegisterPlain(ComponentRegistry& registry) {
  registry.Register<T>(T::TYPE_NAME);
}

}  // namespace

void UIModule::RegisterComponents(ComponentRegistry& registry) {
  RegisterPlain<UIView>(registry);
  RegisterPlain<UIBounceView>(registry);
  RegisterPlain<UITransition>(registry);
  RegisterPlain<UIRaycaster>(registry);
  RegisterPlain<EventTriggerListener>(registry);
  RegisterPlain<PointerClickListener>(registry);
  RegisterPlain<ScoreView>(registry);
  RegisterPlain<AlertView>(registry);
  RegisterPlain<UpdateView>(registry);
  RegisterPlain<EscapeView>(registry);
  RegisterPlain<LoadingView>(registry);
  RegisterPlain<RootView>(registry);
  RegisterPlain<AdFailedView>(registry);
  registry.Register<UIDepth>(UIDepth::TYPE_NAME, [](UIDepth& depth, PropertyReader& p) {
    p.Read("order", depth.order);
    p.Read("isUI", depth.isUI);
  });
  registry.Register<BasePanel>(BasePanel::TYPE_NAME, &BasePanel::ReadProperties);
  registry.Register<ButtonScale>(ButtonScale::TYPE_NAME, [](ButtonScale& scale, PropertyReader& p) {
    p.Read("pressScale", scale.pressScale);
    p.Read("normalScale", scale.normalScale);
    p.Read("duration", scale.duration);
  });
  registry.Register<InstantiateTools>(InstantiateTools::TYPE_NAME, [](InstantiateTools& tools, PropertyReader& p) {
    const nlohmann::json* list = p.Raw("templates");
    // The list is optional: without one, `templates` stays as it is and no failure is reported.
    if (!list) return;
    if (!list->is_array()) return p.Fail("templates", "must be a list of template paths");
    for (const auto& path : *list) {
      // Reading stops at the first entry that is not a string: for ["a", 5, "b"], "a" has been
      // added, 5 leads to Fail and "b" is not reached.
      if (!path.is_string()) return p.Fail("templates", "must be a list of template paths");
      tools.templates.push_back(path.get<std::string>());
    }
  });
}

void UIModule::Install(Runtime& runtime) {
  RegisterComponents(runtime.Get<ComponentRegistry>());
  // The results of these Get calls are dropped on purpose; the calls are there so that the objects
  // exist from start-up and not only once some view asks for them.
  runtime.Get<TemplateManager>();
  runtime.Get<ResourcesManager>();
  runtime.Get<EscapeManager>();
  // The SDK's toasts show in the game's window when the native side does not show them.
  runtime.SetFallback<ToastPresenter>([](Runtime& r) { return std::make_unique<ToastView>(r); });
  // Connected after RegisterComponents, so AlertView is already a registered type when a
  // suspension makes the handler open it.
  runtime.Get<AccountAlertOpener>();
  runtime.Get<BusyOverlay>();
}

}  // namespace glorvin
