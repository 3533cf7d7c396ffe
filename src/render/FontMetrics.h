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

// The metrics text layout uses, a runtime service: those of the renderer's fonts once a backend
// has set them, else the built-in proportions.
class FontService {
 public:
  FontService() = default;
  FontService(const FontService&) = delete;
  FontService& operator=(const FontService&) = delete;

  FontMetrics& Metrics() const { return *current_; }
  // nullptr: back to the built-in proportions.
  void SetMetrics(FontMetrics* fonts) { current_ = fonts ? fonts : &builtIn_; }

 private:
  FontMetrics builtIn_;
  FontMetrics* current_ = &builtIn_;
};

}  // namespace glorvin
