/*
 * Paints known shapes into small in-memory images and compares single pixels, summed alpha or the
 * inked box with figures worked out from geometry. A drawing test makes an Image, gives it to a
 * Painter, draws, then reads the Image back, mostly through the helpers below. Clip and transform
 * are state of the Painter that Save and Restore bracket, so the tests draw once more after
 * Restore to see that it is gone. A few tests need no image: a gradient's colour at one point, a
 * transform's inverse and the bounds of parsed SVG data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "art/Painter.h"

namespace glorvin {
namespace {

const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

int Alpha(const Image& img, int x, int y) { return img.Pixel(x, y)[3]; }

// Adds up alpha in units of whole pixels: an opaque pixel counts 1, a half covered one about 0.5.
// For a shape filled in an opaque colour the sum is therefore its area, which lets curved shapes
// be checked by formula.
double AlphaSum(const Image& img) {
  double sum = 0;
  for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i] / 255.0;
  return sum;
}

// The smallest box holding every pixel with alpha above `threshold`.
struct Extent {
  // The start values describe an empty box, with x0 far above x1, so the first inked pixel
  // replaces all four. On a blank image one-sided bounds would hold by themselves, so the tests
  // also check for ink that must be there.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
// x1 and y1 are the last inked pixels, not one past them: a shape filling 20..60 gives 20 and 59.
// A threshold of 128 leaves out pixels covered by half or less.
Extent InkExtent(const Image& img, int threshold = 0) {
  Extent e;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (Alpha(img, x, y) > threshold) {
        e.x0 = std::min(e.x0, x);
        e.y0 = std::min(e.y0, y);
        e.x1 = std::max(e.x1, x);
        e.y1 = std::max(e.y1, y);
      }
    }
  }
  return e;
}

TEST(PainterEdges, PartialPixelsGetTheirAreaAsAlpha) {
  struct Case {
    float left, right;
    int pixel;
    int alpha;
  };
  // The alpha is the covered share of the pixel times 255. A left edge at 10.25 covers 0.75 of
  // pixel 10, which is 191; edges at 10.2 and 10.6 cover 0.4 of it, which is 102. A right edge at
  // exactly 20 ends with pixel 19, so pixel 20 gets 0.
  const Case cases[] = {
      {10.5f, 20, 10, 128}, {10.25f, 20, 10, 191}, {10.75f, 20, 10, 64},    {10, 20, 10, 255}, {10, 20, 20, 0},
      {10, 20.5f, 20, 128}, {10, 20, 9, 0},        {10.2f, 10.6f, 10, 102},  // both edges inside one pixel
  };
  for (const auto& c : cases) {
    Image img(32, 4);
    Painter p(img);
    p.Fill(Path::Rect(c.left, 0, c.right - c.left, 4), Paint::Solid(WHITE));
    EXPECT_NEAR(Alpha(img, c.pixel, 2), c.alpha, 1) << c.left << ".." << c.right << " pixel " << c.pixel;
  }
}

TEST(PainterEdges, CoverageOfCurvedShapesMatchesTheirArea) {
  struct Case {
    std::string name;
    Path path;
    double area;
  };
  const float PI = 3.14159265f;
  // The rounded rectangle loses, at its four corners, what a circle of radius 10 leaves of a 20x20
  // square: 2000 - (4 - PI) * 100 is about 1914. The ring is the difference of two circles, and
  // half of that for 180 degrees.
  const std::vector<Case> cases = {
      {"circle", Path::Circle({32.3f, 31.7f}, 20), PI * 400},
      {"ellipse", Path::Ellipse({32, 32}, 25, 10), PI * 250},
      {"rounded rect", Path::RoundedRect(4, 8, 50, 40, 10), 50 * 40 - (4 - PI) * 100},
      {"ring", Path::Ring({32, 32}, 25, 15), PI * (625 - 225)},
      {"half ring", Path::Ring({32, 32}, 25, 15, 0, 180), PI * (625 - 225) / 2},
      {"pie quarter", Path::Pie({32, 32}, 25, -90, 0), PI * 625 / 4},
      {"triangle", Path::Polygon({{2, 2}, {60, 2}, {2, 40}}), 58 * 38 / 2.0},
  };
  for (const auto& c : cases) {
    Image img(64, 64);
    Painter p(img);
    p.Fill(c.path, Paint::Solid(WHITE));
    // One percent scales with the shape and the constant 2 gives small shapes some room: the
    // circle, at about 1257, may be off by 14.6.
    EXPECT_NEAR(AlphaSum(img), c.area, c.area * 0.01 + 2) << c.name;
  }
}

TEST(PainterEdges, ShapesOffTheImageAreCutNotWrapped) {
  Image img(16, 16);
  Painter p(img);
  p.Fill(Path::Rect(-8, -8, 12, 12), Paint::Solid(WHITE));  // covers 0..3 each way
  p.Fill(Path::Rect(30, 2, 10, 10), Paint::Solid(WHITE));   // wholly outside
  // The centre lies 4 right of the image edge and the radius is 6, so the part left of x = 16 is a
  // circle segment of 36 * acos(4/6) - 4 * sqrt(20), about 12.4. With the 16 pixels of the first
  // rectangle the sum is about 28.4; ink wrapped to another row or side would raise it.
  p.Fill(Path::Circle({20, 8}, 6), Paint::Solid(WHITE));    // right part outside
  EXPECT_EQ(Alpha(img, 0, 0), 255);
  EXPECT_EQ(Alpha(img, 3, 3), 255);
  EXPECT_EQ(Alpha(img, 4, 4), 0);
  EXPECT_EQ(Alpha(img, 15, 8), 255);
  EXPECT_EQ(Alpha(img, 0, 15), 0);
  // The rectangle's corner plus the slice of the circle left of x = 16.
  EXPECT_NEAR(AlphaSum(img), 16 + 36 * std::acos(4.0 / 6) - 4 * std::sqrt(20.0), 0.5);
}

TEST(PainterFill, HolesStayEmptyWhateverTheirWinding) {
  Image img(40, 40);
  Painter p(img);
  const Path outer = Path::Rect(0, 0, 40, 40);
  // The same winding as the outline: WithHoles has to turn it round.
  p.Fill(Path::WithHoles(outer, Path::Rect(10, 10, 20, 20)), Paint::Solid(WHITE));
  EXPECT_EQ(Alpha(img, 5, 5), 255);
  EXPECT_EQ(Alpha(img, 20, 20), 0);
  // Overlapping outlines of one path add up to full cover, not past it.
  Image img2(40, 40);
  Painter p2(img2);
  Path two = Path::Rect(0, 0, 30, 30);
  two.Append(Path::Rect(10, 10, 30, 30));
  // Half opacity makes a double count visible: painting the overlap twice would give 1 - 0.5 * 0.5
  // = 0.75, alpha 191 instead of 128. Overlaps that cancel out would show as 0.
  p2.Fill(two, Paint::Solid({1, 1, 1, 0.5f}));
  EXPECT_EQ(Alpha(img2, 20, 20), Alpha(img2, 5, 5));
}

TEST(PainterComposite, SourceOverKeepsStraightAlpha) {
  struct Case {
    std::string name;
    uint8_t under[4];
    Color over;
    uint8_t want[4];
  };
  // The colour is weighted by alpha and divided by the resulting alpha. For half red over half
  // blue the alpha is 0.5 + 0.5 * 0.5 = 0.75, or 191; red is 0.5 / 0.75 of 255 = 170 and blue 0.25
  // / 0.75 of 255 = 85. Over nothing, red stays at 255 and only the alpha is halved.
  const Case cases[] = {
      {"half red over blue", {0, 0, 255, 255}, {1, 0, 0, 0.5f}, {128, 0, 128, 255}},
      {"half red over nothing", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},
      {"half red over half blue", {0, 0, 255, 128}, {1, 0, 0, 0.5f}, {170, 0, 85, 191}},
      {"opaque replaces", {10, 20, 30, 200}, {0, 1, 0, 1}, {0, 255, 0, 255}},
      {"clear leaves", {10, 20, 30, 200}, {0, 1, 0, 0}, {10, 20, 30, 200}},
  };
  for (const auto& c : cases) {
    Image img(4, 4);
    for (int i = 0; i < 16; ++i) std::copy(c.under, c.under + 4, img.rgba.data() + i * 4);
    Painter p(img);
    p.Fill(Path::Rect(0, 0, 4, 4), Paint::Solid(c.over));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(img.Pixel(1, 1)[k], c.want[k], 1) << c.name << " channel " << k;
  }
}

TEST(PainterPaint, GradientsReachTheirEndColours) {
  Image img(100, 10);
  Painter p(img);
  // One pixel is a hundredth of the way, or 2.55 levels, so the end pixels may miss the pure
  // colour by that much; hence the limits 252 and 3.
  p.Fill(Path::Rect(0, 0, 100, 10), Paint::Linear({0, 0}, {100, 0}, {{0, RED}, {1, BLUE}}));
  EXPECT_GE(img.Pixel(0, 5)[0], 252);
  EXPECT_LE(img.Pixel(0, 5)[2], 3);
  EXPECT_GE(img.Pixel(99, 5)[2], 252);
  EXPECT_LE(img.Pixel(99, 5)[0], 3);
  EXPECT_NEAR(img.Pixel(49, 5)[0], 128, 4);
  EXPECT_NEAR(img.Pixel(49, 5)[2], 128, 4);

  Image rad(64, 64);
  Painter pr(rad);
  // The last stop is opaque black, so the red channel alone tells the distance: pixel 47 lies 15
  // of 30 from the centre, about 128, while the corner lies some 45 away, past the last stop.
  pr.Fill(Path::Rect(0, 0, 64, 64), Paint::Radial({32, 32}, 30, {{0, WHITE}, {1, {0, 0, 0, 1}}}));
  EXPECT_GE(rad.Pixel(32, 32)[0], 245);
  EXPECT_LE(rad.Pixel(0, 0)[0], 1);           // beyond the radius: the last stop
  EXPECT_NEAR(rad.Pixel(47, 32)[0], 128, 6);  // half way out
}

TEST(PainterPaint, BoxGradientFollowsTheShapeWhereverItIsDrawn) {
  for (float offset : {0.f, 37.f}) {
    Image img(120, 60);
    Painter p(img);
    Paint paint = Paint::Linear({0, 0}, {0, 1}, {{0, RED}, {1, BLUE}});
    // The gradient runs from 0 to 1 down a unit box, and this transform stretches that box over
    // rows 10 to 50 at the shape's own place. Without it the whole change of colour would fall
    // within the first pixel row of the image.
    paint.space = Affine::Box(offset, 10, 40, 40);
    p.Fill(Path::Rect(offset, 10, 40, 40), paint);
    EXPECT_GE(img.Pixel(static_cast<int>(offset) + 20, 10)[0], 245) << offset;
    EXPECT_GE(img.Pixel(static_cast<int>(offset) + 20, 49)[2], 245) << offset;
  }
}

TEST(PainterPaint, TransparentStopFadesWithoutDarkFringe) {
  // With premultiplied colours the middle is (0.5, 0.5, 0.5) at alpha 0.5, and dividing by the
  // alpha gives white again. Mixing the straight colours would give 0.5 grey.
  const Paint p = Paint::Linear({0, 0}, {1, 0}, {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 0}}});
  const Color mid = p.At(0.5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
  EXPECT_NEAR(mid.r, 1.f, 1e-4f);  // premultiplied blend: white fades, it does not turn grey
}

TEST(PainterClip, DrawingStaysInsideTheClipUntilRestore) {
  Image img(40, 20);
  Painter p(img);
  p.Save();
  p.ClipTo(Path::Circle({10, 10}, 8));
  p.Fill(Path::Rect(0, 0, 40, 20), Paint::Solid(WHITE));
  p.Restore();
  EXPECT_EQ(Alpha(img, 10, 10), 255);
  EXPECT_EQ(Alpha(img, 30, 10), 0);
  EXPECT_EQ(Alpha(img, 1, 1), 0);
  // The filled rectangle ends on whole pixels, so partial alpha can come from the clip alone. The
  // rim of a circle of radius 8 is about 50 long, so more than 30 such pixels are expected.
  int rim = 0;  // the circle's edge is anti-aliased through the clip
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) rim += Alpha(img, x, y) > 0 && Alpha(img, x, y) < 255;
  }
  EXPECT_GT(rim, 30);
  p.Fill(Path::Rect(30, 0, 10, 20), Paint::Solid(WHITE));
  EXPECT_EQ(Alpha(img, 35, 10), 255);
}

TEST(PainterClip, NestedClipsIntersect) {
  Image img(40, 40);
  Painter p(img);
  p.ClipTo(Path::Rect(0, 0, 25, 40));
  // The two clips span 0..25 and 15..40, so only 15..25 stays open. Were the second to replace the
  // first, x = 30 would be painted; were they joined, x = 10 would be too.
  p.ClipTo(Path::Rect(15, 0, 25, 40));
  p.Fill(Path::Rect(0, 0, 40, 40), Paint::Solid(WHITE));
  EXPECT_EQ(Alpha(img, 10, 20), 0);
  EXPECT_EQ(Alpha(img, 20, 20), 255);
  EXPECT_EQ(Alpha(img, 30, 20), 0);
  // A clip that misses the image leaves nothing to draw on.
  p.ClipTo(Path::Rect(100, 100, 5, 5));
  p.Fill(Path::Rect(0, 0, 40, 40), Paint::Solid(RED));
  EXPECT_EQ(img.Pixel(20, 20)[0], 255);
  // Green is the channel that tells: white has 255 there and red has 0, while the red channel is
  // 255 either way.
  EXPECT_EQ(img.Pixel(20, 20)[1], 255);
}

TEST(PainterShadow, BlurSpreadsAboutThreeSigmaAndFollowsTheOffset) {
  struct Case {
    float blur;
    Vec2 offset;
  };
  for (const Case c : {Case{4, {0, 0}}, Case{4, {0, 10}}, Case{8, {6, -4}}}) {
    // Large enough that no shadow is cut off, which the sum of alpha relies on. The widest case,
    // blur 8 moved by 6, reaches at most 60 + 6 - 25 = 41 on the left and 106 + 25 = 131 on the
    // right.
    Image img(160, 160);
    Painter p(img);
    Shadow s;
    s.color = {0, 0, 0, 1};
    s.blur = c.blur;
    s.offset = c.offset;
    p.DropShadow(Path::Rect(60, 60, 40, 40), s);
    const Extent e = InkExtent(img);
    // Blur acts as the sigma here, and the extra 1 allows for rounding to whole pixels. Blur 4
    // gives a reach of 13, so an unmoved box starting at 60 may have ink from 47 on.
    const float reach = 3 * c.blur + 1;
    EXPECT_GE(e.x0, 60 + c.offset.x - reach);
    EXPECT_LE(e.x1, 100 + c.offset.x + reach);
    EXPECT_GE(e.y0, 60 + c.offset.y - reach);
    EXPECT_LE(e.y1, 100 + c.offset.y + reach);
    EXPECT_LT(e.x0, 60 + c.offset.x - c.blur);  // it does spread past the shape
    EXPECT_GT(Alpha(img, 80 + static_cast<int>(c.offset.x), 80 + static_cast<int>(c.offset.y)), 240);
    // Blurring keeps the amount of shadow.
    EXPECT_NEAR(AlphaSum(img), 1600, 1600 * 0.02);
  }
}

TEST(PainterShadow, InnerShadowStaysInsideAndDarkensTheLitEdge) {
  Image img(80, 80);
  Painter p(img);
  Shadow s;
  s.color = {0, 0, 0, 1};
  s.blur = 3;
  s.offset = {0, 4};
  // The shadow's opening is the box moved down by 4, so it spans rows 24 to 64. Row 21 lies above
  // the opening and is dark; row 58 is 6 away from its lower edge, two sigmas, and gets almost
  // nothing.
  p.InnerShadow(Path::Rect(20, 20, 40, 40), s);
  const Extent e = InkExtent(img);
  EXPECT_GE(e.x0, 20);
  EXPECT_LE(e.x1, 59);
  EXPECT_GE(e.y0, 20);
  EXPECT_LE(e.y1, 59);
  EXPECT_GT(Alpha(img, 40, 21), 200);  // top edge: in the shadow
  EXPECT_LT(Alpha(img, 40, 58), 30);   // bottom edge: lit
  EXPECT_LT(Alpha(img, 40, 40), 5);    // the middle stays clear
}

TEST(PainterStroke, WidthIsCentredOnTheLineWithRoundEnds) {
  Image img(60, 30);
  Painter p(img);
  // Width 8 around y = 15 covers 11..19, which is rows 11 to 18 in full. The round caps have
  // radius 4, so the ends reach x = 6 and x = 54, and together they add one circle, PI * 16, to
  // the 40 x 8 band.
  p.Stroke(Path::Polyline({{10, 15}, {50, 15}}), 8, Paint::Solid(WHITE));
  EXPECT_EQ(Alpha(img, 30, 11), 255);
  EXPECT_EQ(Alpha(img, 30, 18), 255);
  EXPECT_EQ(Alpha(img, 30, 9), 0);
  EXPECT_EQ(Alpha(img, 30, 20), 0);
  EXPECT_GT(Alpha(img, 7, 15), 200);  // round cap reaches half the width past the end
  EXPECT_EQ(Alpha(img, 5, 15), 0);
  EXPECT_NEAR(AlphaSum(img), 40 * 8 + 3.14159 * 16, 6);
}

TEST(PainterStroke, ClosedOutlinesLeaveTheirInsideEmpty) {
  struct Case {
    std::string name;
    Path path;
    Vec2 inside;
  };
  const std::vector<Case> cases = {
      {"square", Path::Rect(10, 10, 40, 40), {30, 30}},
      {"circle", Path::Circle({30, 30}, 20), {30, 30}},
      {"star", Path::Star({30, 30}, 5, 24, 11), {30, 31}},
      {"rounded", Path::RoundedRect(8, 12, 44, 36, 12), {30, 30}},
  };
  for (const auto& c : cases) {
    Image img(60, 60);
    Painter p(img);
    p.Stroke(c.path, 4, Paint::Solid(WHITE));
    EXPECT_EQ(Alpha(img, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), 0) << c.name;
    // A stroke that drew nothing would also leave the inside empty, so some ink is required as
    // well.
    EXPECT_GT(AlphaSum(img), 100) << c.name;
  }
  // Two crossing open strokes in one path must not cancel where they cross.
  Image img(40, 40);
  Painter p(img);
  // The lines cross at (20, 20), which lies in both bands. An even-odd rule over the joined
  // outline would leave a hole there.
  Path cross = Path::Polyline({{5, 5}, {35, 35}});
  cross.Append(Path::Polyline({{35, 5}, {5, 35}}));
  p.Stroke(cross, 6, Paint::Solid(WHITE));
  EXPECT_EQ(Alpha(img, 20, 20), 255);
}

TEST(PainterTransform, ShapesFollowTheCurrentTransform) {
  Image img(40, 40);
  Painter p(img);
  p.Save();
  // The call made last acts on the shape first. Scaling gives x 0..20 and y -2..2, the quarter
  // turn x -2..2 and y 0..20, and the move x 18..22 and y 20..40, so the last inked pixels are 21
  // and 39. A turn the other way would put the box in rows 0 to 19.
  p.Translate(20, 20);
  p.Rotate(90);
  p.Scale(2, 1);
  // A 10x4 box at the origin: scaled to 20x4, turned upright, moved to the middle.
  p.Fill(Path::Rect(0, -2, 10, 4), Paint::Solid(WHITE));
  p.Restore();
  const Extent e = InkExtent(img, 128);
  EXPECT_EQ(e.x0, 18);
  EXPECT_EQ(e.x1, 21);
  EXPECT_EQ(e.y0, 20);
  EXPECT_EQ(e.y1, 39);
  p.Fill(Path::Rect(0, 0, 2, 2), Paint::Solid(WHITE));  // the transform is gone after Restore
  EXPECT_EQ(Alpha(img, 1, 1), 255);
}

TEST(PainterTransform, InverseUndoesTheTransform) {
  // An uneven scale and a rotation do not commute, so an inverse that undid the parts in the wrong
  // order would miss the point.
  const Affine m = Affine::Translate(5, -3) * Affine::Rotate(30) * Affine::Scale(2, 0.5f);
  const Vec2 p{7, 11};
  const Vec2 back = m.Inverse().Apply(m.Apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
}

TEST(PainterLayer, AGroupFadesAsOne) {
  auto paint = [](bool layer) {
    Image img(30, 10);
    Painter p(img);
    if (layer) {
      p.BeginLayer(0.5f);
    } else {
      p.SetOpacity(0.5f);
    }
    p.Fill(Path::Rect(0, 0, 20, 10), Paint::Solid(WHITE));
    p.Fill(Path::Rect(10, 0, 20, 10), Paint::Solid(WHITE));
    if (layer) p.EndLayer();
    return img;
  };
  const Image layered = paint(true);
  EXPECT_NEAR(Alpha(layered, 5, 5), 128, 1);
  EXPECT_NEAR(Alpha(layered, 15, 5), 128, 1);  // the overlap does not show through
  const Image plain = paint(false);
  // Faded one by one, the shapes let through 0.5 * 0.5 where they overlap, which leaves an alpha
  // of 0.75 * 255 = 191. This shows that the layer makes the difference.
  EXPECT_NEAR(Alpha(plain, 15, 5), 191, 1);
}

TEST(PainterImage, DrawImageScalesIntoItsRectangle) {
  Image src(2, 2);
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int i = 0; i < 4; ++i) std::copy(colours[i], colours[i] + 4, src.rgba.data() + i * 4);
  Image img(40, 40);
  Painter p(img);
  // Each texel becomes a 10x10 block. The samples sit 2 or 3 pixels inside the outer corners, well
  // away from the seams at 20, where scaling may mix neighbours.
  p.DrawImage(src, {10, 10, 20, 20});
  EXPECT_EQ(img.Pixel(12, 12)[0], 255);  // top-left texel
  EXPECT_EQ(img.Pixel(27, 12)[1], 255);  // top-right
  EXPECT_EQ(img.Pixel(12, 27)[2], 255);  // bottom-left
  EXPECT_EQ(Alpha(img, 5, 5), 0);
  EXPECT_EQ(Alpha(img, 35, 20), 0);
}

TEST(PainterRobustness, WildCoordinatesNeitherCrashNorSpill) {
  const float NaN = std::nanf("");
  const float INF = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    Path path;
  };
  const std::vector<Case> cases = {
      {"nan point", Path::Polygon({{1, 1}, {NaN, 5}, {10, 10}})},
      {"infinite point", Path::Polygon({{1, 1}, {INF, 5}, {10, 10}})},
      {"huge rectangle", Path::Rect(-1e30f, -1e30f, 2e30f, 2e30f)},
      {"far away", Path::Circle({1e20f, 1e20f}, 5)},
      {"nan radius", Path::Circle({8, 8}, NaN)},
  };
  for (const auto& c : cases) {
    Image img(16, 16);
    Painter p(img);
    p.Fill(c.path, Paint::Solid(WHITE));
    // NaN also comes in through the paint, the blur and the transform, since each takes its own
    // way into the painter. Comparisons with NaN are false, and converting a float to an int it
    // does not fit is undefined behaviour in C++.
    p.Fill(c.path, Paint::Linear({0, 0}, {NaN, 0}, {{0, RED}, {1, BLUE}}));
    p.Stroke(c.path, 3, Paint::Solid(WHITE));
    Shadow s;
    s.blur = NaN;
    p.DropShadow(c.path, s);
    s.blur = 1e9f;
    p.DropShadow(c.path, s);
    p.InnerShadow(c.path, s);
    p.Save();
    p.ClipTo(c.path);
    p.Fill(Path::Rect(0, 0, 16, 16), Paint::Solid(RED));
    p.Restore();
    Image src(2, 2);
    p.Save();
    p.Scale(NaN, 1);
    p.DrawImage(src, {0, 0, 4, 4});
    p.Restore();
    SUCCEED() << c.name;  // the sanitizers are the judge here
  }
  // A huge shape still covers what it should.
  Image img(8, 8);
  Painter p(img);
  // Keeps a painter that simply drops large coordinates from passing: this box reaches far past
  // the image on every side and has to fill it.
  p.Fill(Path::Rect(-1e30f, -1e30f, 2e30f, 2e30f), Paint::Solid(WHITE));
  EXPECT_EQ(Alpha(img, 4, 4), 255);
}

TEST(PainterPath, SvgDataBuildsTheOutline) {
  struct Case {
    std::string d;
    RectF bounds;
  };
  // Bounds follow the curve, not its control points: the quadratic peaks at 0.25 * 10 - 0.5 * 10 +
  // 0.25 * 10 = 0 and the cubic at 0.75 * -10 = -7.5. The two arcs differ in the sweep flag alone,
  // which picks the upper or lower half. In the last case z returns to the start, so m20 0 lands
  // at x = 20, not 30.
  const Case cases[] = {
      {"M0 0 H10 V20 H0 Z", {0, 0, 10, 20}},
      {"m5 5 l10 0 l0 10 z", {5, 5, 10, 10}},
      {"M0 10 Q10 -10 20 10", {0, 0, 20, 10}},
      {"M0 0 C0 -10 20 -10 20 0", {0, -7.5f, 20, 7.5f}},
      {"M0 0 A10 10 0 0 1 20 0", {0, -10, 20, 10}},
      {"M0 0 A10 10 0 0 0 20 0", {0, 0, 20, 10}},
      {"M0,0 10,0 10,10", {0, 0, 10, 10}},  // implicit line-tos after a move
      {"M0 0 h10 v10 z m20 0 h5 v5 z", {0, 0, 25, 10}},
  };
  for (const auto& c : cases) {
    auto path = Path::FromSvg(c.d);
    ASSERT_TRUE(path.Ok()) << c.d << ": " << path.ErrorText();
    const RectF b = path->Bounds();
    EXPECT_NEAR(b.x, c.bounds.x, 0.2f) << c.d;
    EXPECT_NEAR(b.y, c.bounds.y, 0.2f) << c.d;
    EXPECT_NEAR(b.w, c.bounds.w, 0.2f) << c.d;
    EXPECT_NEAR(b.h, c.bounds.h, 0.2f) << c.d;
  }
  // In turn: numbers without a command, a move and a line lacking their y, an unknown letter, and
  // an arc whose large-arc flag is neither 0 nor 1.
  for (const std::string bad : {"10 10", "M 0", "M0 0 L 5", "M0 0 X 4 4", "M0 0 A 5 5 0 2 1 4 4"}) {
    EXPECT_FALSE(Path::FromSvg(bad).Ok()) << bad;
  }
}

TEST(PainterGloss, HighlightsTheUpperPartOnlyInsideTheShape) {
  Image img(100, 60);
  Painter p(img);
  // 0.2 of 255 is 51, so a pixel that still reads 51 was not touched. The ground is opaque, so the
  // highlight can show only as a change of colour.
  p.Fill(Path::Rect(0, 0, 100, 60), Paint::Solid({0.2f, 0.2f, 0.2f, 1}));
  p.Gloss(Path::RoundedRect(10, 10, 80, 40, 12), 0.6f, 0.5f);
  EXPECT_GT(img.Pixel(50, 14)[0], 120);  // near the top: bright
  EXPECT_EQ(img.Pixel(50, 45)[0], 51);   // lower half: untouched
  EXPECT_EQ(img.Pixel(5, 14)[0], 51);    // outside the shape: untouched
  // A highlight is white light: it brightens without tinting, down to its lower edge.
  for (int y = 10; y < 35; ++y) {
    const uint8_t* px = img.Pixel(50, y);
    EXPECT_EQ(px[0], px[1]) << y;
    EXPECT_EQ(px[1], px[2]) << y;
    EXPECT_EQ(px[3], 255) << y;
  }
}

}  // namespace
}  // namespace glorvin
