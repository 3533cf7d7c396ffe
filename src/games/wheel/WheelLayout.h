#pragma once
// The wheel's geometry: 24 segments of 15 degrees laid out from the strategy's prize list, which
// repeats around the wheel, and the angles the wheel turns through. Segment i stands at 15·i − 1
// degrees (counter-clockwise), so a wheel turned to −15·k shows segment k at −1 degree, where
// segment 0 stands when the wheel is at 0: under the pointer. The last segment has a look of its
// own (background and icon) and shows what a spin that stops there pays.
//
// A spin stops on the segment at the drawn prize's position in the list, so only the first 24
// prizes can be stopped on; a longer list has prizes the wheel cannot show.

#include <optional>
#include <string>
#include <vector>

#include "wire/GameStrategies.h"

namespace glorvin {

class WheelLayout {
 public:
  static constexpr int SEGMENTS = 24;
  static constexpr float SEGMENT_ANGLE = 15;
  static constexpr float SEGMENT_OFFSET = -1;
  // Where the wheel stands when the game opens: the pointer between two segments.
  static constexpr float ENTRY_ANGLE = 7.5f;
  // Whole clockwise turns of every spin before it slows onto its segment.
  static constexpr int SPIN_TURNS = 5;
  static constexpr float SPIN_TIME = 4;

  // Icons of itemRewardSprites: coins, cash, slot tokens; the last segment's comes after them.
  enum Icon { COIN_ICON = 0, CASH_ICON = 1, TOKEN_ICON = 2 };
  // Backgrounds of itemBgSprites: the two that alternate, then the last segment's.
  enum Background { BACKGROUND_A = 0, BACKGROUND_B = 1, LAST_BACKGROUND = 2 };

  struct Segment {
    int prize = -1;  // position in the prize list; -1 when the list is empty
    std::string id;
    std::string amountText;
    float rotation = 0;
    int background = BACKGROUND_A;
    int icon = COIN_ICON;  // LAST_ICON for the last segment
    bool last = false;
  };
  static constexpr int LAST_ICON = 3;

  static std::vector<Segment> Build(const std::vector<TurntableItemStrategy>& prizes);
  // 0 coins, 2 slot tokens, 8 or 1 cash; anything else shows as coins.
  static int IconOf(int awardType);
  static float SegmentRotation(int segment) { return SEGMENT_ANGLE * static_cast<float>(segment) + SEGMENT_OFFSET; }

  // The segment a spin stops on for the prize at `position` of the list; none when the wheel has
  // no segment for it (a list longer than the wheel, a prize not in it).
  static std::optional<int> StopSegment(int position);
  // The wheel's angle at rest on `segment`: −15·segment, within (−360, 0].
  static float RestAngle(int segment);
  // The angle a spin from `current` ends at: SPIN_TURNS whole turns clockwise and on to the
  // rest angle of `segment` (less than one more turn).
  static float SpinTarget(float current, int segment);
  // `angle` as the same direction within (−360, 0].
  static float Normalized(float angle);
};

}  // namespace glorvin
