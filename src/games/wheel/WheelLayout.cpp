/*
 * Turns a prize list into the wheel's segments and works out the angles of a spin. Build repeats a
 * short list around the wheel: with 18 prizes, segment 20 shows prize 2. An empty list still gives
 * a full set of segments, without ids or amounts.
 */
#include "games/wheel/WheelLayout.h"

#include <cmath>

#include "wire/NumberText.h"

namespace glorvin {

std::vector<WheelLayout::Segment> WheelLayout::Build(const std::vector<TurntableItemStrategy>& prizes) {
  std::vector<Segment> segments(SEGMENTS);
  const size_t n = prizes.size();
  for (int i = 0; i < SEGMENTS; ++i) {
    Segment& segment = segments[static_cast<size_t>(i)];
    segment.rotation = SegmentRotation(i);
    segment.last = i == SEGMENTS - 1;
    segment.background = segment.last ? LAST_BACKGROUND : i % 2;
    if (n != 0) {
      segment.prize = static_cast<int>(static_cast<size_t>(i) % n);
      const TurntableItemStrategy& prize = prizes[static_cast<size_t>(segment.prize)];
      segment.id = prize.id;
      segment.amountText = GeneralText(prize.amount);
      segment.icon = segment.last ? LAST_ICON : IconOf(prize.awardType);
    } else {
      segment.icon = segment.last ? LAST_ICON : COIN_ICON;
    }
  }
  return segments;
}

int WheelLayout::IconOf(int awardType) {
  switch (awardType) {
    case 2: return TOKEN_ICON;
    case 1:
    case 8: return CASH_ICON;
    default: return COIN_ICON;
  }
}

std::optional<int> WheelLayout::StopSegment(int position) {
  if (position < 0 || position >= SEGMENTS) return std::nullopt;
  return position;
}

float WheelLayout::Normalized(float angle) {
  float a = std::fmod(angle, 360.0f);
  if (a > 0) a -= 360;
  // Subtracting 360 from a tiny positive angle can round to exactly -360, which lies outside the
  // range.
  if (a <= -360) a += 360;
  return a;
}

float WheelLayout::RestAngle(int segment) { return Normalized(-SEGMENT_ANGLE * static_cast<float>(segment)); }

// From 7.5 to segment 3: rest is -45, `between` is -52.5, and the target is 7.5 - 52.5 - 1800 =
// -1845, which normalizes to -45.
float WheelLayout::SpinTarget(float current, int segment) {
  // How far clockwise from where the wheel stands to the rest angle, less than a turn.
  const float rest = RestAngle(segment);
  const float between = Normalized(rest - Normalized(current));
  return current + between - 360.0f * SPIN_TURNS;
}

}  // namespace glorvin
