/*
 * Connects the guide to the rest of the app: component types for its templates, a link for the
 * scratch surface and a listener for the start-up events. Install registers the types first, so
 * they are known before an event asks for a view or the hints.
 */
#include "games/guide/GuideModule.h"

#include <memory>

#include "base/Runtime.h"
#include "base/Signal.h"
#include "games/guide/Guid1.h"
#include "games/guide/Guid2.h"
#include "games/guide/Guid3.h"
#include "games/guide/GuideHints.h"
#include "games/guide/GuideView.h"
#include "games/scratch/ScratchGuide.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/UICanvas.h"
#include "ui/startup/StartupEvents.h"

namespace glorvin {

namespace {

// Answers the scratch surface from the GuideView registered at the moment of the call. With no
// guide there, Owns is false and the two actions do nothing.
class GuideScratchLink final : public ScratchGuide {
 public:
  explicit GuideScratchLink(Runtime& runtime) : runtime_(runtime) {}
  bool Running() const override { return GuideView::running(runtime_); }
  bool Owns(const Scratchers& surface) const override {
    const GuideView* view = Open();
    // Compared by address, so another scratch surface is not taken for the guide's card.
    return view && view->scratchers == &surface;
  }
  void HideHand() override {
    if (GuideView* view = Open()) view->HideHand();
  }
  void FetchReward() override {
    if (GuideView* view = Open()) view->FetchReward();
  }

 private:
  // Reads the stored instance and does not go through the view stack, so asking about the guide
  // cannot open it.
  GuideView* Open() const { return runtime_.Get<GuideView::State>().instance.Get(); }
  Runtime& runtime_;
};

// The start-up's hand-over to the guide and the hints.
class GuideHandOver {
 public:
  explicit GuideHandOver(Runtime& runtime) {
    StartupEvents& startup = runtime.Get<StartupEvents>();
    guideDue_ = startup.onGuideDue.Connect([&runtime](const GameServerLuckyScratch& card) {
      if (GuideView* view = UICanvas::Instance().GotoView<GuideView>()) view->SetScratcherCard(card);
      // Placed even when the guide view could not be made. While the guide runs the hints stay
      // hidden, as GuideHint::Open refuses then.
      GuideHints::Place(runtime);
    });
    signInDue_ = startup.onSignInCheckDue.Connect([&runtime] { GuideHints::Place(runtime); });
  }

 private:
  // Held as members so that both subscriptions last as long as this object, which the runtime
  // owns.
  Connection guideDue_;
  Connection signInDue_;
};

}  // namespace

void GuideModule::RegisterComponents(ComponentRegistry& registry) {
  registry.Register<GuideView>(GuideView::TYPE_NAME, &GuideView::ReadProperties);
  registry.Register<Guid1>(Guid1::TYPE_NAME, &Guid1::ReadProperties);
  registry.Register<Guid2>(Guid2::TYPE_NAME, &Guid2::ReadProperties);
  registry.Register<Guid3>(Guid3::TYPE_NAME, &Guid3::ReadProperties);
}

void GuideModule::Install(Runtime& runtime) {
  RegisterComponents(runtime.Get<ComponentRegistry>());
  // The Has checks keep a repeated Install from replacing the link or subscribing to the start-up
  // events twice.
  if (!runtime.Has<ScratchGuide>()) runtime.Install<ScratchGuide>(std::make_unique<GuideScratchLink>(runtime));
  if (!runtime.Has<GuideHandOver>()) runtime.Install<GuideHandOver>(std::make_unique<GuideHandOver>(runtime));
}

}  // namespace glorvin
