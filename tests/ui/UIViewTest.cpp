// The view stack's life cycle: the order of the delegates, what the stack holds at each point,
// and the edge cases of showing, hiding, closing and the back key on the view tree.

#include <gmock/gmock.h>

#include <map>

#include "ViewFixture.h"
#include "scene/Canvas.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "ui/TemplateManager.h"
#include "ui/UIRaycaster.h"
#include "ui/UITransition.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(ViewTest, GotoViewShowsTheViewBeforeItReturns) {
  ProbeView* view = canvas().GotoView<ProbeView>();
  ASSERT_NE(view, nullptr);
  ProbeView::Note(runtime(), "returned");
  // did-show ran inside GotoView; `alive` is set right after the did-show handlers.
  EXPECT_THAT(journal(), ElementsAre("ProbeView.willAdd not-alive", "ProbeView.didShow not-alive", "returned"));
  EXPECT_TRUE(view->alive);
  EXPECT_TRUE(view->GetNode().ActiveSelf());
  ASSERT_FALSE(canvas().Subviews().empty());
  EXPECT_EQ(canvas().Subviews().back(), view);
  EXPECT_EQ(view->parent.Get(), &canvas());
  EXPECT_EQ(view->GetNode().Parent(), &canvas().GetNode());
}

TEST_F(ViewTest, ClosingWithoutTransitionRunsWillRemoveDidRemoveThenDestroys) {
  ProbeView& view = Open("A");
  journal().clear();
  view.RemoveFromSuperview();
  EXPECT_FALSE(view.alive);
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  EXPECT_FALSE(canvas().HasSubview(view));
  EXPECT_TRUE(view.GetNode().IsDestroying());
  EXPECT_THAT(journal(), ElementsAre("A.willRemove not-alive", "A.didRemove not-alive"));
  Frames();
  EXPECT_THAT(journal(), ElementsAre("A.willRemove not-alive", "A.didRemove not-alive", "A.destroyed"));
  EXPECT_EQ(scene().Find("Canvas/A"), nullptr);
}

TEST_F(ViewTest, AClosedScreenOpensAgainAsANewInstance) {
  ProbeView& first = Open("A");
  Ref<ProbeView> firstRef(&first);
  first.RemoveFromSuperview();
  Frames();
  ProbeView& second = Open("A");
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(canvas().SubviewCount(), 1u);
  EXPECT_TRUE(second.alive);
}

