/*
 * Checks when component hooks run and in what order, and when links to components and nodes go
 * dead. Recorder components append "name.Hook" lines to the journal shared by a test, and
 * rt.Step() runs one frame, so comparing the journal checks which hooks ran as well as their
 * order. Tests clear the journal to leave setup lines out of the next comparison. The last test
 * uses its own runtime and Watcher instead, because it looks at destructors rather than hooks.
 */
#include <stdexcept>

#include "SceneFixture.h"
#include "base/Ref.h"

namespace glorvin::test {
namespace {

using ComponentHooks = SceneTest;

TEST_F(ComponentHooks, LifeOfAComponentInOrder) {
  Node& n = scene.CreateNode("n");
  auto& r = n.AddComponent<Recorder>(journal, "r");
  // No frame has run yet: Awake and OnEnable happen inside AddComponent, while Start waits for the
  // first Step.
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));

  rt.Step();
  rt.Step();
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
  journal.clear();

  r.SetEnabled(false);
  rt.Step();  // no Update while disabled
  r.SetEnabled(true);
  rt.Step();  // Start does not run twice
  n.Destroy();
  rt.Step();
  EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable", "r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ComponentHooks, InactiveNodeWakesOnlyWhenActivated) {
  Node& parent = scene.CreateNode("parent");
  // The child is inactive through its parent, so adding a component to it runs no hook.
  // Reactivating the parent wakes it at once, without waiting for a Step.
  parent.SetActive(false);
  Node& n = parent.CreateChild("n");
  n.AddComponent<Recorder>(journal, "r");
  rt.Step();
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
  rt.Step();
  EXPECT_EQ(journal.back(), "r.Update");

  // Never woken, never destroyed: a node that never ran gets no OnDestroy.
  Node& sleeper = scene.CreateNode("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Recorder>(journal, "s");
  journal.clear();
  sleeper.Destroy();
  rt.Step();
  // `rfind("s.", 0)` returns 0 exactly when the line begins with "s.". The journal cannot be
  // expected empty, since "r" is still active and records its Update in this Step.
  for (const auto& line : journal) EXPECT_NE(line.rfind("s.", 0), 0u) << line;
}

TEST_F(ComponentHooks, ActivationWakesParentsBeforeChildren) {
  Node& a = scene.CreateNode("a");
  a.SetActive(false);
  Node& b = a.CreateChild("b");
  Node& c = b.CreateChild("c");
  a.AddComponent<Recorder>(journal, "a");
  b.AddComponent<Recorder>(journal, "b1");
  b.AddComponent<Recorder>(journal, "b2");
  c.AddComponent<Recorder>(journal, "c");
  // The walk goes down the tree and finishes a component's Awake and OnEnable before moving to the
  // next, so a child's Awake can rely on its parent's components being enabled.
  a.SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b1.Awake", "b1.OnEnable", "b2.Awake", "b2.OnEnable", "c.Awake",
                              "c.OnEnable"}));
}

TEST_F(ComponentHooks, StartsComeBeforeUpdatesAndLateComersWaitAFrame) {
  Node& n = scene.CreateNode("n");
  auto& first = n.AddComponent<Recorder>(journal, "first");
  n.AddComponent<Recorder>(journal, "second");
  bool added = false;
  first.onUpdate = [&] {
    // The hook runs again in the second Step; without this flag it would add another component
    // there and spoil the expected journal.
    if (added) return;
    added = true;
    n.AddComponent<Recorder>(journal, "late");
  };
  journal.clear();
  rt.Step();
  // The late component wakes in the middle of the update pass, right after "first", but its Start
  // and first Update wait for the next frame, where Start again precedes the updates.
  EXPECT_EQ(journal,
            (Journal{"first.Start", "second.Start", "first.Update", "late.Awake", "late.OnEnable", "second.Update"}));
  journal.clear();
  rt.Step();
  EXPECT_EQ(journal, (Journal{"late.Start", "first.Update", "second.Update", "late.Update"}));
}

TEST_F(ComponentHooks, DisabledBeforeItsFirstFrameDoesNotStart) {
  Node& n = scene.CreateNode("n");
  auto& r = n.AddComponent<Recorder>(journal, "r");
  r.SetEnabled(false);
  rt.Step();
  // Disabling postpones Start rather than cancelling it; the first frame after enabling runs it.
  EXPECT_FALSE(r.HasStarted());
  r.SetEnabled(true);
  rt.Step();
  EXPECT_TRUE(r.HasStarted());
}

