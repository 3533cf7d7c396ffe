/*
 * Checks which graphic a screen point hits when boxes overlap, belong to canvases with different
 * sorting orders, are turned, scaled or masked, or are set to let hits through. TopAt names the
 * topmost hit, or gives "-" when there is none. The raycast reads the tree as it stands, so a
 * change counts at once; the runtime is stepped only to remove the boxes of one case before the
 * next is built.
 */
#include "InputFixture.h"
#include "scene/CanvasGroup.h"
#include "scene/RectMask.h"
#include "scene/Text.h"

namespace glorvin::test {
namespace {

using Raycast = InputTest;

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
  // Back spans 300 to 700 across, front 400 to 800 and child 300 to 400, so child and front only
  // meet at an edge.
  Node& back = Box("back", {500, 500}, {400, 400});
  Box("front", {600, 500}, {400, 400});
  Box("child", {350, 500}, {100, 100}, &back);
  EXPECT_EQ(TopAt({700, 500}), "front");
  EXPECT_EQ(TopAt({500, 500}), "front");  // overlap: the later sibling
  EXPECT_EQ(TopAt({350, 500}), "child");  // over its parent, left of "front"
  EXPECT_EQ(TopAt({320, 500}), "child");
  EXPECT_EQ(TopAt({100, 100}), "-");
  // The list runs from the top down: front comes first, then back. The child does not reach this
  // point.
  auto all = events.RaycastAll({500, 500});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].node->Name(), "back");
}

