#pragma once
// Breaking a text into lines inside a rect: explicit newlines, wrapping at spaces (and around CJK
// characters, which may break anywhere), words longer than the line broken between characters,
// best fit (the largest size in [minSize, maxSize] whose text fits), nine-way alignment, and
// vertical truncation (lines below the rect are dropped, but the first line always stays).
//
// Everything is in the node's own units with y measured down from the rect's top; glyph widths
// are taken at fontSize * pixelScale, the size the text is rasterised at.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "render/FontMetrics.h"
#include "render/TextAnchor.h"

namespace glorvin {

struct TextLayoutParams {
  float width = 0;
  float height = 0;
  int fontSize = 14;
  bool bold = false;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = true;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  float pixelScale = 1;

  friend bool operator==(const TextLayoutParams&, const TextLayoutParams&) = default;
};

struct TextLine {
  uint32_t start = 0;   // byte offset in the text
  uint32_t length = 0;  // bytes, trailing spaces left out
  float x = 0;          // left edge, from the rect's left
  float y = 0;          // top of the line, down from the rect's top
  float width = 0;
};

struct TextLayout {
  int fontSize = 0;
  float lineHeight = 0;  // baseline to baseline, line spacing included
  std::vector<TextLine> lines;
  float width = 0;   // the widest line
  float height = 0;  // all lines, before truncation

  static TextLayout Compute(std::string_view text, const TextLayoutParams& params, FontMetrics& metrics);
  // The size the text asks for: the widest paragraph unwrapped, and the height of the lines
  // wrapped at params.width (unwrapped when params.wrap is off).
  static Vec2 PreferredSize(std::string_view text, const TextLayoutParams& params, FontMetrics& metrics);
};

}  // namespace glorvin
