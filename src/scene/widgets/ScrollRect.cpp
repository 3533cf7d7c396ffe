/*
 * Moves a content node under a viewport, by pointer drags and by Update between them.
 * ContentBounds gives the content's box in the viewport's local space, and Offset the correction
 * that brings it back over the view. A press clears the velocity, OnBeginDrag records the start
 * points, OnDrag places the content from them, and Update samples the velocity while dragging and
 * spends it after release. These moves go through SetContentPosition, which holds locked axes and
 * raises onValueChanged.
 */
#include "scene/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin {

namespace {

// Eases an overshoot so that it grows ever more slowly and stays below the view size: 100 past the
// edge of a view of 200 gives about 43.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  const float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step, with decay approximating exp(-x); velocity carries the motion
// from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Catches a step that passes the target, so the content lands there instead of swinging beyond.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Node& ScrollRect::View() const { return viewport ? *viewport : GetNode(); }

Rect ScrollRect::ViewBounds() const { return View().GetRect(); }

Rect ScrollRect::ContentBounds() const {
  if (!content) return {};
  Vec2 corners[4];
  content->GetWorldCorners(corners);
  const Affine toView = View().WorldMatrix().Inverse();
  Vec2 lo = toView.Apply(corners[0]), hi = lo;
  for (const Vec2& c : corners) {
    const Vec2 p = toView.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // Content smaller than the view counts as filling it, placed by its pivot.
  const Rect view = ViewBounds();
  const Vec2 pivot = content->Pivot();
  if (bounds.width < view.width) {
    const float excess = view.width - bounds.width;
    bounds.x -= excess * pivot.x;
    bounds.width = view.width;
  }
  if (bounds.height < view.height) {
    const float excess = view.height - bounds.height;
    // For content 100 high in a view 400 high, a pivot.y of 1 adds all 300 below, so the top edge
    // stays put.
    bounds.y -= excess * pivot.y;
    bounds.height = view.height;
  }
  return bounds;
}

// Returns the shift still needed after moving by delta: in a view from 0 to 100, content whose top
// would land at 80 gets 20. ContentBounds is at least as large as the view, so at most one edge
// per axis falls short.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  if (horizontal) {
    const float min = c.x + delta.x, max = c.XMax() + delta.x;
    if (min > view.x)
      offset.x = view.x - min;
    else if (max < view.XMax())
      offset.x = view.XMax() - max;
  }
  if (vertical) {
    const float min = c.y + delta.y, max = c.YMax() + delta.y;
    if (max < view.YMax())
      offset.y = view.YMax() - max;
    else if (min > view.y)
      offset.y = view.y - min;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  if (!content) return;
  Vec2 current = content->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  onValueChanged.Emit({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!content) return;
  dragging_ = true;
  // From the press, not from where the threshold was crossed: the content stays under the finger.
  pointerStart_ = View().ScreenToLocal(data.pressPosition);
  contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  const Vec2 cursor = View().ScreenToLocal(data.position);
  Vec2 position = contentStart_ + (cursor - pointerStart_);
  // Offset measures from where the content is now, hence this difference and not the distance
  // dragged since the press.
  const Vec2 offset = Offset(position - content->AnchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // Adding the offset put the content exactly at the edge; this lets it out again by the eased
    // part of the overshoot.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Update() {
  if (!content) return;
  const float dt = static_cast<float>(GetScene().GetRuntime().Get<Clock>().UnscaledDeltaTime());
  if (dt <= 0) return;
  const Vec2 offset = Offset({});
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float& p = At(position, axis);
        p = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Independent of frame rate: at the default rate, half a second multiplies the speed by
        // 0.135^0.5, about 0.37.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position = position + Offset(position - content->AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    const Vec2 now = content->AnchoredPosition();
    const Vec2 fresh = (now - previous_) * (1 / dt);
    // At a dt of 0.02 a fifth of the new speed is mixed in, so one uneven frame does not decide
    // the release speed.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (fresh - velocity_) * k;
  }
  // Recorded on idle frames too, so the first frame of a drag has a recent position to compare
  // with.
  previous_ = content->AnchoredPosition();
}

float ScrollRect::Normalized(int axis) const {
  if (!content) return 0;
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  const float range = axis == 0 ? c.width - view.width : c.height - view.height;
  if (range <= 0) return 0;
  // Content 500 high in a view of 200 has a range of 300; when its bottom lies 300 below the
  // view's, the result is 1, the top end.
  return axis == 0 ? (view.x - c.x) / range : (view.y - c.y) / range;
}

void ScrollRect::SetNormalized(int axis, float value) {
  if (!content) return;
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  const float range = axis == 0 ? c.width - view.width : c.height - view.height;
  const float current = axis == 0 ? view.x - c.x : view.y - c.y;
  const float wanted = std::clamp(value, 0.0f, 1.0f) * std::max(range, 0.0f);
  Vec2 position = content->AnchoredPosition();
  // The content moves against the value: going from 1 to 0.5 with a range of 300 raises the
  // position by 150.
  At(position, axis) -= wanted - current;
  // The setter moves the content whatever the scroll directions allow.
  content->SetAnchoredPosition(position);
}

float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }

}  // namespace glorvin
