// The slide-in panel, the bounce-in pop-up, the drawing-layer helper, the template list of
// InstantiateTools and the binding of a view's fields to its nodes.

#include <gmock/gmock.h>

#include "ViewFixture.h"
#include "scene/Canvas.h"
#include "scene/CanvasGroup.h"
#include "scene/SpriteRenderer.h"
#include "scene/Text.h"
#include "ui/BasePanel.h"
#include "ui/EscapeManager.h"
#include "ui/InstantiateTools.h"
#include "ui/TemplateManager.h"
#include "ui/UIBounceView.h"

namespace glorvin::test {
namespace {

using ::testing::HasSubstr;

class PanelTest : public ViewTest {
 protected:
  PanelTest() {
    AddTemplate("UIViews/HistoryPanel", R"({"name": "HistoryPanel", "active": false,
      "components": [{"type": "Image"}, {"type": "BasePanel", "backObj": "Back"}],
      "children": [{"name": "Back", "rect": {"pos": [0, 300], "size": [100, 100]}, "components": [{"type": "Image"}]}]})");
  }

  BasePanel& MakePanel() {
    Node* node = runtime().Get<TemplateManager>().Instantiate("UIViews/HistoryPanel", &scene().RootCanvas());
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<BasePanel>();
  }
  static float Y(const BasePanel& p) { return p.GetNode().AnchoredPosition().y; }
  static float Alpha(BasePanel& p) { return p.GetNode().GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(PanelTest, ShowSlidesUpAndFadesInAndTakesTheBackKey) {
  BasePanel& panel = MakePanel();
  panel.Show();
  EXPECT_TRUE(panel.GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(Y(panel), -100);
  EXPECT_FLOAT_EQ(Alpha(panel), 0);
  EXPECT_EQ(EscapeManager::Instance().actions.size(), 1u);
  rt.Run(0.15);
  EXPECT_GT(Y(panel), -100);
  EXPECT_LT(Y(panel), 0);
  EXPECT_GT(Alpha(panel), 0);
  rt.Run(0.2);
  EXPECT_FLOAT_EQ(Y(panel), 0);
  EXPECT_FLOAT_EQ(Alpha(panel), 1);
}

TEST_F(PanelTest, TheBackKeyHidesItAndHideDeactivatesAtTheEnd) {
  BasePanel& panel = MakePanel();
  panel.Show();
  rt.Run(0.4);
  BackKey();
  EXPECT_TRUE(EscapeManager::Instance().actions.empty());
  EXPECT_TRUE(panel.GetNode().ActiveSelf());
  rt.Run(0.1);
  EXPECT_LT(Y(panel), 0);
  EXPECT_LT(Alpha(panel), 1);
  rt.Run(0.3);
  EXPECT_FALSE(panel.GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(Y(panel), -100);
  EXPECT_FLOAT_EQ(Alpha(panel), 0);
}

TEST_F(PanelTest, ClickingTheBackObjectHides) {
  BasePanel& panel = MakePanel();
  panel.Show();
  rt.Run(0.4);
  Node* back = panel.backObj.Get();
  ASSERT_NE(back, nullptr);
  Tap(*back);
  rt.Run(0.4);
  EXPECT_FALSE(panel.GetNode().ActiveSelf());
  EXPECT_TRUE(EscapeManager::Instance().actions.empty());
}

TEST_F(PanelTest, AShowDuringTheHideStaysShown) {
  BasePanel& panel = MakePanel();
  panel.Show();
  rt.Run(0.4);
  panel.Hide();
  rt.Run(0.1);
  panel.Show();
  rt.Run(0.5);
  EXPECT_TRUE(panel.GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(Y(panel), 0);
  EXPECT_FLOAT_EQ(Alpha(panel), 1);
}

TEST_F(PanelTest, ABounceViewBouncesItsPanelInOnEveryShow) {
  runtime().Get<ComponentRegistry>();
  AddTemplate("UIViews/UIBounceView", R"({"name": "UIBounceView", "components": [{"type": "UIBounceView"}],
    "children": [{"name": "Panel", "rect": {"size": [600, 600]}}]})");
  UIBounceView* view = canvas().GotoView<UIBounceView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->panel, nullptr);
  EXPECT_FLOAT_EQ(view->panel->LocalScale().x, 0.7f);
  std::vector<float> scales;
  for (int i = 0; i < 15; ++i) {
    Frames();
    scales.push_back(view->panel->LocalScale().x);
  }
  // OutBounce overshoots nothing: it rises to 1, dips and rises again.
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(scales.begin(), scales.begin() + 5));
  EXPECT_FALSE(std::is_sorted(scales.begin(), scales.end()));
  EXPECT_LE(*std::max_element(scales.begin(), scales.end()), 1.0f);
  view->Hide();
  view->Show();
  EXPECT_FLOAT_EQ(view->panel->LocalScale().x, 0.7f);
}

TEST_F(PanelTest, UIDepthSortsTheUiLayerOrTheSpriteRenderersBeforeTheFirstFrame) {
  AddTemplate("UIViews/DepthUi", R"({"name": "DepthUi", "components": [{"type": "UIDepth", "order": 12}]})");
  AddTemplate("UIViews/DepthSprites", R"({"name": "DepthSprites",
    "components": [{"type": "UIDepth", "order": 5, "isUI": false}, {"type": "SpriteRenderer"}],
    "children": [{"name": "Child", "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]}]})");
  Node* ui = runtime().Get<TemplateManager>().Instantiate("UIViews/DepthUi", &scene().RootCanvas());
  Node* sprites = runtime().Get<TemplateManager>().Instantiate("UIViews/DepthSprites");
  ASSERT_TRUE(ui && sprites);
  EXPECT_EQ(ui->GetComponent<Canvas>(), nullptr);
  Frames();
  auto* layer = ui->GetComponent<Canvas>();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->overrideSorting);
  EXPECT_EQ(layer->sortingOrder, 12);
  for (auto* r : sprites->GetComponentsInChildren<SpriteRenderer>()) EXPECT_EQ(r->sortingOrder, 5);
  EXPECT_EQ(sprites->GetComponent<Canvas>(), nullptr);
}

TEST_F(PanelTest, InstantiateToolsKeepsTheWorldPositionUnderTheNewParent) {
  AddTemplate("UIViews/Tools", R"({"name": "Tools", "components": [{"type": "InstantiateTools",
    "templates": ["UIViews/Coin", "UIViews/Plain"]}]})");
  AddTemplate("UIViews/Coin", R"({"name": "Coin", "rect": {"pos": [40, 30], "size": [10, 10]}})");
  EXPECT_EQ(InstantiateTools::ins(), nullptr);
  ASSERT_NE(runtime().Get<TemplateManager>().Instantiate("UIViews/Tools", &scene().RootCanvas()), nullptr);
  InstantiateTools* tools = InstantiateTools::ins();
  ASSERT_NE(tools, nullptr);
  ASSERT_EQ(tools->templates.size(), 2u);
  Node& parent = scene().CreateNode("Holder", &scene().RootCanvas());
  parent.SetAnchoredPosition({200, 100});
  Node* coin = tools->Instantiate(tools->templates[0], &parent);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Parent(), &parent);
  // Built as a root at (40, 30) on the screen, it stays there under the moved parent.
  EXPECT_NEAR(coin->WorldPosition().x, 40, 1e-3);
  EXPECT_NEAR(coin->WorldPosition().y, 30, 1e-3);
  EXPECT_NEAR(coin->AnchoredPosition().x, 40 - parent.WorldPosition().x, 1e-3);
  EXPECT_EQ(tools->Instantiate("UIViews/Missing", &parent), nullptr);
  EXPECT_EQ(rt.errors.size(), 1u);
}

