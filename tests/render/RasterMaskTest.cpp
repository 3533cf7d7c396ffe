/*
 * Checks a pixel mask by drawing into small masks and comparing the outcome with numbers worked
 * out by hand. The stamp table test turns its result into text: CoverOf reduces a mask to a
 * bounding box and a count, and Describe prints that as one string, so a failing row shows the
 * wrong rectangle at once. The other tests read pixels, sample counts or hashes directly. Tests
 * share no state; each builds its own masks, and where one mask takes several operations in a row,
 * their order is part of the check.
 */
#include "render/RasterMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace glorvin {
namespace {

RasterMask Solid(int size, uint8_t value = 255) { return RasterMask(size, size, value); }

// The covered pixels as a bounding box and a count.
struct Cover {
  // The minimums start far above and the maximums below real coordinates, so the first covered
  // pixel replaces all four. With a count of 0 the box is meaningless, which is why Describe looks
  // at the count first.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};

Cover CoverOf(const RasterMask& m) {
  Cover c;
  for (int y = 0; y < m.Height(); ++y) {
    for (int x = 0; x < m.Width(); ++x) {
      if (m.Pixel(x, y) == 0) continue;
      ++c.count;
      c.minX = std::min(c.minX, x);
      c.minY = std::min(c.minY, y);
      c.maxX = std::max(c.maxX, x);
      c.maxY = std::max(c.maxY, y);
    }
  }
  return c;
}

// Both corners are inclusive. The count exposes holes that the box would hide: "8,8..11,11" spans
// 4 x 4 pixels, so a solid stamp must also say #16.
std::string Describe(const Cover& c) {
  if (c.count == 0) return "empty";
  return std::to_string(c.minX) + "," + std::to_string(c.minY) + ".." + std::to_string(c.maxX) + "," +
         std::to_string(c.maxY) + " #" + std::to_string(c.count);
}

struct StampCase {
  const char* name;
  float cx, cy, size;
  std::string expected;
};

// A stamp spans centre - size / 2 up to, but not including, centre + size / 2. Size 4 at 10 gives
// 8..11; size 3 at 10.5 gives 9..11. Clipping cuts the square without moving it: at x = 41 the
// span 39..42 leaves just column 39 of a 40-wide mask, over rows 13..16, so 4 pixels.
TEST(RasterMask, StampsCoverTheSquareAroundTheirCentreClippedAtTheEdges) {
  // NaN makes comparisons such as `size <= 0` false, and converting NaN or 1e30 to int is
  // undefined in C++, so these rows need handling while the values are still floats.
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  const StampCase cases[] = {
      {"inside", 10, 10, 4, "8,8..11,11 #16"},
      {"odd size", 10.5f, 10.5f, 3, "9,9..11,11 #9"},
      {"top left corner", 0, 0, 4, "0,0..1,1 #4"},
      {"bottom right corner", 40, 30, 4, "38,28..39,29 #4"},
      {"left edge", 0, 15, 6, "0,12..2,17 #18"},
      {"past the right edge", 41, 15, 4, "39,13..39,16 #4"},
      {"fully outside", -10, -10, 4, "empty"},
      {"far outside", 1e30f, -1e30f, 4, "empty"},
      {"larger than the mask", 20, 15, 1000, "0,0..39,29 #1200"},
      {"zero size", 10, 10, 0, "empty"},
      {"negative size", 10, 10, -4, "empty"},
      {"NaN centre", NaN, 10, 4, "empty"},
      {"NaN size", 10, 10, NaN, "empty"},
  };
  // The brush is 8 wide while the rows ask for other sizes, so the covered area has to come from
  // the size argument.
  const RasterMask brush = Solid(8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RasterMask mask(40, 30);
    mask.Stamp(brush, c.cx, c.cy, c.size);
    EXPECT_EQ(Describe(CoverOf(mask)), c.expected);
  }
}

TEST(RasterMask, StampsKeepTheBrighterOfOldAndNewAndScaleByStrength) {
  RasterMask mask(8, 8);
  const RasterMask brush = Solid(4);
  // Half strength gives 255 * 0.5 = 127.5, stored as 128. The next stamp would give about 64,
  // which is darker, so 128 stays.
  mask.Stamp(brush, 4, 4, 4, 0.5f);
  EXPECT_EQ(mask.Pixel(4, 4), 128);
  mask.Stamp(brush, 4, 4, 4, 0.25f);
  EXPECT_EQ(mask.Pixel(4, 4), 128);
  mask.Stamp(brush, 4, 4, 4, 7.0f);  // clamped to full strength
  EXPECT_EQ(mask.Pixel(4, 4), 255);
  mask.Stamp(brush, 4, 4, 4, 0.5f);
  EXPECT_EQ(mask.Pixel(4, 4), 255);
  // Pixel (0, 0) lies inside this square, which covers 0..1 on both axes, so it stays 0 because of
  // the zero strength and not because the stamp missed it.
  mask.Stamp(brush, 1, 1, 2, 0);
  EXPECT_EQ(mask.Pixel(0, 0), 0);
}

TEST(RasterMask, AScaledBrushSamplesTheNearestBrushPixel) {
  RasterMask brush(2, 2);
  brush.SetPixel(0, 0, 10);
  brush.SetPixel(1, 0, 20);
  brush.SetPixel(0, 1, 30);
  brush.SetPixel(1, 1, 40);
  RasterMask mask(4, 4);
  // Sampling goes by pixel centres: target column 1 maps to 1.5 / 4 * 2 = 0.75, brush column 0,
  // and column 2 maps to 1.25, brush column 1.
  mask.Stamp(brush, 2, 2, 4);
  const uint8_t expected[4][4] = {{10, 10, 20, 20}, {10, 10, 20, 20}, {30, 30, 40, 40}, {30, 30, 40, 40}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mask.Pixel(x, y), expected[y][x]) << x << "," << y;
  }
  // Shrunk to one pixel it takes the brush's middle.
  RasterMask one(3, 3);
  // The single target pixel has its centre at 0.5 * 2 = 1.0 in brush space, which selects brush
  // pixel (1, 1) with value 40.
  one.Stamp(brush, 1.5f, 1.5f, 1);
  EXPECT_EQ(one.Pixel(1, 1), 40);
  EXPECT_EQ(CoverOf(one).count, 1);
}

struct SampleCase {
  int width, height, step;
  int visited;
};

TEST(RasterMask, CountSampleVisitsEveryStepthPixelOfEveryStepthRow) {
  // Visits are the rounded-up quotients multiplied: 541 x 301 at step 4 gives 136 * 76. Steps of 0
  // and below behave like 1, a step beyond the mask still visits (0, 0), and a mask without width
  // visits nothing.
  const SampleCase cases[] = {
      {540, 300, 4, 135 * 75}, {541, 301, 4, 136 * 76}, {5, 5, 2, 9},  {5, 5, 1, 25},
      {5, 5, 0, 25},           {5, 5, -3, 25},          {3, 3, 10, 1}, {0, 7, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " step " + std::to_string(c.step));
    RasterMask mask(c.width, c.height, 1);
    const auto sample = mask.CountSample(c.step);
    EXPECT_EQ(sample.visited, c.visited);
    EXPECT_EQ(sample.nonZero, c.visited);
    mask.Clear();
    EXPECT_EQ(mask.CountSample(c.step).nonZero, 0);
  }
}

TEST(RasterMask, CountSampleSeesOnlyPixelsOnTheGrid) {
  RasterMask mask(16, 16);
  mask.SetPixel(4, 8, 1);  // on the grid of 4
  mask.SetPixel(5, 8, 9);  // off it
  mask.SetPixel(8, 3, 9);  // off it
  mask.SetPixel(12, 12, 200);
  const auto sample = mask.CountSample(4);
  EXPECT_EQ(sample.visited, 16);
  EXPECT_EQ(sample.nonZero, 2);
}

TEST(RasterMask, ASnapshotDoesNotFollowLaterChanges) {
  RasterMask mask(6, 6);
  // Covers pixels 0..1, while the later stamp covers 4..5. The snapshot must therefore neither
  // lose the old pixels nor gain the new ones.
  mask.Stamp(Solid(2), 1, 1, 2);
  const RasterMask snap = mask.Snapshot();
  mask.Clear(0);
  mask.Stamp(Solid(2), 5, 5, 2);
  EXPECT_EQ(snap.Pixel(0, 0), 255);
  EXPECT_EQ(snap.Pixel(5, 5), 0);
  EXPECT_EQ(mask.Pixel(0, 0), 0);
}

TEST(RasterMask, ReadsAndWritesOutsideTheMaskAreHarmless) {
  RasterMask mask(3, 3, 7);
  mask.SetPixel(-1, 0, 1);
  mask.SetPixel(3, 0, 1);
  mask.SetPixel(0, 3, 1);
  EXPECT_EQ(mask.Pixel(-1, 0), 0);
  EXPECT_EQ(mask.Pixel(0, 3), 0);
  EXPECT_EQ(mask.CountSample(1).nonZero, 9);
  RasterMask empty(-4, 5);
  EXPECT_TRUE(empty.Empty());
  // Nothing is asserted here; stamping into a mask without pixels just has to return.
  empty.Stamp(Solid(2), 0, 0, 10);
  mask.Stamp(RasterMask(), 1, 1, 10);
  EXPECT_EQ(mask.Pixel(1, 1), 7);
}

TEST(RasterMask, TheSoftRoundBrushIsFullInTheMiddleEmptyInTheCornersAndFallsOffOutwards) {
  const RasterMask brush = RasterMask::SoftRoundBrush(64);
  ASSERT_EQ(brush.Width(), 64);
  EXPECT_EQ(brush.Pixel(32, 32), 255);
  EXPECT_EQ(brush.Pixel(0, 0), 0);
  EXPECT_EQ(brush.Pixel(63, 63), 0);
  for (int x = 32; x < 63; ++x) EXPECT_GE(brush.Pixel(x, 32), brush.Pixel(x + 1, 32)) << x;
  EXPECT_LT(brush.Pixel(62, 32), 64);
  EXPECT_GT(brush.Pixel(40, 32), 200);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Mirroring in x and swapping x with y together imply the vertical mirror too. ASSERT stops
      // at the first mismatch instead of printing thousands.
      ASSERT_EQ(brush.Pixel(x, y), brush.Pixel(63 - x, y));
      ASSERT_EQ(brush.Pixel(x, y), brush.Pixel(y, x));
    }
  }
}

