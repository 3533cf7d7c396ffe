#pragma once
// Draws the scene with an SDL_Renderer (the software one, in the window and offscreen alike, so
// both give the same pixels). Each frame it builds the scene's RenderList and compares it with
// the last one drawn: when nothing changed it does no SDL work at all.
//
// Textures are cached by image identity and version (the grey copy beside the plain one), text
// lines by content, size, weight and outline, and a masked raw image's composition by its mask:
// it is composed again only when the mask's content, the texture or the size changed. Entries
// unused for a while are dropped.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Result.h"
#include "platform/scene/Image.h"
#include "platform/scene/RenderList.h"
#include "platform/sdl/SdlFonts.h"


namespace glorvin {

class Scene;

class SdlRenderer {
 public:
  // `renderer` stays the caller's and is used until this object is gone. `targetSurface` gives
  // the surface the renderer draws into, when known: the renderer then clears it itself (SDL's
  // clear streams past the cache and costs several times a plain fill).
  SdlRenderer(Scene& scene, SDL_Renderer* renderer, std::function<SDL_Surface*()> targetSurface = {});
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the frame when it differs from the last one drawn (or after Invalidate); true if it drew.
  bool Render();
  // The next Render draws even when nothing changed (a window that was exposed or resized).
  void Invalidate() { invalid_ = true; }

  uint64_t DrawnFrames() const { return drawn_; }
  uint64_t SkippedFrames() const { return skipped_; }
  size_t CachedTextures() const { return textures_.size() + texts_.size() + composed_.size(); }
  const RenderList& LastDrawn() const { return lists_[current_ ^ 1]; }

  // Fills the whole target with black, bars included.
  void Clear();

  // The pixels of the target as last drawn (RGBA, rows top to bottom).
  Result<Image> ReadPixels();
  Result<void> SaveScreenshot(const std::string& pngPath);

  SdlFonts& Fonts() { return fonts_; }

 private:
  struct TextureEntry {
    std::shared_ptr<const Image> image;
    uint64_t version = 0;
    SDL_Texture* plain = nullptr;
    SDL_Texture* grey = nullptr;
    bool opaque = false;
    uint64_t used = 0;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t used = 0;
  };
  struct ComposedEntry {
    std::shared_ptr<const RasterMask> mask;
    std::shared_ptr<const Image> image;
    uint64_t version = 0;
    uint64_t maskHash = 0;
    Rect uv;
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
  };

  void Draw(const RenderList& list);
  void DrawCommand(const RenderList& list, const RenderCommand& cmd);
  SDL_Texture* ImageTexture(const RenderList& list, const RenderCommand& cmd, bool grey, bool& opaque);
  TextEntry* TextTexture(const RenderList& list, const RenderCommand& cmd);
  SDL_Texture* Composed(const RenderList& list, const RenderCommand& cmd);
  SDL_Texture* Upload(const Image& image);
  void Sweep();

  Scene& scene_;
  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  std::function<SDL_Surface*()> targetSurface_;
  RenderList lists_[2];
  int current_ = 0;
  bool invalid_ = true;
  uint64_t drawn_ = 0;
  uint64_t skipped_ = 0;
  std::unordered_map<const Image*, TextureEntry> textures_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::unordered_map<const RasterMask*, ComposedEntry> composed_;
  std::string key_;
  std::vector<uint32_t> pixels_;
  std::vector<SDL_Vertex> vertices_;
  bool clipSet_ = false;
  SDL_Rect clip_{};
};

}  // namespace glorvin