TEST_F(ComponentHooks, AThrowingHookIsLoggedAndTheOthersGoOn) {
  Node& n = scene.CreateNode("bad");
  auto& bad = n.AddComponent<Recorder>(journal, "bad");
  n.AddComponent<Recorder>(journal, "good");
  bad.onUpdate = [] { throw std::runtime_error("boom"); };
  journal.clear();
  rt.Step();
  EXPECT_EQ(journal, (Journal{"bad.Start", "good.Start", "bad.Update", "good.Update"}));
  // ASSERT, because the next line indexes the first error and must not run on an empty list.
  ASSERT_EQ(rt.errors.size(), 1u);
  EXPECT_NE(rt.errors[0].find("Update failed on bad: boom"), std::string::npos);
}

TEST_F(ComponentHooks, DestroyingDuringUpdateWaitsForTheEndOfTheFrame) {
  Node& a = scene.CreateNode("a");
  Node& b = scene.CreateNode("b");
  auto& ra = a.AddComponent<Recorder>(journal, "a");
  b.AddComponent<Recorder>(journal, "b");
  // Gets both Starts out of the way, so the journal below holds just the frame in which b is
  // destroyed.
  rt.Step();
  // Holds a plain reference to b, which is gone after the next Step, so the test must not step
  // again with this hook in place.
  ra.onUpdate = [&] { b.Destroy(); };
  journal.clear();
  rt.Step();
  // b is disabled at once (no Update this frame) and destroyed at the end of the frame.
  EXPECT_EQ(journal, (Journal{"a.Update", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(ComponentHooks, GuardsExpireWithTheComponentAndTheNode) {
  Node& n = scene.CreateNode("n");
  auto& r = n.AddComponent<Recorder>(journal, "r");
  // Weak pointers watch the guards without keeping them alive. After the Step that follows its
  // removal, `r` must not be used, while the node's guard lasts until the node itself is
  // destroyed.
  std::weak_ptr<const void> componentGuard = r.Guard();
  std::weak_ptr<const void> nodeGuard = n.Guard();
  n.RemoveComponent(r);
  rt.Step();
  EXPECT_TRUE(componentGuard.expired());
  EXPECT_FALSE(nodeGuard.expired());
  n.Destroy();
  rt.Step();
  EXPECT_TRUE(nodeGuard.expired());
}

// Runs `onGone` from its destructor.
class Watcher final : public Component {
 public:
  ~Watcher() override {
    // Members outlive the destructor body, so links captured in `onGone` can still be read during
    // the call. The check covers watchers that were given no callback, such as `second` below.
    if (onGone) onGone();
  }
  std::function<void()> onGone;
};

TEST(ComponentLinks, ATreeTornDownWithItsRuntimeHasItsLinksDeadBeforeAnyDestructorRuns) {
  // Torn down without destroy hooks, the tree's links must still read as gone from inside the
  // destructors: the parent's components from a child's, a later sibling from an earlier one's.
  std::vector<std::string> seen;
  {
    // Declared inside the block so that the teardown finishes before `seen` is compared; `seen`
    // lives outside because the destructors write to it.
    TestRuntime rt;
    Node& parent = rt.runtime().Get<Scene>().CreateNode("parent");
    Node& child = parent.CreateChild("child");
    auto& first = parent.AddComponent<Watcher>();
    auto& second = parent.AddComponent<Watcher>();
    auto& inChild = child.AddComponent<Watcher>();
    rt.Step();
    // The callbacks copy `note`, since this local is destroyed before the runtime that calls them.
    const auto note = [&seen](const char* who, bool gone) {
      seen.push_back(std::string(who) + (gone ? " gone" : " alive"));
    };
    inChild.onGone = [note, p = Ref<Node>(&parent), f = Ref<Watcher>(&first)] {
      note("parent", !p);
      note("first", !f);
    };
    first.onGone = [note, s = Ref<Watcher>(&second)] { note("second", !s); };
  }
  // The order shows the child's watcher being destroyed before `first`, so "first gone" means the
  // link was cut ahead of the destructor of its target.
  EXPECT_EQ(seen, (std::vector<std::string>{"parent gone", "first gone", "second gone"}));
}

}  // namespace
}  // namespace glorvin::test
