// The wheel's segments laid out from prize lists of different lengths, and the angles a spin
// turns through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "games/wheel/WheelLayout.h"
#include "wire/NumberText.h"

namespace glorvin::test {
namespace {

// `n` prizes "p0" … with amounts 100, 200, … and currencies coins, tokens, cash in turn.
std::vector<TurntableItemStrategy> Prizes(int n) {
  // Read in step with awardTypes: index i % 3 picks from both, so they must keep the same length
  // and order. Prize p4, for example, gets LUCKY_SLOT, award type 2 and the amount 500.
  const char* currencies[] = {"GOLD", "LUCKY_SLOT", "USD"};
  const int awardTypes[] = {0, 2, 8};
  std::vector<TurntableItemStrategy> prizes;
  for (int i = 0; i < n; ++i) {
    TurntableItemStrategy prize;
    prize.id = "p" + std::to_string(i);
    prize.amount = static_cast<float>(100 * (i + 1));
    prize.currencyCode = currencies[i % 3];
    prize.awardType = awardTypes[i % 3];
    prizes.push_back(prize);
  }
  return prizes;
}

TEST(WheelLayout, ThePrizeListRepeatsAroundTheWheelAndTheLastSegmentShowsWhatItPays) {
  // Both lengths divide 24, so the list goes round three times or exactly once, with no partial
  // repeat at the end.
  for (int n : {8, 24}) {
    SCOPED_TRACE(n);
    const std::vector<TurntableItemStrategy> prizes = Prizes(n);
    const std::vector<WheelLayout::Segment> segments = WheelLayout::Build(prizes);
    // Fatal, because the loop below indexes segments up to 23.
    ASSERT_EQ(segments.size(), 24u);
    for (int i = 0; i < 24; ++i) {
      const WheelLayout::Segment& segment = segments[static_cast<size_t>(i)];
      SCOPED_TRACE(i);
      const TurntableItemStrategy& paid = prizes[static_cast<size_t>(i % n)];
      EXPECT_EQ(segment.prize, i % n);
      EXPECT_EQ(segment.id, paid.id);
      EXPECT_EQ(segment.amountText, GeneralText(paid.amount)) << "every segment, the last too, shows what it pays";
      // 24 segments of 15 degrees fill the circle, all set back by one degree: segment 0 stands at
      // -1, segment 23 at 344.
      EXPECT_FLOAT_EQ(segment.rotation, 15.0f * static_cast<float>(i) - 1);
      EXPECT_EQ(segment.last, i == 23);
      // The last segment has its own look whatever it pays: with 8 prizes it carries p7, of award
      // type 2, yet shows LAST_ICON.
      if (i == 23) {
        EXPECT_EQ(segment.background, WheelLayout::LAST_BACKGROUND);
        EXPECT_EQ(segment.icon, WheelLayout::LAST_ICON);
      } else {
        EXPECT_EQ(segment.background, i % 2);
        EXPECT_EQ(segment.icon, WheelLayout::IconOf(paid.awardType));
      }
    }
  }
  // With 8 prizes, segments i, i + 8 and i + 16 carry the same prize.
  const std::vector<WheelLayout::Segment> eight = WheelLayout::Build(Prizes(8));
  EXPECT_EQ(eight[3].id, eight[11].id);
  EXPECT_EQ(eight[3].id, eight[19].id);
  // 23 % 8 is 7, and the eighth prize has the amount 800.
  EXPECT_EQ(eight[23].amountText, "800");
}

TEST(WheelLayout, AnEmptyListLeavesTheSegmentsBlank) {
  for (const WheelLayout::Segment& segment : WheelLayout::Build({})) {
    EXPECT_EQ(segment.prize, -1);
    EXPECT_TRUE(segment.amountText.empty());
  }
}

TEST(WheelLayout, IconsFollowTheAwardType) {
  // Types 1 and 8 share the cash icon, while 3 and -1 get the coin just as 0 does.
  const struct {
    int awardType;
    int icon;
  } cases[] = {{0, WheelLayout::COIN_ICON}, {2, WheelLayout::TOKEN_ICON}, {8, WheelLayout::CASH_ICON},
               {1, WheelLayout::CASH_ICON}, {3, WheelLayout::COIN_ICON},  {-1, WheelLayout::COIN_ICON}};
  for (const auto& c : cases) EXPECT_EQ(WheelLayout::IconOf(c.awardType), c.icon) << c.awardType;
}

TEST(WheelLayout, OnlyTheFirst24PositionsHaveASegmentToStopOn) {
  // Positions past the end do not wrap: 24 gives no segment rather than segment 0.
  const struct {
    int position;
    std::optional<int> segment;
  } cases[] = {{-1, std::nullopt}, {0, 0}, {7, 7}, {23, 23}, {24, std::nullopt}, {40, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(WheelLayout::StopSegment(c.position), c.segment) << c.position;
}

// The same direction, whatever the whole turns.
float Turns(float a, float b) {
  // fmod keeps the sign of a - b, so d lies strictly between -360 and 360.
  const float d = std::fmod(a - b, 360.0f);
  // The shorter way round, from 0 to 180: angles 359.5 and 0 are 0.5 apart, not 359.5.
  return std::min(std::fabs(d), 360 - std::fabs(d));
}

TEST(WheelLayout, ASpinTurnsSeveralTimesClockwiseAndRestsWithItsSegmentUnderThePointer) {
  const float starts[] = {WheelLayout::ENTRY_ANGLE, 0, -120, -359.5f, 725};
  for (float start : starts) {
    for (int segment : {0, 1, 7, 16, 23}) {
      SCOPED_TRACE(std::to_string(start) + " to " + std::to_string(segment));
      const float end = WheelLayout::SpinTarget(start, segment);
      // Clockwise lowers the angle. Equality is allowed because a wheel already at its rest angle,
      // such as 0 for segment 0, needs no extra part turn.
      EXPECT_LE(end, start - 360.0f * WheelLayout::SPIN_TURNS) << "at least the whole turns";
      EXPECT_GT(end, start - 360.0f * (WheelLayout::SPIN_TURNS + 1)) << "less than one turn more";
      // From -120 to segment 7, resting at -105, the wheel cannot turn back, so it goes 345
      // degrees beyond the whole turns, to the equivalent of -465.
      EXPECT_NEAR(Turns(end, -15.0f * static_cast<float>(segment)), 0, 1e-3);
      const float rest = WheelLayout::Normalized(end);
      // The open end is at -360, so a full turn reads as 0 and each direction has one value.
      EXPECT_GT(rest, -360);
      EXPECT_LE(rest, 0);
      // The segment then stands where segment 0 stands on a wheel at 0: one degree right of the pointer.
      EXPECT_NEAR(Turns(rest + WheelLayout::SegmentRotation(segment), -1), 0, 1e-3);
    }
  }
  EXPECT_FLOAT_EQ(WheelLayout::RestAngle(0), 0);
  EXPECT_FLOAT_EQ(WheelLayout::RestAngle(7), -105);
  EXPECT_FLOAT_EQ(WheelLayout::RestAngle(23), -345);
}

}  // namespace
}  // namespace glorvin::test