TEST_F(ViewTest, GetLastActiveViewSkipsInactiveViewsAtEveryLevel) {
  struct Case {
    const char* name;
    // Canvas children "A" and "B", each with children "A1".."B2"; the ones listed are deactivated.
    std::vector<std::string> inactive;
    std::string expected;  // "" for the canvas itself
  };
  const std::vector<Case> cases = {
      {"top view and its last child active", {}, "B2"},
      {"last child inactive", {"B2"}, "B1"},
      {"both children inactive", {"B1", "B2"}, "B"},
      {"top view inactive", {"B"}, "A2"},
      {"top view inactive, deepest of the one below", {"B", "A2"}, "A1"},
      {"no active view", {"A", "B"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, ProbeView*> views;
    for (const char* top : {"A", "B"}) {
      ProbeView& parent = Open(top);
      views[top] = &parent;
      for (const char* suffix : {"1", "2"}) {
        ProbeView* child = UIView::Create<ProbeView>(runtime());
        ASSERT_NE(child, nullptr);
        parent.AddSubview(*child);
        child->SetName(std::string(top) + suffix);
        views[child->Name()] = child;
      }
    }
    for (const std::string& name : c.inactive) views[name]->GetNode().SetActive(false);
    UIView* last = canvas().GetLastActiveView();
    EXPECT_EQ(last, c.expected.empty() ? static_cast<UIView*>(&canvas()) : views[c.expected]);
    views["A"]->RemoveFromSuperview();
    views["B"]->RemoveFromSuperview();
    Frames();
  }
}

TEST_F(ViewTest, HideWithADurationNeverRunsDidHide) {
  ProbeView& view = Open("A");
  journal().clear();
  std::vector<std::string> order;
  view.Hide(0.3f, [&](UIView&) { order.push_back("complete"); });
  EXPECT_THAT(order, ElementsAre("complete"));
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  EXPECT_FALSE(view.alive);
  // Hide and Show toggle the node without touching the stack.
  EXPECT_TRUE(canvas().HasSubview(view));
}

TEST_F(ViewTest, HideRunsTheCompletionBeforeDidHide) {
  ProbeView& view = Open("A");
  journal().clear();
  view.Hide([this](UIView& v) { ProbeView::Note(runtime(), v.Name() + ".complete"); });
  EXPECT_THAT(journal(), ElementsAre("A.complete", "A.didHide alive"));
  EXPECT_FALSE(view.alive);
  view.Show();
  EXPECT_TRUE(view.GetNode().ActiveSelf());
  EXPECT_TRUE(view.alive);
  EXPECT_TRUE(canvas().HasSubview(view));
}

TEST_F(ViewTest, ABaseTransitionLeavesTheViewAliveWithoutDidShowAndOnTheStack) {
  ProbeView* view = UIView::Create<ProbeView>(runtime());
  ASSERT_NE(view, nullptr);
  UITransition& transition = view->RegisterTransition<UITransition>();
  EXPECT_EQ(transition.mainView.Get(), view);
  EXPECT_EQ(view->Transition(), &transition);
  journal().clear();

  canvas().AddSubview(*view);
  EXPECT_TRUE(view->alive);
  EXPECT_THAT(journal(), ElementsAre("ProbeView.willAdd not-alive"));
  EXPECT_TRUE(rt.debugLines.size() > 0 && rt.debugLines.back() == "ha?");

  view->RemoveFromSuperview();
  Frames();
  EXPECT_FALSE(view->alive);
  EXPECT_THAT(journal(), ElementsAre("ProbeView.willAdd not-alive", "ProbeView.willRemove not-alive"));
  EXPECT_TRUE(canvas().HasSubview(*view));
}

// A transition that finishes at once, as a derived transition does once its animation ends.
class InstantTransition final : public UITransition {
 public:
  void Show(float duration, UITransitionDelegate complete) override {
    durations.push_back(duration);
    GetNode().SetActive(true);
    complete();
  }
  void Hide(float duration, UITransitionDelegate complete) override {
    durations.push_back(duration);
    complete();
  }
  std::vector<float> durations;
};

TEST_F(ViewTest, ATransitionThatCompletesRunsDidShowAndRemovesBeforeDidRemove) {
  ProbeView* view = UIView::Create<ProbeView>(runtime());
  ASSERT_NE(view, nullptr);
  auto& transition = view->RegisterTransition<InstantTransition>();
  view->SetName("T");
  canvas().AddSubview(*view);
  view->Show(0.2f);
  view->RemoveFromSuperview();
  EXPECT_THAT(transition.durations, ElementsAre(0.5f, 0.2f, 0.5f));
  EXPECT_THAT(journal(), ElementsAre("T.willAdd not-alive", "T.didShow not-alive", "T.didShow alive",
                                     "T.willRemove not-alive", "T.didRemove not-alive"));
  EXPECT_FALSE(canvas().HasSubview(*view));
  EXPECT_TRUE(view->GetNode().IsDestroying());
}

TEST_F(ViewTest, RemoveSubviewOfAStrangerLogsAndStillDestroys) {
  ProbeView& mine = Open("Mine");
  ProbeView* stranger = UIView::Create<ProbeView>(runtime());
  ASSERT_NE(stranger, nullptr);
  mine.RemoveSubview(*stranger);
  ASSERT_EQ(rt.errors.size(), 1u);
  EXPECT_THAT(rt.errors.front(), HasSubstr("队列中没有这个 subview !!"));
  EXPECT_TRUE(stranger->GetNode().IsDestroying());
  EXPECT_TRUE(canvas().HasSubview(mine));
}

TEST_F(ViewTest, EscapeRunsTheTopViewsEscapeHandlerOrClosesIt) {
  ProbeView& below = Open("Below");
  ProbeView& top = Open("Top");
  std::vector<UIView*> calledWith;
  Connection escape = top.didEscapeClickDelegate.Connect([&](UIView& v) { calledWith.push_back(&v); });
  canvas().Escape();
  EXPECT_EQ(calledWith, std::vector<UIView*>{&canvas()});
  EXPECT_TRUE(canvas().HasSubview(top));

  escape.Disconnect();
  canvas().Escape();
  EXPECT_FALSE(canvas().HasSubview(top));
  EXPECT_TRUE(canvas().HasSubview(below));
}

TEST_F(ViewTest, ReturnToRootClosesEverythingAboveTheFirstViewAndShowsIt) {
  ProbeView& root = Open("Root");
  ProbeView& second = Open("Second");
  ProbeView* nested = UIView::Create<ProbeView>(runtime());
  ASSERT_NE(nested, nullptr);
  second.AddSubview(*nested);
  Open("Third");
  root.Hide();
  canvas().ReturnToRoot();
  EXPECT_EQ(canvas().Subviews(), std::vector<UIView*>{&root});
  EXPECT_TRUE(root.GetNode().ActiveSelf());
  EXPECT_TRUE(second.GetNode().IsDestroying());
}

TEST_F(ViewTest, ReturnToRootStopsAtAViewWaitingForItsTransition) {
  Open("Root");
  ProbeView* stuck = UIView::Create<ProbeView>(runtime());
  ASSERT_NE(stuck, nullptr);
  stuck->RegisterTransition<UITransition>();
  canvas().AddSubview(*stuck);
  stuck->GetNode().SetActive(true);
  canvas().ReturnToRoot();
  EXPECT_EQ(canvas().SubviewCount(), 2u);
}

TEST_F(ViewTest, RemovingTheCanvasItselfOnlyLogs) {
  Open("Only");
  canvas().GetLastActiveView()->GetNode().SetActive(false);
  canvas().RemoveLastView();
  EXPECT_TRUE(canvas().GetNode().ActiveSelf());
  EXPECT_EQ(canvas().SubviewCount(), 1u);
  ASSERT_EQ(rt.errors.size(), 1u);
  EXPECT_THAT(rt.errors.front(), HasSubstr("has no superview"));
}

TEST_F(ViewTest, ViewsAlreadyUnderTheCanvasAreItsFirstSubviews) {
  AddTemplate("UIViews/Screen", R"({"name": "Screen", "components": [{"type": "ProbeView"}],
    "children": [{"name": "Inner", "components": [{"type": "ProbeView"}]}, {"name": "Plain"}]})");
  Node& root = scene().RootCanvas();
  Node* screen = runtime().Get<TemplateManager>().Instantiate("UIViews/Screen", &root);
  ASSERT_NE(screen, nullptr);
  UIView* screenView = screen->GetComponent<UIView>();
  ASSERT_EQ(screenView->SubviewCount(), 1u);
  EXPECT_EQ(screenView->Subviews().front()->Name(), "Inner");
  EXPECT_EQ(screenView->Subviews().front()->parent.Get(), screenView);
  EXPECT_EQ(canvas().Subviews(), std::vector<UIView*>{screenView});
  EXPECT_EQ(screenView->TemplatePath(), "UIViews/Screen");
}

TEST_F(ViewTest, CreateFailsCleanlyWithoutATemplateOrWithoutTheView) {
  templates().ClearCache();
  EXPECT_EQ(UIView::Create<OtherProbeView>(runtime()), nullptr);
  AddTemplate("UIViews/OtherProbeView", R"({"name": "OtherProbeView", "components": [{"type": "ProbeView"}]})");
  EXPECT_EQ(canvas().GotoView<OtherProbeView>(), nullptr);
  ASSERT_EQ(rt.errors.size(), 2u);
  EXPECT_THAT(rt.errors[1], HasSubstr("UIViews/OtherProbeView: the root node carries no OtherProbeView"));
  EXPECT_EQ(canvas().SubviewCount(), 0u);
}

TEST_F(ViewTest, SetOrderInLayerGivesTheViewItsOwnLayer) {
  ProbeView& view = Open("A");
  view.SetOrderInLayer(7);
  auto* layer = view.GetNode().GetComponent<Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->overrideSorting);
  EXPECT_EQ(layer->sortingOrder, 7);
  ASSERT_NE(view.GetNode().GetComponent<UIRaycaster>(), nullptr);
  EXPECT_EQ(view.GetNode().GetComponent<UIRaycaster>()->SortOrderPriority(), 7);
  view.SetOrderInLayer(3);
  EXPECT_EQ(view.GetNode().GetComponentsInChildren<Canvas>().size(), 1u);
  EXPECT_EQ(layer->sortingOrder, 3);
}