// The hash is kept between changes; every way of changing the pixels must let it go, or a
// renderer comparing frames by it would show a stroke late or never.
TEST(RasterMask, TheContentHashFollowsEveryChange) {
  const RasterMask brush = RasterMask::SoftRoundBrush(8);
  const struct {
    const char* what;
    void (*change)(RasterMask&, const RasterMask&);
  } changes[] = {
      {"a pixel set", [](RasterMask& m, const RasterMask&) { m.SetPixel(3, 4, 200); }},
      {"a stamp", [](RasterMask& m, const RasterMask& b) { m.Stamp(b, 10, 10, 6); }},
      {"a clear", [](RasterMask& m, const RasterMask&) { m.Clear(255); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    RasterMask mask(32, 24);
    // This read must come before the change: it gets a hash stored, so a change that fails to drop
    // it would show up as an equal `after`.
    const uint64_t before = mask.ContentHash();
    EXPECT_EQ(mask.ContentHash(), before);
    c.change(mask, brush);
    const uint64_t after = mask.ContentHash();
    EXPECT_NE(after, before);
    EXPECT_EQ(mask.Snapshot().ContentHash(), after);
    EXPECT_EQ(RasterMask(mask).ContentHash(), after);
  }
  // Equal pixels, equal hashes, however they came about.
  RasterMask a(16, 16), b(16, 16);
  a.SetPixel(5, 5, 90);
  b.Clear(7);
  b.Clear(0);
  b.SetPixel(5, 5, 90);
  EXPECT_EQ(a.ContentHash(), b.ContentHash());
}

}  // namespace
}  // namespace glorvin
