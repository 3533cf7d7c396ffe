#pragma once
// The DejaVu faces through SDL2_ttf, a runtime service: glyph metrics for text layout (it puts
// itself in as the FontService's metrics while it lives), and lines of text rasterised white
// on transparent for the renderers (they tint them). Faces are read into memory once; a font is
// opened per pixel size, weight and outline on first use and kept.

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "render/FontMetrics.h"

namespace glorvin {

class Runtime;
struct TtfLibrary;

class SdlFonts final : public FontMetrics {
 public:
  static constexpr const char* REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit SdlFonts(Runtime& runtime);
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // False when a face could not be read; metrics then fall back to the built-in proportions.
  // Waits for the faces.
  bool Ok() { return Ready(); }

  float TextWidth(std::string_view text, float pixelSize, bool bold) override;
  float LineHeight(float pixelSize, bool bold) override;

  // A new ARGB8888 surface with the line in white (outline > 0: the glyphs grown by that many
  // pixels, for drawing an outline under the text); null on failure.
  SdlOwned<SDL_Surface> RenderLine(std::string_view text, int pixelSize, bool bold, int outline);

 private:
  struct Faces {
    const TtfLibrary* ttf = nullptr;
    std::vector<uint8_t> regular;
    std::vector<uint8_t> bold;
  };

  _TTF_Font* Font(int pixelSize, bool bold, int outline);
  // Takes the faces in once they are read (waiting for them); false without them.
  bool Ready();

  FontService& service_;
  std::future<Faces> loading_;
  const TtfLibrary* ttf_ = nullptr;
  bool ok_ = false;
  std::vector<uint8_t> regular_;
  std::vector<uint8_t> bold_;
  std::map<std::tuple<int, bool, int>, SdlOwned<_TTF_Font>> fonts_;
  std::string scratch_;
};

}  // namespace glorvin