TEST_F(ViewTest, BackgroundColorIsTheColourOfTheViewsOwnImage) {
  ProbeView& view = Open("A");
  view.SetBackgroundColor({0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(view.GetNode().GetComponent<UIImage>()->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(view.BackgroundColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  view.SetName("Renamed");
  EXPECT_EQ(view.GetNode().Name(), "Renamed");
}

TEST_F(ViewTest, SetButtonEnableGreysAndRestores) {
  struct Case {
    const char* name;
    bool startRaycast;
    bool enable;
    bool disableRaycaster;
    bool buttonEnabled;
    ImageMaterial material;
    bool raycast;
  };
  const Case cases[] = {
      {"disable and let touches through", true, false, true, false, ImageMaterial::Grey, false},
      {"disable, still taking touches", true, false, false, false, ImageMaterial::Grey, true},
      {"enable, hit flag left as it was", false, true, false, true, ImageMaterial::None, false},
      {"enable and take touches again", false, true, true, true, ImageMaterial::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = scene().CreateNode("Btn", &scene().RootCanvas());
    auto& image = node.AddComponent<UIImage>();
    auto& button = node.AddComponent<Button>();
    image.raycastTarget = c.startRaycast;
    image.material = c.enable ? ImageMaterial::Grey : ImageMaterial::None;
    button.SetEnabled(!c.enable);
    UIView::SetButtonEnable(&node, c.enable, c.disableRaycaster);
    EXPECT_EQ(button.IsEnabled(), c.buttonEnabled);
    EXPECT_EQ(image.material, c.material);
    EXPECT_EQ(image.raycastTarget, c.raycast);
    node.Destroy();
  }
  UIView::SetButtonEnable(nullptr, false, true);
}

}  // namespace
}  // namespace glorvin::test
