/*
 * Turns queued input into calls on scene components, once per frame. Deliver() drains the
 * InputQueue and routes each event: text and keys to the focused field, pointers to OnDown, OnMove
 * and OnUp. Those raycast against the draw order walked backwards, climb from the hit to a node
 * that handles the event, and call it through Send(). What a press found is kept per pointer id in
 * pointers_ from down to up, so moves and ups without a down are ignored.
 */
#include "scene/EventSystem.h"

#include <cmath>
#include <exception>

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/Graphic.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin {

EventSystem::EventSystem(Runtime& runtime)
    : runtime_(runtime), scene_(runtime.Get<Scene>()), input_(runtime.Get<InputQueue>()) {
  input_.textInputWanted = [this] { return WantsTextInput(); };
  stage_ = runtime.OnFrame(FrameStage::PlatformEvents, [this] { Deliver(); });
}

// The callback captures `this`, so it must not stay in the queue once this object is gone.
EventSystem::~EventSystem() { input_.textInputWanted = nullptr; }

void EventSystem::PushPointer(PointerAction action, int pointerId, Vec2 windowPosition) {
  input_.PushPointer(action, pointerId, windowPosition);
}

void EventSystem::PushScreenPointer(PointerAction action, int pointerId, Vec2 screenPosition) {
  input_.PushScreenPointer(action, pointerId, screenPosition);
}

void EventSystem::PushBackKey() { input_.PushBackKey(); }

void EventSystem::PushText(std::string utf8) { input_.PushText(std::move(utf8)); }

void EventSystem::PushKey(Key key) { input_.PushKey(key); }

Connection EventSystem::AddPoller(std::function<void()> poll) { return input_.AddPoller(std::move(poll)); }

// Clearing the flag first makes a back key last exactly until the next delivery.
void EventSystem::Deliver() {
  backKeyDown_ = false;
  // Events pushed while delivering wait for the next frame.
  std::vector<Event> events = input_.Collect();
  // A field disabled since the last delivery loses focus before any event of this batch can reach
  // it.
  if (TextInputTarget* f = Focused(); f && !f->InputComponent().IsActiveAndEnabled()) SetFocus(nullptr);
  for (Event& e : events) {
    switch (e.type) {
      case Event::Type::Back: backKeyDown_ = true; break;
      case Event::Type::Text:
        // Focus is read again for each event, because an earlier one in the batch may have moved
        // or ended it.
        if (TextInputTarget* f = Focused()) f->InsertText(e.text);
        break;
      case Event::Type::Key:
        if (TextInputTarget* f = Focused()) {
          if (e.key == Key::Backspace) f->DeleteBackward();
          if (e.key == Key::Enter) SetFocus(nullptr);
        }
        break;
      case Event::Type::Pointer:
        switch (e.action) {
          case PointerAction::Down: OnDown(e.pointerId, e.position); break;
          case PointerAction::Move: OnMove(e.pointerId, e.position); break;
          case PointerAction::Up: OnUp(e.pointerId, e.position); break;
        }
        break;
    }
  }
}

// Refills the shared order_ buffer on every call, then reads it from the end, since what is drawn
// last lies on top. `drawn` is not consulted, so a mask's hidden graphic can still be hit.
std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vec2 p) {
  std::vector<Hit> hits;
  DrawOrder::Collect(scene_, order_);
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if (!it->component->HasTrait(ComponentTrait::Graphic)) continue;
    auto* g = static_cast<Graphic*>(it->component);
    if (!g->raycastTarget || !it->blocksRaycasts) continue;
    // The clip is in screen pixels, so it is tested with the untransformed point; the node's rect
    // below needs the point in local space.
    if (it->clipped && !it->clip.Contains(p)) continue;
    const Affine& m = it->world;
    // A node scaled to nothing covers no point.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) continue;
    // With a world matrix of scale 2 and translation (100, 50), screen point (120, 50) becomes
    // local (10, 0), which a rect from -50 to 50 contains.
    if (!it->rect.Contains(m.Inverse().Apply(p))) continue;
    hits.push_back({it->node, g});
  }
  return hits;
}

EventSystem::Hit EventSystem::Raycast(Vec2 p) {
  auto hits = RaycastAll(p);
  return hits.empty() ? Hit{} : hits.front();
}

Node* EventSystem::FindHandler(Node* node, PointerEvent event) {
  for (Node* n = node; n; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (c->Handles(event) && c->IsActiveAndEnabled()) return n;
    }
  }
  return nullptr;
}