TEST_F(Raycast, SortingOrderOfLayersBeatsTreeOrder) {
  struct Case {
    const char* name;
    int lowerOrder;  // of a nested canvas in the first box
    bool override;
    int secondRootOrder;
    const char* top;
  };
  // Equal orders fall back to tree order, where the later root wins. Without override the nested 5
  // is ignored and the boxes tie. In the last case -3 is below -1, so the second box wins; had the
  // nested order been ignored, the first would be on top.
  const Case cases[] = {
      {"tree order", 0, false, 0, "second"},
      {"second root canvas lower", 0, false, -1, "first"},
      {"nested override above", 5, true, 0, "first"},
      {"nested order ignored without override", 5, false, 0, "second"},
      {"nested override below", -3, true, -1, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& first = Box("first", {540, 960}, {300, 300});
    auto& nested = first.AddComponent<Canvas>();
    nested.overrideSorting = c.override;
    nested.sortingOrder = c.lowerOrder;
    Node& root2 = scene.CreateNode("Overlay");
    root2.AddComponent<Canvas>().sortingOrder = c.secondRootOrder;
    // The second box gets no position of its own, so its canvas has to be laid out over the screen
    // first for the box to sit at the centre.
    scene.UpdateLayout();
    Node& second = root2.CreateChild("second");
    second.AddComponent<UIImage>();
    second.SetSizeDelta({300, 300});
    EXPECT_EQ(TopAt({540, 960}), c.top);
    first.Destroy();
    root2.Destroy();
    rt.Step();
  }
}

TEST_F(Raycast, WhatLetsHitsThrough) {
  struct Case {
    const char* name;
    void (*change)(Node& top);
    const char* hit;
  };
  // Being invisible does not stop a hit: zero alpha on the colour or on a group still blocks.
  // Being switched off, opted out or without area does.
  const Case cases[] = {
      {"plain", [](Node&) {}, "top"},
      {"raycastTarget off", [](Node& n) { n.GetComponent<UIImage>()->raycastTarget = false; }, "bottom"},
      {"inactive", [](Node& n) { n.SetActive(false); }, "bottom"},
      {"graphic disabled", [](Node& n) { n.GetComponent<UIImage>()->SetEnabled(false); }, "bottom"},
      {"canvas group lets through", [](Node& n) { n.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "bottom"},
      {"transparent still hit", [](Node& n) { n.GetComponent<UIImage>()->color.a = 0; }, "top"},
      {"faded group still hit", [](Node& n) { n.AddComponent<CanvasGroup>().alpha = 0; }, "top"},
      {"scaled to nothing",
       [](Node& n) {
         n.SetLocalScale({0, 0, 1});
       },
       "bottom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& bottom = Box("bottom", {540, 960}, {500, 500});
    Node& holder = Box("holder", {540, 960}, {10, 10});
    // Otherwise the holder would take the hits that top lets through, and bottom would never be
    // reached.
    holder.GetComponent<UIImage>()->raycastTarget = false;
    Node& top = Box("top", {540, 960}, {200, 200}, &holder);
    c.change(top);
    EXPECT_EQ(TopAt({540, 960}), c.hit);
    bottom.Destroy();
    holder.Destroy();
    rt.Step();
  }
  // A group high up lets hits through its whole subtree, unless a lower group ignores it.
  Node& bottom = Box("bottom", {540, 960}, {500, 500});
  Node& group = canvas.CreateChild("group");
  group.AddComponent<CanvasGroup>().blocksRaycasts = false;
  Node& mid = group.CreateChild("mid");
  Box("deep", {540, 960}, {100, 100}, &mid);
  EXPECT_EQ(TopAt({540, 960}), "bottom");
  // With ignoreParentGroups the search for a blocking group stops here, so the setting of the
  // group above no longer reaches "deep".
  auto& own = mid.AddComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  EXPECT_EQ(TopAt({540, 960}), "deep");
  (void)bottom;
}

TEST_F(Raycast, RotationScaleAndMasksCount) {
  // A 400 x 40 bar turned 90 degrees: tall and thin on screen.
  Node& bar = Box("bar", {540, 960}, {400, 40});
  // The bar now covers 520 to 560 across and 760 to 1160 upwards. The point at 700 was on it
  // before the turn.
  bar.SetLocalRotation(90);
  EXPECT_EQ(TopAt({540, 1140}), "bar");
  EXPECT_EQ(TopAt({700, 960}), "-");
  bar.SetLocalRotation(45);
  // This point is about 141 along the bar, within its half length of 200. The next one is as far
  // across it, where the half thickness is 20.
  EXPECT_EQ(TopAt({540 + 100, 960 + 100}), "bar");  // along the diagonal
  EXPECT_EQ(TopAt({540 + 100, 960 - 100}), "-");    // inside the unrotated box's reach, off the bar
  bar.SetLocalRotation(0);
  // Half the width becomes 400 and half the height 10, so 390 sideways is a hit and 15 upwards is
  // a miss.
  bar.SetLocalScale({2, 0.5f, 1});
  EXPECT_EQ(TopAt({540 + 390, 960}), "bar");
  EXPECT_EQ(TopAt({540, 960 + 15}), "-");

  // A mask clips hits of what lies below it in the tree, not of itself.
  Node& window = Box("window", {300, 300}, {200, 200});
  window.AddComponent<RectMask>();
  Box("inside", {300, 300}, {100, 100}, &window);
  // Reaches from 370 to 470 upwards, but the window ends at 400, which leaves a strip of 30 to
  // hit.
  Box("spilling", {300, 420}, {100, 100}, &window);
  EXPECT_EQ(TopAt({300, 380}), "spilling");  // inside the window's rect
  EXPECT_EQ(TopAt({300, 450}), "-");         // outside: clipped away
  EXPECT_EQ(TopAt({300, 300}), "inside");
}

TEST_F(Raycast, TextsAreHitOverTheirRect) {
  Node& label = canvas.CreateChild("label");
  label.AddComponent<Text>().text = "x";
  label.SetSizeDelta({300, 60});
  label.SetWorldPosition({540, 960, 0});
  // Close to the corner of the rect, which spans 390 to 690 and 930 to 990, and far from the
  // single letter in it.
  EXPECT_EQ(TopAt({680, 985}), "label");
  label.GetComponent<Text>()->raycastTarget = false;
  EXPECT_EQ(TopAt({680, 985}), "-");
}

}  // namespace
}  // namespace glorvin::test
