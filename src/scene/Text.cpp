/*
 * Gathers a text's settings and its node's size into one parameter set, and keeps the last
 * computed layout until something it depends on changes.
 */
#include "scene/Text.h"

#include "scene/Node.h"

namespace glorvin {

TextLayoutParams Text::Params(float pixelScale) const {
  const Vec2 size = GetNode().Size();
  TextLayoutParams p;
  p.width = size.x;
  p.height = size.y;
  p.fontSize = fontSize;
  p.bold = bold;
  p.lineSpacing = lineSpacing;
  p.alignment = alignment;
  p.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  p.truncate = verticalOverflow == VerticalOverflow::Truncate;
  p.bestFit = resizeTextForBestFit;
  p.minSize = resizeTextMinSize;
  p.maxSize = resizeTextMaxSize;
  p.pixelScale = pixelScale;
  return p;
}

const TextLayout& Text::Layout(FontMetrics& metrics, float pixelScale) const {
  const TextLayoutParams p = Params(pixelScale);
  // Metrics are compared by address, so another FontMetrics object forces a new layout. One layout
  // is kept: alternating between two pixel scales recomputes each time and overwrites what earlier
  // references point to.
  if (!cached_ || cachedMetrics_ != &metrics || !(p == cachedParams_) || cachedText_ != text) {
    cachedLayout_ = TextLayout::Compute(text, p, metrics);
    cachedText_ = text;
    cachedParams_ = p;
    cachedMetrics_ = &metrics;
    cached_ = true;
  }
  return cachedLayout_;
}

Vec2 Text::PreferredSize(FontMetrics& metrics) const { return TextLayout::PreferredSize(text, Params(1), metrics); }

}  // namespace glorvin