// A view whose template lacks one of the nodes it binds.
class LabelView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "LabelView";
  Text* title = nullptr;
  Text* missing = nullptr;
  Text* wrongKind = nullptr;

 protected:
  void BindFields() override {
    title = Bind<Text>("Title");
    missing = Bind<Text>("Subtitle");
    wrongKind = Bind<Text>("Frame");
  }
  void OnCreate() override {
    UIView::OnCreate();
    SetText(title, "ready");
    SetText(missing, "nowhere");
  }
};

TEST_F(PanelTest, AMissingNodeIsAnErrorNamingTheTemplateAndTheViewGoesOn) {
  runtime().Get<ComponentRegistry>().Register<LabelView>(LabelView::TYPE_NAME);
  AddTemplate("UIViews/LabelView", R"({"name": "LabelView", "components": [{"type": "LabelView"}],
    "children": [{"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Text"}]}]},
                 {"name": "Frame", "components": [{"type": "Image"}]}]})");
  LabelView* view = canvas().GotoView<LabelView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->title, nullptr);
  EXPECT_EQ(view->title->text, "ready");
  EXPECT_EQ(view->missing, nullptr);
  EXPECT_EQ(view->wrongKind, nullptr);
  ASSERT_EQ(rt.errors.size(), 2u);
  EXPECT_THAT(rt.errors[0], HasSubstr("UIViews/LabelView"));
  EXPECT_THAT(rt.errors[0], HasSubstr("\"Subtitle\""));
  EXPECT_THAT(rt.errors[1], HasSubstr("\"Frame\" has no Text"));
  view->RemoveFromSuperview();
  Frames();
}

}  // namespace
}  // namespace glorvin::test
