/*
 * Checks the node tree: lookup by path, sibling order, reparenting, activity inherited from
 * ancestors, and destruction. A step of the runtime is the dividing line in the destruction tests:
 * checks before it see the tree as code within the frame would, checks after it see what the end
 * of the frame has deleted. Nodes are compared by address, so a lookup has to return the very node
 * that was created, not one with an equal name.
 */
#include "SceneFixture.h"

namespace glorvin::test {
namespace {

// Lists the children in sibling order, so one comparison covers both who is there and in what
// order.
std::vector<std::string> Names(const Node& parent) {
  std::vector<std::string> out;
  for (const auto& c : parent.Children()) out.push_back(c->Name());
  return out;
}

using NodeTree = SceneTest;

TEST_F(NodeTree, FindsByPathAndByName) {
  Node& a = scene.CreateNode("A");
  Node& b = a.CreateChild("B");
  Node& c = b.CreateChild("C");
  a.CreateChild("B");  // a second "B": paths take the first
  Node& deep = c.CreateChild("Deep");

  EXPECT_EQ(a.Find("B/C"), &c);
  EXPECT_EQ(a.Find("B/C/Deep"), &deep);
  // Starting at C, ".." goes up to B, "C" comes back down, "." stays, and "Deep" is the child.
  EXPECT_EQ(c.Find("../C/./Deep"), &deep);
  // An empty path means the node itself, not a failed lookup.
  EXPECT_EQ(a.Find(""), &a);
  EXPECT_EQ(a.Find("B/X"), nullptr);
  EXPECT_EQ(a.FindDescendant("Deep"), &deep);
  EXPECT_EQ(a.FindDescendant("Nope"), nullptr);
  // A scene path begins with the name of a root, while a path given to a node begins below that
  // node.
  EXPECT_EQ(scene.Find("A/B/C/Deep"), &deep);
  EXPECT_EQ(scene.Find("A"), &a);
  EXPECT_EQ(deep.Path(), "A/B/C/Deep");
}

TEST_F(NodeTree, SiblingOrderMoves) {
  Node& p = scene.CreateNode("P");
  for (const char* n : {"a", "b", "c", "d"}) p.CreateChild(n);
  Node& b = *p.Find("b");

  EXPECT_EQ(b.GetSiblingIndex(), 1);
  // The siblings behind b close up, so their order among themselves is kept.
  b.SetAsLastSibling();
  EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "c", "d", "b"}));
  b.SetSiblingIndex(0);
  EXPECT_EQ(Names(p), (std::vector<std::string>{"b", "a", "c", "d"}));
  b.SetSiblingIndex(99);  // clamped
  EXPECT_EQ(Names(p), (std::vector<std::string>{"a", "c", "d", "b"}));
  p.Find("d")->SetAsFirstSibling();
  EXPECT_EQ(Names(p), (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST_F(NodeTree, ReparentingMovesOwnershipAndActivity) {
  Node& a = scene.CreateNode("A");
  Node& b = scene.CreateNode("B");
  Node& child = a.CreateChild("child");
  b.SetActive(false);

  // The node itself moves, so `child` stays a valid reference.
  child.SetParent(&b);
  EXPECT_EQ(child.Parent(), &b);
  EXPECT_EQ(a.ChildCount(), 0u);
  EXPECT_EQ(b.Child(0), &child);
  // Its own flag is untouched; it is inactive only through its new parent.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  // A null parent turns the node into a root, placed after the existing ones, and frees it from
  // b's inactive state.
  child.SetParent(nullptr);
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_TRUE(child.ActiveInHierarchy());
  EXPECT_EQ(scene.Roots().back().get(), &child);
  EXPECT_TRUE(child.IsChildOf(nullptr) == false);
}

TEST_F(NodeTree, ActiveInHierarchyFollowsEveryAncestor) {
  struct Case {
    bool root, mid, leaf, expectMid, expectLeaf;
  };
  // A node is active when its own flag and those of all its ancestors are on. With true, false,
  // true, mid is off by itself and leaf is off because of mid.
  const Case cases[] = {
      {true, true, true, true, true},   {false, true, true, false, false},   {true, false, true, false, false},
      {true, true, false, true, false}, {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Roots of earlier passes stay in the scene under the same name; that does no harm, as nothing
    // here is looked up by name.
    Node& root = scene.CreateNode("r");
    Node& mid = root.CreateChild("m");
    Node& leaf = mid.CreateChild("l");
    root.SetActive(c.root);
    mid.SetActive(c.mid);
    leaf.SetActive(c.leaf);
    EXPECT_EQ(mid.ActiveInHierarchy(), c.expectMid) << c.root << c.mid << c.leaf;
    EXPECT_EQ(leaf.ActiveInHierarchy(), c.expectLeaf) << c.root << c.mid << c.leaf;
    // Turning everything back on restores the flags from any starting point.
    root.SetActive(true);
    mid.SetActive(true);
    leaf.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
  }
}

TEST_F(NodeTree, DestroyIsDeferredToTheEndOfTheFrame) {
  Node& parent = scene.CreateNode("parent");
  Node& doomed = parent.CreateChild("doomed");
  Node& grandchild = doomed.CreateChild("grandchild");
  Ref<Node> doomedRef(&doomed);
  Ref<Node> grandRef(&grandchild);
  // Expires with the node, which shows that the grandchild was really deleted and not just
  // detached.
  std::weak_ptr<const void> guard = grandchild.Guard();

  doomed.Destroy();
  // Still in the tree (a walk in progress keeps its pointers), but no longer active.
  EXPECT_EQ(parent.Find("doomed"), &doomed);
  EXPECT_FALSE(doomed.ActiveInHierarchy());
  EXPECT_FALSE(grandchild.ActiveInHierarchy());
  // Destroy leaves the node's own flag alone; the inactive state above comes from the pending
  // destruction.
  EXPECT_TRUE(doomed.ActiveSelf());
  EXPECT_TRUE(doomedRef.Alive());

  rt.Step();
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_FALSE(doomedRef.Alive());
  EXPECT_EQ(doomedRef.Get(), nullptr);
  EXPECT_EQ(grandRef.Get(), nullptr);
  EXPECT_TRUE(guard.expired());
}

TEST_F(NodeTree, ChildTakenOutOfADestroyedNodeSurvives) {
  Node& doomed = scene.CreateNode("doomed");
  Node& saved = doomed.CreateChild("saved");
  Node& keeper = scene.CreateNode("keeper");
  doomed.Destroy();
  EXPECT_FALSE(saved.ActiveInHierarchy());
  // Leaving the doomed subtree before the end of the frame is enough: the child is active again at
  // once and is not deleted with its old parent.
  saved.SetParent(&keeper);
  EXPECT_TRUE(saved.ActiveInHierarchy());
  rt.Step();
  EXPECT_EQ(keeper.Find("saved"), &saved);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
}

TEST_F(NodeTree, DestroyHooksRunChildrenFirstAndMayDestroyMore) {
  Node& a = scene.CreateNode("a");
  Node& b = a.CreateChild("b");
  Node& other = scene.CreateNode("other");
  auto& ra = a.AddComponent<Recorder>(journal, "a");
  b.AddComponent<Recorder>(journal, "b");
  other.AddComponent<Recorder>(journal, "other");
  // A hook that destroys another node: handled in the same end of frame.
  ra.onDestroy = [&] { other.Destroy(); };
  // Drops what adding the components has written, so that only the destruction is compared.
  journal.clear();

  a.Destroy();
  // Disabling happens inside Destroy, parent first. OnDestroy waits for the end of the frame and
  // runs child first.
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable"}));
  journal.clear();
  rt.Step();
  // "other" still lives this frame (its first Start and Update), then goes in the same end of frame.
  EXPECT_EQ(journal, (Journal{"other.Start", "other.Update", "b.OnDestroy", "a.OnDestroy", "other.OnDisable",
                              "other.OnDestroy"}));
  EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(NodeTree, UnloadKeepsPersistentRoots) {
  Node& keep = scene.CreateNode("keep");
  scene.CreateNode("drop");
  scene.MarkPersistent(keep);
  scene.Unload();
  // The step completes the unload; the roots are counted only after it.
  rt.Step();
  ASSERT_EQ(scene.Roots().size(), 1u);
  EXPECT_EQ(scene.Roots()[0]->Name(), "keep");
}

TEST_F(NodeTree, RootCanvasIsMadeOnceWithItsScaler) {
  Node& canvas = scene.RootCanvas();
  EXPECT_EQ(&scene.RootCanvas(), &canvas);
  EXPECT_EQ(canvas.Name(), "Canvas");
  // 1080 x 1920 screen, reference 1080 x 1920: one unit per pixel, centred.
  ExpectNear(canvas.Size(), {1080, 1920});
  const Vec3 p = canvas.WorldPosition();
  // The world position is the middle of the canvas: 1080 / 2 and 1920 / 2.
  ExpectNear({p.x, p.y}, {540, 960});
}

TEST_F(NodeTree, ComponentsAreFoundUpAndDown) {
  struct Tag : Component {};
  struct Other : Component {};
  Node& a = scene.CreateNode("a");
  Node& b = a.CreateChild("b");
  Node& c = b.CreateChild("c");
  Node& hidden = b.CreateChild("hidden");
  auto& ta = a.AddComponent<Tag>();
  auto& tc = c.AddComponent<Tag>();
  auto& th = hidden.AddComponent<Tag>();
  hidden.SetActive(false);

  // The search upwards starts at the node itself, so c finds its own tag before a's.
  EXPECT_EQ(c.GetComponentInParent<Tag>(), &tc);
  EXPECT_EQ(b.GetComponentInParent<Tag>(), &ta);
  EXPECT_EQ(c.GetComponentInParent<Other>(), nullptr);
  EXPECT_EQ(a.GetComponentsInChildren<Tag>(), (std::vector<Tag*>{&ta, &tc}));
  // Passing true includes inactive nodes; by default the hidden one is skipped.
  EXPECT_EQ(a.GetComponentsInChildren<Tag>(true), (std::vector<Tag*>{&ta, &tc, &th}));

  // A removed component is gone for lookups at once and deleted at the end of the frame.
  c.RemoveComponent(tc);
  EXPECT_EQ(c.GetComponent<Tag>(), nullptr);
  // The component is still held here, though GetComponent no longer finds it, until the step
  // deletes it.
  EXPECT_EQ(c.Components().size(), 1u);
  rt.Step();
  EXPECT_TRUE(c.Components().empty());
}

}  // namespace
}  // namespace glorvin::test
