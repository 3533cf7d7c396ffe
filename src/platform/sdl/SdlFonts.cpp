#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/Runtime.h"
#include "platform/sdl/GlyphStandIns.h"

namespace glorvin {

namespace {
// In one read: a font file is most of a megabyte, and going through it a character at a time
// costs milliseconds before the first frame.
std::vector<uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

int Size(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 1000); }

std::string Drawable(std::string_view text, TTF_Font* font) {
  return WithGlyphStandIns(text, [font](uint32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
}
}  // namespace

SdlFonts::SdlFonts(Runtime& runtime) : service_(runtime.Get<FontService>()) {
  if (TTF_Init() != 0) return;
  regular_ = ReadAll(REGULAR);
  bold_ = ReadAll(BOLD);
  if (bold_.empty()) bold_ = regular_;
  ok_ = !regular_.empty();
  if (ok_) service_.SetMetrics(this);
}

SdlFonts::~SdlFonts() {
  if (&service_.Metrics() == this) service_.SetMetrics(nullptr);
  // The fonts close while the library they belong to is still up.
  fonts_.clear();
  TTF_Quit();
}

TTF_Font* SdlFonts::Font(int pixelSize, bool bold, int outline) {
  if (!ok_) return nullptr;
  const auto key = std::make_tuple(pixelSize, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const auto& face = bold ? bold_ : regular_;
  SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key].reset(font);
  return font;
}

float SdlFonts::TextWidth(std::string_view text, float pixelSize, bool bold) {
  TTF_Font* font = Font(Size(pixelSize), bold, 0);
  if (!font) return FontMetrics::TextWidth(text, pixelSize, bold);
  scratch_ = Drawable(text, font);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return FontMetrics::TextWidth(text, pixelSize, bold);
  // Metrics at a rounded size, scaled back to the size asked for.
  return w * pixelSize / Size(pixelSize);
}

float SdlFonts::LineHeight(float pixelSize, bool bold) {
  TTF_Font* font = Font(Size(pixelSize), bold, 0);
  if (!font) return FontMetrics::LineHeight(pixelSize, bold);
  return static_cast<float>(TTF_FontLineSkip(font)) * pixelSize / Size(pixelSize);
}

SdlOwned<SDL_Surface> SdlFonts::RenderLine(std::string_view text, int pixelSize, bool bold, int outline) {
  TTF_Font* font = Font(std::max(pixelSize, 1), bold, std::max(outline, 0));
  if (!font || text.empty()) return nullptr;
  scratch_ = Drawable(text, font);
  SdlOwned<SDL_Surface> glyphs(TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!glyphs || glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) return glyphs;
  return SdlOwned<SDL_Surface>(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace glorvin
