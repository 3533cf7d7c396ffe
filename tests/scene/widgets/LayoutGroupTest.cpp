/*
 * Checks where the vertical, horizontal and grid layout groups put their children, and how a
 * fitter and wrapped text follow from that. Each test builds a parent under the root, adds items
 * that have a size but no position, runs a layout pass through scene.UpdateLayout() or a frame,
 * and compares the result with numbers worked out by hand. The container's lower-left corner is
 * the origin and y points up, so a stack that starts at the top has its first item at the largest
 * y.
 */
#include "scene/FixedFontMetrics.h"
#include "scene/SceneFixture.h"
#include "scene/Text.h"
#include "scene/widgets/ContentSizeFitter.h"
#include "scene/widgets/GridLayoutGroup.h"
#include "scene/widgets/HorizontalLayoutGroup.h"
#include "scene/widgets/LayoutElement.h"
#include "scene/widgets/VerticalLayoutGroup.h"

namespace glorvin::test {
namespace {

class LayoutGroups : public SceneTest {
 protected:
  // A 400 x 600 container with its lower-left corner at the origin.
  Node& Container() {
    Node& c = Root().CreateChild("container");
    c.SetAnchors({0, 0}, {0, 0});
    c.SetPivot({0, 0});
    c.SetSizeDelta({400, 600});
    return c;
  }
  Node& Item(Node& parent, Vec2 size) {
    // The name comes from the current child count, so siblings get item0, item1 and so on.
    Node& n = parent.CreateChild("item" + std::to_string(parent.ChildCount()));
    n.SetSizeDelta(size);
    return n;
  }
  // The child's rect in the container's space: (left, bottom, width, height).
  static Rect Placed(const Node& child) {
    // Corner 0 is the lower left and corner 2 the upper right. World corners can stand for
    // container space because the container starts at the origin.
    Vec2 c[4];
    child.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  static void ExpectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3);
    EXPECT_NEAR(r.y, expected.y, 1e-3);
    EXPECT_NEAR(r.width, expected.width, 1e-3);
    EXPECT_NEAR(r.height, expected.height, 1e-3);
  }
};

TEST_F(LayoutGroups, VerticalStacksTopDownWithPaddingSpacingAndAlignment) {
  // Upper left: the stack starts at 600 - 30 = 570, so the first item's bottom is 520 and the
  // second's is 520 - 5 - 70 = 445. Centred: the inner width is 370 and its middle 10 + 185 = 195,
  // so the left edges are 145 and 95. Middle: the 125 high stack leaves 405 of the inner 530, and
  // half of that above the bottom padding gives 242.5.
  struct Case {
    const char* name;
    TextAnchor alignment;
    bool controlWidth, expandWidth;
    Rect first, second;
  };
  // Padding 10 left, 20 right, 30 top, 40 bottom; spacing 5; items 100 x 50 and 200 x 70.
  const Case cases[] = {
      {"upper left", TextAnchor::UpperLeft, false, false, {10, 520, 100, 50}, {10, 445, 200, 70}},
      {"upper centre", TextAnchor::UpperCenter, false, false, {145, 520, 100, 50}, {95, 445, 200, 70}},
      {"lower right", TextAnchor::LowerRight, false, false, {280, 115, 100, 50}, {180, 40, 200, 70}},
      {"middle left", TextAnchor::MiddleLeft, false, false, {10, 317.5f, 100, 50}, {10, 242.5f, 200, 70}},
      {"width controlled and expanded", TextAnchor::UpperLeft, true, true, {10, 520, 370, 50}, {10, 445, 370, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& box = Container();
    auto& group = box.AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childAlignment = c.alignment;
    group.childControlWidth = c.controlWidth;
    group.childForceExpandWidth = c.expandWidth;
    Node& a = Item(box, {100, 50});
    Node& b = Item(box, {200, 70});
    scene.UpdateLayout();
    ExpectRect(Placed(a), c.first);
    ExpectRect(Placed(b), c.second);
    // Axis 1 is the vertical one. The sum is 195 in every case, since neither the alignment nor
    // the container's own height enters into it.
    EXPECT_NEAR(group.PreferredSize(1), 30 + 50 + 5 + 70 + 40, 1e-3);
    box.Destroy();
    rt.Step();
  }
}

TEST_F(LayoutGroups, HorizontalSharesSpareRoomAmongExpandingChildren) {
  Node& box = Container();
  auto& group = box.AddComponent<HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childControlWidth = true;
  group.childForceExpandWidth = true;
  group.childControlHeight = true;
  group.childForceExpandHeight = true;
  Node& a = Item(box, {0, 0});
  Node& b = Item(box, {0, 0});
  b.AddComponent<LayoutElement>().preferredWidth = 90;
  // The ignored child has to add neither its width nor a second gap of 10; otherwise less than 390
  // would be left to share.
  Node& skipped = Item(box, {33, 33});
  skipped.AddComponent<LayoutElement>().ignoreLayout = true;
  scene.UpdateLayout();
  // 400 - 10 spacing = 390: b asks 90, the 300 spare is split evenly.
  ExpectRect(Placed(a), {0, 0, 150, 600});
  // b gets its 90 plus half the spare, 240, and starts after a's 150 and the gap, at 160.
  ExpectRect(Placed(b), {160, 0, 240, 600});
  ExpectNear(skipped.SizeDelta(), {33, 33});
}

TEST_F(LayoutGroups, GridFillsRowsFromTheStartCorner) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // The first cell shows the start corner and the fourth the direction of filling. Three columns
    // take 320 of the 400, a fourth would need 430. From the upper right the first cell is at x
    // 110, not 300, as the 210 wide block of two columns stays at the left. From the lower left,
    // five items make three rows, 190 high, so the bottom row is at 600 - 190 = 410.
    Vec2 first, fourth;  // lower-left corners
  };
  // Cells 100 x 50, spacing 10 x 20, 400 wide: three columns fit when flexible.
  const Case cases[] = {
      {"flexible",
       GridLayoutGroup::Constraint::Flexible,
       0,
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       {0, 550},
       {0, 480}},
      {"two columns",
       GridLayoutGroup::Constraint::FixedColumnCount,
       2,
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       {0, 550},
       {110, 480}},
      {"two rows, filled down first",
       GridLayoutGroup::Constraint::FixedRowCount,
       2,
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Vertical,
       {0, 550},
       {110, 480}},
      {"from the upper right",
       GridLayoutGroup::Constraint::FixedColumnCount,
       2,
       GridLayoutGroup::Corner::UpperRight,
       GridLayoutGroup::Axis::Horizontal,
       {110, 550},
       {0, 480}},
      {"from the lower left",
       GridLayoutGroup::Constraint::FixedColumnCount,
       2,
       GridLayoutGroup::Corner::LowerLeft,
       GridLayoutGroup::Axis::Horizontal,
       {0, 410},
       {110, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& box = Container();
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    std::vector<Node*> items;
    // The items' own size of 1 x 1 shows that the 100 x 50 checked below comes from cellSize.
    for (int i = 0; i < 5; ++i) items.push_back(&Item(box, {1, 1}));
    scene.UpdateLayout();
    ExpectRect(Placed(*items[0]), {c.first.x, c.first.y, 100, 50});
    ExpectRect(Placed(*items[3]), {c.fourth.x, c.fourth.y, 100, 50});
    box.Destroy();
    rt.Step();
  }
}

TEST_F(LayoutGroups, FitterGrowsAListWithItsItems) {
  Node& list = Root().CreateChild("list");
  list.SetAnchors({0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  // The height starts at 0, so what is measured below comes from the fitter. The pivot at the top
  // keeps the upper edge in place while the list grows downwards, from 150 to 200 with the fourth
  // item.
  list.SetSizeDelta({0, 0});
  auto& group = list.AddComponent<VerticalLayoutGroup>();
  group.spacing = 10;
  group.padding = {0, 0, 5, 5};
  list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Item(list, {100, 40});
  scene.UpdateLayout();
  EXPECT_NEAR(list.Size().y, 5 + 3 * 40 + 2 * 10 + 5, 1e-3);
  Item(list, {100, 40});
  rt.Step();  // the frame's layout pass picks the new item up
  EXPECT_NEAR(list.Size().y, 5 + 4 * 40 + 3 * 10 + 5, 1e-3);
}

TEST_F(LayoutGroups, WrappedTextHeightFollowsTheWidthTheGroupGave) {
  FixedFontMetrics fonts;
  scene.SetFontMetrics(&fonts);
  Node& box = Container();
  auto& group = box.AddComponent<VerticalLayoutGroup>();
  group.childControlWidth = true;
  group.childForceExpandWidth = true;
  group.childControlHeight = true;
  // The width has to be settled before the height: wrapped at the initial width of 10, the text
  // would need more than two lines. At 40 per character "aaaa bbbb" takes 360 of the 400, and
  // "cccc" goes to the second line.
  Node& label = Item(box, {10, 10});
  auto& text = label.AddComponent<Text>();
  text.fontSize = 40;
  text.text = "aaaa bbbb cccc";  // 560 wide on one line; 400 takes two words per line
  scene.UpdateLayout();
  EXPECT_NEAR(label.Size().x, 400, 1e-3);
  EXPECT_NEAR(label.Size().y, 2 * 48, 1e-3);
  // The scene was given the address of a local, so it has to let go of it before the test returns.
  scene.SetFontMetrics(nullptr);
}

}  // namespace
}  // namespace glorvin::test
