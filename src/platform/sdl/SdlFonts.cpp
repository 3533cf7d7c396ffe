#include "platform/sdl/SdlFonts.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/Runtime.h"
#include "platform/sdl/GlyphStandIns.h"
#include "platform/sdl/LoadedLibraries.h"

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
  const TtfLibrary& ttf = *TtfLibrary::Get();
  return WithGlyphStandIns(text, [&ttf, font](uint32_t cp) { return ttf.GlyphIsProvided32(font, cp) != 0; });
}
}  // namespace

// SDL_ttf is loaded and the faces read on a thread while the game opens its window; the first
// measurement or line waits for them.
SdlFonts::SdlFonts(Runtime& runtime)
    : service_(runtime.Get<FontService>()), loading_(std::async(std::launch::async, [] {
        Faces faces;
        faces.ttf = TtfLibrary::Get();
        if (!faces.ttf || faces.ttf->Init() != 0) {
          faces.ttf = nullptr;
          return faces;
        }
        faces.regular = ReadAll(REGULAR);
        faces.bold = ReadAll(BOLD);
        if (faces.bold.empty()) faces.bold = faces.regular;
        return faces;
      })) {
  // Until the faces are there (and without them) the metrics are the built-in proportions.
  service_.SetMetrics(this);
}

SdlFonts::~SdlFonts() {
  if (&service_.Metrics() == this) service_.SetMetrics(nullptr);
  Ready();
  // The fonts close while the library they belong to is still up.
  fonts_.clear();
  if (ttf_) ttf_->Quit();
}

bool SdlFonts::Ready() {
  if (loading_.valid()) {
    Faces faces = loading_.get();
    ttf_ = faces.ttf;
    regular_ = std::move(faces.regular);
    bold_ = std::move(faces.bold);
    ok_ = ttf_ && !regular_.empty();
  }
  return ok_;
}

TTF_Font* SdlFonts::Font(int pixelSize, bool bold, int outline) {
  if (!Ready()) return nullptr;
  const auto key = std::make_tuple(pixelSize, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const auto& face = bold ? bold_ : regular_;
  SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
  TTF_Font* font = rw ? ttf_->OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font && outline > 0) ttf_->SetFontOutline(font, outline);
  fonts_[key].reset(font);
  return font;
}

float SdlFonts::TextWidth(std::string_view text, float pixelSize, bool bold) {
  TTF_Font* font = Font(Size(pixelSize), bold, 0);
  if (!font) return FontMetrics::TextWidth(text, pixelSize, bold);
  scratch_ = Drawable(text, font);
  int w = 0, h = 0;
  if (ttf_->SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return FontMetrics::TextWidth(text, pixelSize, bold);
  // Metrics at a rounded size, scaled back to the size asked for.
  return w * pixelSize / Size(pixelSize);
}

float SdlFonts::LineHeight(float pixelSize, bool bold) {
  TTF_Font* font = Font(Size(pixelSize), bold, 0);
  if (!font) return FontMetrics::LineHeight(pixelSize, bold);
  return static_cast<float>(ttf_->FontLineSkip(font)) * pixelSize / Size(pixelSize);
}

SdlOwned<SDL_Surface> SdlFonts::RenderLine(std::string_view text, int pixelSize, bool bold, int outline) {
  TTF_Font* font = Font(std::max(pixelSize, 1), bold, std::max(outline, 0));
  if (!font || text.empty()) return nullptr;
  scratch_ = Drawable(text, font);
  SdlOwned<SDL_Surface> glyphs(ttf_->RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!glyphs || glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) return glyphs;
  return SdlOwned<SDL_Surface>(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace glorvin
