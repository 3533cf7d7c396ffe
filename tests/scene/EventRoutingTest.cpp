/*
 * Feeds pointer input to the event system and compares the exact order of the events that come
 * out, written as "node.event" strings into one shared journal. The pointer tests put probes on
 * boxes, queue presses, moves and releases, and step the runtime, which delivers the queue. The
 * journal is compared as a whole, so an extra, missing or reordered event fails the test. Tests
 * with several phases clear it between them.
 */
#include "InputFixture.h"
#include "platform/Screen.h"

namespace glorvin::test {
namespace {

using EventRouting = InputTest;

// The badge is on top but is no raycast target, so the tap hits the icon. The icon has no handler
// yet, and the click climbs to the panel.
TEST_F(EventRouting, ClickGoesToTheNearestHandlerAbove) {
  Node& panel = Box("panel", {540, 960}, {600, 600});
  panel.AddComponent<Probe>(journal, PointerEvent::Click);
  Node& icon = Box("icon", {540, 960}, {100, 100}, &panel);
  Node& badge = Box("badge", {540, 960}, {50, 50}, &icon);
  badge.GetComponent<UIImage>()->raycastTarget = false;
  Tap({540, 960});
  EXPECT_EQ(journal, (Journal{"panel.click"}));

  // A handler lower down takes it instead; a disabled one does not count.
  auto& own = icon.AddComponent<Probe>(journal, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
  journal.clear();
  Tap({540, 960});
  EXPECT_EQ(journal, (Journal{"icon.down", "icon.up", "icon.click"}));
  // The disabled probe stays on the icon but is passed over. Nothing is written for down and up,
  // because the panel's probe asks for clicks only.
  own.SetEnabled(false);
  journal.clear();
  Tap({540, 960});
  EXPECT_EQ(journal, (Journal{"panel.click"}));
}

TEST_F(EventRouting, ClickNeedsTheReleaseOverTheSameHandler) {
  Node& a = Box("a", {300, 960}, {200, 200});
  Node& b = Box("b", {800, 960}, {200, 200});
  a.AddComponent<Probe>(journal, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
  b.AddComponent<Probe>(journal, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
  Press({300, 960});
  // The up follows the press to a, although the pointer is over b by now. The click is dropped,
  // and b hears nothing at all.
  Release({800, 960});
  rt.Step();
  EXPECT_EQ(journal, (Journal{"a.down", "a.up"}));

  // Wandering off and back within the press is still a click (no drag handler here).
  journal.clear();
  Press({300, 960});
  Move({800, 960});
  // Ten units from the press point is still inside a, which spans 200 to 400 across and 860 to
  // 1060 upwards.
  Move({310, 950});
  Release({310, 950});
  rt.Step();
  EXPECT_EQ(journal, (Journal{"a.down", "a.up", "a.click"}));
}

TEST_F(EventRouting, DragPastTheThresholdCancelsThePressOfAnotherNode) {
  // A list (drag handler) with a button in it (down, up, click).
  Node& list = Box("list", {540, 960}, {800, 1200});
  list.AddComponent<Probe>(journal, PointerEvent::InitializePotentialDrag | PointerEvent::BeginDrag |
                                        PointerEvent::Drag | PointerEvent::EndDrag);
  Node& button = Box("button", {540, 960}, {300, 100}, &list);
  button.AddComponent<Probe>(journal, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);

  struct Case {
    const char* name;
    float dy;
    Journal expected;
  };
  // The wobble moves 4 and then 5 units in all from the press, which never starts a drag. The move
  // of 30 starts one: the list gets its begin, the button loses its press with an up, and the
  // first drag follows in the same move. The second move adds the other drag, and the release only
  // ends it, with no click.
  const Case cases[] = {
      {"short wobble is a click", 4, {"button.down", "list.init", "button.up", "button.click"}},
      {"drag", 30, {"button.down", "list.init", "list.begin", "button.up", "list.drag", "list.drag", "list.end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Press({540, 960});
    Move({540, 960 + c.dy});
    Move({540, 960 + c.dy + 1});
    Release({540, 960 + c.dy + 1});
    rt.Step();
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(EventRouting, DragStaysWithItsHandlerWhereverThePointerGoes) {
  Node& card = Box("card", {540, 960}, {200, 200});
  auto& probe = card.AddComponent<Probe>(journal, ALL_POINTER_EVENTS);
  Box("cover", {900, 960}, {200, 200});  // another graphic under the pointer's path
  Press({540, 960});
  Move({600, 960});
  Move({900, 1000});
  Release({900, 1000});
  rt.Step();
  // The release lands on the cover, so there is no click, yet up and end still reach the card.
  EXPECT_EQ(journal,
            (Journal{"card.down", "card.init", "card.begin", "card.drag", "card.drag", "card.up", "card.end"}));
  // A delta counts from the previous position, not from the press: 900 - 600 and 1000 - 960.
  EXPECT_EQ(probe.lastDelta, (Vec2{300, 40}));

  // The same node takes the press and the drag: released over it again, it is still a click.
  journal.clear();
  Press({540, 960});
  Move({580, 960});
  // The release is at a point that no move reported, and it adds no drag of its own: one move, one
  // drag.
  Release({545, 960});
  rt.Step();
  EXPECT_EQ(journal,
            (Journal{"card.down", "card.init", "card.begin", "card.drag", "card.up", "card.click", "card.end"}));
}

TEST_F(EventRouting, PointersAreIndependent) {
  Node& left = Box("left", {300, 960}, {200, 200});
  Node& right = Box("right", {800, 960}, {200, 200});
  left.AddComponent<Probe>(journal, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
  right.AddComponent<Probe>(journal, PointerEvent::Down | PointerEvent::Up | PointerEvent::Click);
  Press({300, 960}, 1);
  Press({800, 960}, 2);
  Release({800, 960}, 2);
  rt.Step();
  // Press state is kept by pointer id, so pointer 2 coming and going leaves pointer 1 held.
  EXPECT_TRUE(events.IsPointerDown(1));
  EXPECT_FALSE(events.IsPointerDown(2));
  Release({300, 960}, 1);
  rt.Step();
  EXPECT_EQ(journal, (Journal{"left.down", "right.down", "right.up", "right.click", "left.up", "left.click"}));
}

TEST_F(EventRouting, ADestroyedTargetQuietlyMissesTheRest) {
  Node& b = Box("b", {540, 960}, {200, 200});
  b.AddComponent<Probe>(journal, ALL_POINTER_EVENTS);
  Press({540, 960});
  // Delivers the press first, so that the node is destroyed while it holds the pointer.
  rt.Step();
  b.Destroy();
  // The node is deleted at the end of this frame; the move and release below are pushed when it no
  // longer exists.
  rt.Step();
  Move({600, 960});
  Release({600, 960});
  rt.Step();
  EXPECT_EQ(journal, (Journal{"b.down", "b.init"}));
  EXPECT_FALSE(events.IsPointerDown(1));
}

TEST_F(EventRouting, EventsWaitForTheFramesPlatformStage) {
  Node& b = Box("b", {540, 960}, {200, 200});
  b.AddComponent<Probe>(journal, PointerEvent::Click);
  Press({540, 960});
  Release({540, 960});
  EXPECT_TRUE(journal.empty());
  rt.Step();
  EXPECT_EQ(journal, (Journal{"b.click"}));
}

TEST_F(EventRouting, WindowPixelsAreMappedThroughTheLetterbox) {
  Box("centre", {540, 960}, {100, 100}).AddComponent<Probe>(journal, PointerEvent::Click);
  Box("corner", {50, 1870}, {100, 100}).AddComponent<Probe>(journal, PointerEvent::Click);
  scene.GetRuntime().Get<Screen>().SetWindowSize(1080, 1080);  // 608 x 1080 viewport at x = 236, scale 0.5625
  const auto tap = [&](Vec2 window) {
    events.PushPointer(EventSystem::PointerAction::Down, 1, window);
    events.PushPointer(EventSystem::PointerAction::Up, 1, window);
    rt.Step();
  };
  tap({540, 540});
  // Window y runs down and screen y runs up. The corner box at 1870 is 50 below the top edge of
  // 1920, so its window point is 236 + 28.125 across and 28.125 down.
  tap({236 + 50 * 0.5625f, 50 * 0.5625f});
  tap({100, 540});  // on the bar: nothing
  EXPECT_EQ(journal, (Journal{"centre.click", "corner.click"}));
}

TEST_F(EventRouting, BackKeyIsDownForOneFrame) {
  EXPECT_FALSE(events.BackKeyDown());
  events.PushBackKey();
  // The key shows from this step until the next one clears it.
  rt.Step();
  EXPECT_TRUE(events.BackKeyDown());
  rt.Step();
  EXPECT_FALSE(events.BackKeyDown());
}

TEST_F(EventRouting, PollersRunBeforeDelivery) {
  Box("b", {540, 960}, {200, 200}).AddComponent<Probe>(journal, PointerEvent::Click);
  // What a poller pushes (a window's pump) is delivered in the same frame.
  Connection poll = events.AddPoller([&] {
    journal.push_back("poll");
    Press({540, 960});
    Release({540, 960});
  });
  // One step does both: the poller runs, then the tap it queued is delivered.
  rt.Step();
  EXPECT_EQ(journal, (Journal{"poll", "b.click"}));
}

}  // namespace
}  // namespace glorvin::test
