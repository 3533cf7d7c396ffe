#pragma once
// How wide a line of text is and how far apart lines are, for wrapping, best fit and layout.
// The base answers with fixed proportions of the size (so layout works without a font backend,
// as in tests); the renderer's fonts answer with the real glyphs.

#include <string_view>

namespace glorvin {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // The advance width of one line of UTF-8 text at a pixel size.
  virtual float TextWidth(std::string_view text, float pixelSize, bool bold);
  // The distance between the baselines of two lines at line spacing 1.
  virtual float LineHeight(float pixelSize, bool bold);
};

}  // namespace glorvin
