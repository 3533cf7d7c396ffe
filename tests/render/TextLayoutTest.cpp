#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/TextLayout.h"
#include "scene/FixedFontMetrics.h"

namespace glorvin::test {
namespace {

// Start and length are byte positions, so `text` must be the very string that was laid out. An
// ideograph here takes three bytes, so a line of two has length 6.
std::vector<std::string> Lines(std::string_view text, const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& l : layout.lines) out.emplace_back(text.substr(l.start, l.length));
  return out;
}

TextLayoutParams Box(float w, float h, int size = 10) {
  TextLayoutParams p;
  p.width = w;
  p.height = h;
  p.fontSize = size;
  return p;
}

TEST(TextLayout, BreaksLines) {
  FixedFontMetrics fonts;
  struct Case {
    const char* name;
    std::string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // With 10 units per character, "ccc dd" fills 60 exactly and stays whole, while adding " e"
  // would need 80. A word is cut only when it is too long for a line of its own: "ab abcdefgh" at
  // 50 first breaks at the space, then after five letters.
  const Case cases[] = {
      {"fits on one line", "hello world", 200, true, {"hello world"}},
      {"wraps at the space", "hello world", 80, true, {"hello", "world"}},
      {"spaces at the break vanish", "ab    cd", 40, true, {"ab", "cd"}},
      {"greedy fill", "a bb ccc dd e", 60, true, {"a bb", "ccc dd", "e"}},
      {"long word cut between characters", "abcdefghij", 40, true, {"abcd", "efgh", "ij"}},
      {"long word after a short one", "ab abcdefgh", 50, true, {"ab", "abcde", "fgh"}},
      {"newlines kept", "one\ntwo\n\nfour", 500, true, {"one", "two", "", "four"}},
      {"no wrapping", "hello world", 30, false, {"hello world"}},
      {"ideographs break anywhere",
       "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c",
       20,
       true,
       {"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xb8\x96\xe7\x95\x8c"}},
      {"exact fit does not break", "abcd efgh", 90, true, {"abcd efgh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayoutParams p = Box(c.width, 1000);
    p.wrap = c.wrap;
    const TextLayout layout = TextLayout::Compute(c.text, p, fonts);
    EXPECT_EQ(Lines(c.text, layout), c.lines);
  }
}

TEST(TextLayout, AlignsLinesInTheRect) {
  FixedFontMetrics fonts;
  struct Case {
    TextAnchor anchor;
    float x0, y0;  // first line
  };
  // Two lines of 50 and 30 units in a 100 x 100 rect; each line is 12 units tall.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 25, 0},   {TextAnchor::UpperRight, 50, 0},
      {TextAnchor::MiddleLeft, 0, 38}, {TextAnchor::MiddleCenter, 25, 38}, {TextAnchor::LowerRight, 50, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TextLayoutParams p = Box(100, 100);
    p.alignment = c.anchor;
    const TextLayout layout = TextLayout::Compute("hello\nabc", p, fonts);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].x, c.x0, 1e-3);
    EXPECT_NEAR(layout.lines[0].y, c.y0, 1e-3);
    EXPECT_NEAR(layout.lines[1].y - layout.lines[0].y, 12, 1e-3);
    // Lines are aligned one by one, not as a block: centred, the 30-unit line starts at 25 + 20 *
    // 0.5 = 35, which is (100 - 30) / 2.
    EXPECT_NEAR(layout.lines[1].x, c.x0 + (50 - 30) * AnchorX(c.anchor), 1e-3);
  }
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  FixedFontMetrics fonts;
  struct Case {
    const char* text;
    float w, h;
    int minSize, maxSize, expected;
  };
  // The first row stops at 33 because at 34 three letters need 102 units; two per line makes three
  // lines, 122.4 tall. In the second, 12 needs a height of 14.4 and 13 would need 15.6.
  const Case cases[] = {
      {"abcde", 100, 100, 5, 40, 33},    // wrapped "abc" / "de": 3 em across, 2.4 em down
      {"abcde", 1000, 15, 5, 40, 12},    // height-bound: 1.2 em <= 15
      {"ab cd", 40, 100, 5, 40, 20},     // two lines of 2 em: 2 x 24 <= 100, at 21 "ab" overflows
      {"abcdefghij", 10, 10, 8, 40, 8},  // nothing fits: the minimum
      {"a", 1000, 1000, 5, 30, 30},      // never above the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutParams p = Box(c.w, c.h);
    p.bestFit = true;
    p.minSize = c.minSize;
    p.maxSize = c.maxSize;
    EXPECT_EQ(TextLayout::Compute(c.text, p, fonts).fontSize, c.expected);
  }
}

TEST(TextLayout, TruncationDropsLinesBelowButKeepsTheFirst) {
  FixedFontMetrics fonts;
  TextLayoutParams p = Box(1000, 30);  // room for two 12-unit lines
  EXPECT_EQ(TextLayout::Compute("1\n2\n3\n4", p, fonts).lines.size(), 2u);
  // Less than one line's height, yet the first line survives. With truncation off, the same height
  // drops nothing.
  p.height = 5;
  EXPECT_EQ(TextLayout::Compute("1\n2", p, fonts).lines.size(), 1u);
  p.truncate = false;
  EXPECT_EQ(TextLayout::Compute("1\n2\n3", p, fonts).lines.size(), 3u);
}

TEST(TextLayout, MeasuresAtTheRasterSize) {
  // Widths come from the metrics at fontSize * pixelScale and are given back in units.
  struct Halving final : FontMetrics {
    // Width is deliberately not proportional to size. At scale 2 the text is measured at 20 px, 4
    // * 10 = 40 px, or 20 units; measuring at 10 px and scaling afterwards would give 40 both
    // times.
    float TextWidth(std::string_view text, float px, bool) override {
      return text.size() * (px >= 20 ? px * 0.5f : px);
    }
    float LineHeight(float px, bool) override { return px; }
  } fonts;
  TextLayoutParams p = Box(1000, 1000);
  p.pixelScale = 2;
  EXPECT_NEAR(TextLayout::Compute("abcd", p, fonts).width, 20, 1e-3);
  p.pixelScale = 1;
  EXPECT_NEAR(TextLayout::Compute("abcd", p, fonts).width, 40, 1e-3);
}

TEST(TextLayout, PreferredSizeIsTheWidestParagraphAndTheWrappedHeight) {
  FixedFontMetrics fonts;
  // The width ignores wrapping: "aaa bbb" counts 7 characters, 70 units, although the box is 50
  // wide. The height does follow the wrapping, and the box height of 0 does not limit it.
  const Vec2 size = TextLayout::PreferredSize("aaa bbb\ncc", Box(50, 0), fonts);
  EXPECT_NEAR(size.x, 70, 1e-3);
  EXPECT_NEAR(size.y, 3 * 12, 1e-3);  // "aaa", "bbb", "cc"
}

}  // namespace
}  // namespace glorvin::test