void EventSystem::Send(Node* node, PointerEvent event, PointerEventData& data) {
  if (!node || !node->ActiveInHierarchy()) return;
  // Handlers may add components and so reallocate the node's list; calling from a copy keeps the
  // loop valid.
  std::vector<Component*> targets;
  for (const auto& c : node->Components()) {
    if (c->Handles(event) && c->IsActiveAndEnabled()) targets.push_back(c.get());
  }
  for (Component* c : targets) {
    // An earlier handler in this loop may have disabled this component.
    if (!c->IsActiveAndEnabled()) continue;
    // Caught per component, so one failing handler neither stops the others nor the rest of the
    // batch.
    try {
      switch (event) {
        case PointerEvent::Down: c->OnPointerDown(data); break;
        case PointerEvent::Up: c->OnPointerUp(data); break;
        case PointerEvent::Click: c->OnPointerClick(data); break;
        case PointerEvent::InitializePotentialDrag: c->OnInitializePotentialDrag(data); break;
        case PointerEvent::BeginDrag: c->OnBeginDrag(data); break;
        case PointerEvent::Drag: c->OnDrag(data); break;
        case PointerEvent::EndDrag: c->OnEndDrag(data); break;
        default: break;
      }
    } catch (const std::exception& e) {
      scene_.GetLog().Error("Pointer handler failed on " + node->Path() + ": " + e.what());
    } catch (...) {
      scene_.GetLog().Error("Pointer handler failed on " + node->Path());
    }
  }
}

void EventSystem::OnDown(int pointerId, Vec2 p) {
  // A second down for a held id first finishes the old press at its last position, so its handlers
  // still get their Up and EndDrag.
  if (pointers_.count(pointerId)) OnUp(pointerId, pointers_[pointerId].position);
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = data.pressPosition = p;
  data.eligibleForClick = true;
  Node* hit = Raycast(p).node;
  data.pointerEnter = hit;

  if (TextInputTarget* f = Focused()) {
    Node& field = f->InputComponent().GetNode();
    // Pressing the field or anything below it keeps the focus; pressing elsewhere, or on nothing,
    // ends it before the down is sent.
    if (!hit || !(hit == &field || hit->IsChildOf(&field))) SetFocus(nullptr);
  }

  Node* press = FindHandler(hit, PointerEvent::Down);
  if (press) {
    Send(press, PointerEvent::Down, data);
  } else {
    press = FindHandler(hit, PointerEvent::Click);
  }
  data.pointerPress = press;
  Node* click = FindHandler(hit, PointerEvent::Click);
  data.pointerClick = click;
  Node* drag = FindHandler(hit, PointerEvent::Drag);
  data.pointerDrag = drag;
  if (drag) Send(drag, PointerEvent::InitializePotentialDrag, data);
  // Stored last, so IsPointerDown() is still false for this id while the handlers above run, and
  // whatever they changed in `data` is kept.
  pointers_[pointerId] = data;
}

void EventSystem::OnMove(int pointerId, Vec2 p) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second;
  d.delta = p - d.position;
  d.position = p;
  Node* drag = d.pointerDrag.Get();
  // Measured straight from the press, not along the path: pressed at (100, 100) and now at (106,
  // 108), the distance is 10, which meets the default threshold.
  if (drag && !d.dragging && (p - d.pressPosition).Length() >= dragThreshold) {
    Send(drag, PointerEvent::BeginDrag, d);
    d.dragging = true;
    Node* press = d.pointerPress.Get();
    // When one node takes both press and drag, the press survives and a release over it can still
    // click. Otherwise the press ends here, and resetting it keeps OnUp from sending a second Up.
    if (press != drag) {
      if (press) Send(press, PointerEvent::Up, d);
      d.eligibleForClick = false;
      d.pointerPress.Reset();
    }
  }
  // The move that begins the drag also delivers its first Drag.
  if (d.dragging && drag) Send(drag, PointerEvent::Drag, d);
}

void EventSystem::OnUp(int pointerId, Vec2 p) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so handlers already see the pointer as up.
  PointerEventData d = it->second;
  pointers_.erase(it);
  d.delta = p - d.position;
  d.position = p;
  Node* press = d.pointerPress.Get();
  if (press) Send(press, PointerEvent::Up, d);
  // Cast after the Up handlers, so changes they make to the scene count in deciding the click.
  Node* hit = Raycast(p).node;
  d.pointerEnter = hit;
  Node* click = FindHandler(hit, PointerEvent::Click);
  if (press && press == click && d.eligibleForClick) {
    ++d.clickCount;
    Send(press, PointerEvent::Click, d);
  }
  if (d.dragging) {
    if (Node* drag = d.pointerDrag.Get()) Send(drag, PointerEvent::EndDrag, d);
  }
}

TextInputTarget* EventSystem::Focused() const { return focused_.Get(); }

void EventSystem::SetFocus(TextInputTarget* field) {
  TextInputTarget* old = Focused();
  if (old == field) return;
  // The link carries the component's guard, and it is switched before the callbacks, so both
  // already see the new field in Focused().
  focused_ = Ref<TextInputTarget>(field, field ? field->InputComponent().Guard() : std::weak_ptr<const void>{});
  if (old) old->OnFocusChanged(false);
  if (field) field->OnFocusChanged(true);
}

}  // namespace glorvin
