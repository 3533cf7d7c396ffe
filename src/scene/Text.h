#pragma once
// A text in the node's rect, drawn with the DejaVu faces: size, colour, bold, nine-way alignment,
// line spacing, wrapping or overflowing horizontally, truncated or overflowing vertically, best
// fit between two sizes, and an outline and a drop shadow for the game's look (sizes in units).

#include <string>

#include "render/TextAnchor.h"
#include "render/TextLayout.h"
#include "scene/Graphic.h"

namespace glorvin {

class Text final : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
  enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

  Text() : Graphic(Kind::Text) {}

  std::string text;
  int fontSize = 14;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // No outline while outlineWidth is 0; no shadow while shadowOffset is (0, 0).
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{};

  // The lines in the current rect, glyphs measured at pixelScale device pixels per unit. Kept
  // until the text, the rect or a setting changes.
  const TextLayout& Layout(FontMetrics& metrics, float pixelScale) const;
  // The size the text asks for in a layout (see TextLayout::PreferredSize).
  Vec2 PreferredSize(FontMetrics& metrics) const;
  TextLayoutParams Params(float pixelScale) const;

 private:
  mutable std::string cachedText_;
  mutable TextLayoutParams cachedParams_;
  mutable const FontMetrics* cachedMetrics_ = nullptr;
  mutable bool cached_ = false;
  mutable TextLayout cachedLayout_;
};

}  // namespace glorvin
