/*
 * Gives input tests boxes to aim at and a record of what reached them. Press, Move and Release
 * only queue an event; a step of the runtime delivers the queue, and the probes hit append
 * "node.event" to the journal owned by the test. Tap includes that step, the other three do not.
 * TopAt asks the raycast directly and needs no step for its answer.
 */
#pragma once
// A scene on the 1080 x 1920 screen (one unit per pixel), the event system, and a component that
// writes the pointer events it takes into a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Canvas.h"
#include "scene/EventSystem.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"
#include "support/TestRuntime.h"

namespace glorvin::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  // Every hook is overridden below, so this set decides which events the probe takes; the others
  // pass it by.
  Probe(Journal& journal, PointerEvent events) : journal_(journal) { HandlePointer(events); }

  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& d) override {
    Note("drag");
    lastDelta = d.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

  Vec2 lastDelta;

 private:
  void Note(const char* what) { journal_.push_back(GetNode().Name() + "." + what); }
  // Shared by the probes of a test, and must outlive the last event delivered to them.
  Journal& journal_;
};

constexpr PointerEvent ALL_POINTER_EVENTS = PointerEvent::Down | PointerEvent::Up | PointerEvent::Click |
                                            PointerEvent::InitializePotentialDrag | PointerEvent::BeginDrag |
                                            PointerEvent::Drag | PointerEvent::EndDrag;

class InputTest : public ::testing::Test {
 protected:
  // Declared first, because the references below are fetched from it while the fixture is built.
  TestRuntime rt;
  Scene& scene = rt.runtime().Get<Scene>();
  EventSystem& events = rt.runtime().Get<EventSystem>();
  Node& canvas = scene.RootCanvas();
  Journal journal;

  // An image of `size` centred at screen position `at` (under `parent`, or the root canvas).
  Node& Box(const std::string& name, Vec2 at, Vec2 size, Node* parent = nullptr) {
    Node& n = (parent ? *parent : canvas).CreateChild(name);
    n.AddComponent<UIImage>();
    n.SetSizeDelta(size);
    // World position makes `at` independent of the parent, so the same numbers place a box and hit
    // it.
    n.SetWorldPosition({at.x, at.y, 0});
    return n;
  }
  std::string TopAt(Vec2 p) {
    Node* n = events.Raycast(p).node;
    return n ? n->Name() : "-";
  }
  void Press(Vec2 p, int id = 1) { events.PushScreenPointer(EventSystem::PointerAction::Down, id, p); }
  void Move(Vec2 p, int id = 1) { events.PushScreenPointer(EventSystem::PointerAction::Move, id, p); }
  void Release(Vec2 p, int id = 1) { events.PushScreenPointer(EventSystem::PointerAction::Up, id, p); }
  void Tap(Vec2 p, int id = 1) {
    Press(p, id);
    Release(p, id);
    rt.Step();
  }
};

}  // namespace glorvin::test
