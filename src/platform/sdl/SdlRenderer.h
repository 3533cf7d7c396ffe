#pragma once
// Draws the frame with an SDL_Renderer (the software one, in the window and offscreen alike, so
// both give the same pixels). Each frame it asks the FrameSource for the RenderList and compares it with
// the last one drawn: when nothing changed it does no SDL work at all; when a few commands changed
// it redraws only the window rects they covered before and cover now (cleared, then every command
// meeting them drawn in order, clipped to them), so the pixels are those of a full redraw. A scaled
// copy would be the one draw whose pixels depend on its clip (SDL stretches only the clipped part):
// into a plain target surface it is stretched straight in (ScaledBlit), each pixel worked out from
// the picture and the rect alone, from a copy of ours once its size held for a frame (a size that
// changes every frame makes no texture); into a texture, from a stretched copy kept beside the
// source. The first frame, an invalidated target, a new output size or a change too large or too
// scattered draws everything.
//
// A fill on whole pixels over everything drawn before it (a full-screen view's background) is a
// cover: what an opaque one covers is not drawn at all, and under a translucent one the screen is
// kept as drawn while it holds still (StillScreen), so a frame draws only what is above the view.
//
// Textures are cached by image identity and version (the grey copy beside the plain one), text
// lines by content, size, weight and outline, and a masked raw image's composition by its mask:
// it is composed again only when the mask's content, the texture or the size changed. Entries
// unused for a while are dropped, and those the frame being drawn does not use are held to a few
// megabytes (text lines, which a rolling number makes one a frame, to less). Of the scaled copies
// only the latest size of a picture on screen is kept for sure; the other sizes (a picture that
// grows or pulses leaves one a frame) are held to a couple of megabytes, since a copy is made
// again from its texture in one stretch. An image that can make its pixels again (Image::remake)
// lets them go once its texture holds them (unless a composition reads them at every stroke);
// they are made again when a grey copy, a composition or a texture dropped meanwhile needs them.
//
// A layer (a turned subtree) is drawn upright into pixels of its own, kept by its key while its
// content stays the same, and shown turned (TurnedBlit, or SDL from a texture when the target is
// not a plain surface). The pixels hold straight alpha: what SDL's blending leaves in a transparent
// target is premultiplied, so it is divided out once after the layer is drawn, and blending the
// whole then gives what blending its commands one by one gave.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Result.h"
#include "platform/sdl/HeapGiveBack.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/StillScreen.h"
#include "render/Image.h"
#include "render/RenderList.h"

namespace glorvin {

class FrameSource;
class Runtime;

class SdlRenderer {
 public:
  // `renderer` stays the caller's and is used until this object is gone. `targetSurface` gives
  // the surface the renderer draws into, when known: the renderer then clears it itself (SDL's
  // clear streams past the cache and costs several times a plain fill).
  SdlRenderer(Runtime& runtime, SDL_Renderer* renderer, std::function<SDL_Surface*()> targetSurface = {});
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the frame when it differs from the last one drawn (or after Invalidate); true if it drew.
  bool Render();
  // The next Render draws even when nothing changed (a window that was exposed or resized).
  void Invalidate() { invalid_ = true; }

  uint64_t DrawnFrames() const { return drawn_; }
  uint64_t SkippedFrames() const { return skipped_; }
  // Frames drawn as dirty rects only (a subset of DrawnFrames).
  uint64_t PartialFrames() const { return partial_; }
  // The rects the last frame drawn redrew when it redrew only those (they may reach past the
  // target), null when it drew everything: what a window must present.
  const std::vector<SDL_Rect>* ChangedRects() const { return lastPartial_ ? &dirty_ : nullptr; }
  // Textures made from images so far (grey copies included).
  uint64_t Uploads() const { return uploads_; }
  // Scaled copies made so far (a picture drawn at a size it holds is copied at that size once).
  uint64_t ScaledCopies() const { return scaledCopies_; }
  // Frames drawn over a kept still screen (see StillScreen) rather than drawing what it shows.
  uint64_t StillFrames() const { return stillFrames_; }
  // Screens under a full-screen view kept so far (each a copy of the target's pixels).
  uint64_t StillKept() const { return stillKept_; }
  // The pixel bytes the caches hold, by kind.
  struct HeldBytes {
    size_t textures = 0;  // uploaded images and their grey copies
    size_t copies = 0;    // scaled copies
    size_t texts = 0;
    size_t composed = 0;  // masked raw images
    size_t layers = 0;    // turned subtrees' pixels and textures
    size_t Total() const { return textures + copies + texts + composed + layers; }
  };
  HeldBytes Held() const;

  // Fills the whole target with black, bars included.
  void Clear();

  // The pixels of the target as last drawn (RGBA, rows top to bottom).
  Result<Image> ReadPixels();
  Result<void> SaveScreenshot(const std::string& pngPath);

  SdlFonts& Fonts() { return fonts_; }

  // Off, a still screen under a translucent full-screen cover is drawn command by command every
  // frame: what its kept pixels stand for.
  void SetStillScreens(bool on) { stillScreens_ = on; }

 private:
  struct TextureEntry {
    ImagePtr image;
    uint64_t version = 0;
    SdlOwned<SDL_Texture> plain;
    SdlOwned<SDL_Texture> grey;
    bool opaque = false;
    uint64_t used = 0;
  };
  struct TextEntry {
    SdlOwned<SDL_Texture> texture;
    int width = 0, height = 0;
    uint64_t used = 0;
  };
  struct ComposedEntry {
    std::shared_ptr<const RasterMask> mask;
    ImagePtr image;
    uint64_t version = 0;
    uint64_t maskHash = 0;
    Rect uv;
    int width = 0, height = 0;
    SdlOwned<SDL_Texture> texture;
    uint64_t used = 0;
  };
  struct LayerEntry {
    RenderList content;             // what the pixels show, in their own coordinates
    std::vector<uint32_t> pixels;   // straight-alpha ARGB8888
    SdlOwned<SDL_Texture> texture;  // made of the pixels when SDL must draw them
    int width = 0, height = 0;
    uint64_t used = 0;
  };
  struct StretchKey {
    SDL_Texture* source = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const StretchKey&, const StretchKey&) = default;
  };
  struct StretchKeyHash {
    size_t operator()(const StretchKey& k) const {
      size_t h = std::hash<const void*>()(k.source);
      for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
      return h;
    }
  };
  struct StretchEntry {
    SdlOwned<SDL_Texture> texture;
    bool own = false;  // scaled by BlitScaled's rule (ScalePixels), not by SDL
    uint64_t serial = 0;
    int width = 0, height = 0;
    uint64_t used = 0;
  };

  // A fill on whole pixels over everything drawn before it (a full-screen view's background): what
  // lies under an opaque one is never seen, and is not drawn.
  struct Cover {
    static constexpr size_t NONE = SIZE_MAX;
    size_t opaque = NONE;  // the last opaque one; the commands before it are hidden
    SDL_Rect opaqueRect{};
    size_t last = NONE;  // the last one, opaque or not
    SDL_Rect rect{};
    bool Hides(size_t command) const { return opaque != NONE && command < opaque; }
  };
  void FindCover(const RenderList& list, const std::vector<SDL_Rect>& boxes, Cover& cover);
  // Whether the frame shows the kept still screen under its translucent cover (stillShown_), or
  // is to keep it (true: the frame is then drawn whole).
  bool KeepStill(const RenderList& list, const RenderList* before, bool sameOutput);

  void Draw(const RenderList& list);
  // Redraws what changed since `before`; false when a full draw is the better (or only exact) way.
  bool DrawChanged(const RenderList& now, const RenderList& before);
  void FindBoxes(const RenderList& list, std::vector<SDL_Rect>& boxes);
  void MergeDirty();
  void ClearRect(const SDL_Rect& rect);
  void DrawCommand(const RenderList& list, const RenderCommand& cmd, const SDL_Rect* within = nullptr);
  void SetClip(const SDL_Rect& clip);
  // Draws vertices_ through `index`, the scaled copies among them from Stretched.
  void Submit(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color color, const int* index, int count,
              const SDL_Rect& clip);
  SDL_Texture* Stretched(SDL_Texture* source, const SDL_Rect& src, int w, int h);
  // Scaled copies of a streaming ARGB8888 texture into a plain target surface are stretched straight
  // into it (BlitScaled) rather than from a stretched copy: the pixels are the same whatever the
  // clip, and a picture whose size changes every frame makes no texture. The texture stays locked
  // until the caller unlocks it; null pixels when SDL must draw them.
  struct ScaledSource {
    SDL_Surface* surface = nullptr;
    const uint32_t* pixels = nullptr;
    int stride = 0;
  };
  ScaledSource DirectScaling(SDL_Texture* texture);
  // A scaled copy drawn straight into the target, from a copy of ours when its size holds still.
  void DrawScaled(SDL_Texture* texture, const ScaledSource& from, const SDL_Rect& src, const SDL_Rect& dst,
                  const SDL_Rect& clip, SDL_Color color);
  StretchEntry* FindStretched(SDL_Texture* source, const SDL_Rect& src, int w, int h, bool own);
  // A slot for a new copy (of the right size and kind, its pixels still to be made).
  StretchEntry* NewStretched(SDL_Texture* source, const SDL_Rect& src, int w, int h, bool own);
  struct ScaleAsk {
    StretchKey key;
    int w = 0, h = 0;
    friend bool operator==(const ScaleAsk&, const ScaleAsk&) = default;
  };
  struct ScaleAskHash {
    size_t operator()(const ScaleAsk& a) const {
      return StretchKeyHash()(a.key) * 1000003u ^ static_cast<size_t>(a.w) << 16 ^ static_cast<size_t>(a.h);
    }
  };
  // A texture's pixels were made or changed: stretched copies of it made before are stale.
  void Serial(SDL_Texture* texture);
  // Destroys a texture with its stretched copies.
  void Drop(SdlOwned<SDL_Texture>& texture);
  SDL_Texture* ImageTexture(const RenderList& list, const RenderCommand& cmd, bool grey, bool& opaque);
  TextEntry* TextTexture(const RenderList& list, const RenderCommand& cmd);
  SDL_Texture* Composed(const RenderList& list, const RenderCommand& cmd);
  // The pixels of a layer, drawn again when its content changed.
  LayerEntry* ComposeLayer(const RenderList& list, const RenderCommand& cmd);
  // Fills an upright translucent rect on whole pixels straight into the target surface (SDL blends
  // a fill slowly); false when it is not one or SDL must draw it.
  bool DrawBlendedRect(const RenderList& list, const RenderCommand& cmd, SDL_Color color, const SDL_Rect& clip);
  // Draws a turned quad showing a whole texture straight into the target surface, as a layer is
  // drawn (SDL fills turned triangles slowly); false when it is not one or SDL must draw it.
  bool DrawTurnedQuad(SDL_Texture* texture, SDL_Color color, const SDL_Rect& clip);
  // Draws a layer straight into the target surface; false when SDL must draw it (from the entry's texture).
  bool DrawLayer(const RenderList& list, const RenderCommand& cmd, const SDL_Rect& clip);
  // A texture of the image's pixels (made again first when they were released); `opaque` tells
  // whether every pixel is.
  SdlOwned<SDL_Texture> Upload(Image& image, bool& opaque);
  // True while a masked raw image is composed from `image`.
  bool Composing(const Image* image) const;
  void Sweep();
  // Drops the least recently used entries the frame being drawn does not use, past IDLE_BYTES
  // (text lines past TEXT_IDLE_BYTES).
  void DropIdle();
  // Drops scaled copies that are not the latest size of a picture the frame being drawn shows
  // (nor drawn in it), the longest unused first, past COPY_IDLE_BYTES: before a frame draws and
  // before a new copy is made.
  void DropOldCopies();
  std::unordered_map<const RasterMask*, ComposedEntry>::iterator DropComposed(
      std::unordered_map<const RasterMask*, ComposedEntry>::iterator it);

  FrameSource& frames_;
  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  std::function<SDL_Surface*()> targetSurface_;
  RenderList lists_[2];
  // Per command of each list: the window pixels it may touch (empty when none).
  std::vector<SDL_Rect> boxes_[2];
  Cover covers_[2];
  StillScreen still_;
  HeapGiveBack giveBack_;
  bool stillScreens_ = true;
  bool stillShown_ = false;
  size_t stillCapture_ = Cover::NONE;
  // Frames the screen under the cover has held still, how many it must before it is kept, and
  // how often the one kept has been shown.
  int stillRun_ = 0;
  int stillNeed_ = 1;
  int stillUses_ = 0;
  static constexpr int MAX_STILL_NEED = 64;
  std::vector<SDL_Rect> dirty_;
  std::vector<RenderVertex> corners_;
  int current_ = 0;
  bool invalid_ = true;
  bool lastPartial_ = false;
  int outputWidth_ = 0, outputHeight_ = 0;
  uint64_t drawn_ = 0;
  uint64_t skipped_ = 0;
  uint64_t partial_ = 0;
  uint64_t uploads_ = 0;
  uint64_t scaledCopies_ = 0;
  uint64_t stillFrames_ = 0;
  uint64_t stillKept_ = 0;
  std::unordered_map<const Image*, TextureEntry> textures_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::unordered_map<const RasterMask*, ComposedEntry> composed_;
  std::unordered_map<uint64_t, LayerEntry> layers_;
  std::unordered_map<StretchKey, std::vector<StretchEntry>, StretchKeyHash> stretched_;
  std::unordered_map<SDL_Texture*, uint64_t> serials_;
  // Scaled copies drawn straight into the target, this drawn frame and the one before.
  std::unordered_set<ScaleAsk, ScaleAskHash> asks_, lastAsks_;
  std::vector<uint32_t> scaled_;
  uint64_t serial_ = 0;
  std::string key_;
  struct Column {
    int sx = 0, mx0 = 0, mx1 = 0;
    float tx = 0;
  };
  std::vector<Column> columns_;
  std::vector<uint8_t> maskRows_;  // per mask row: untouched, scratched or mixed
  struct Idle {
    enum Kind : uint8_t { TEXTURE, TEXT, COMPOSED, LAYER };
    uint64_t used;
    size_t bytes;
    Kind kind;
    const void* key;
  };
  // Drops entries of `idle` (which hold `total` bytes) as DropIdle does, past `allowed`.
  void DropIdle(std::vector<Idle>& idle, size_t total, size_t allowed);
  std::vector<Idle> idle_;
  std::vector<Idle> idleTexts_;
  struct OldCopy {
    uint64_t used;
    StretchEntry* entry;
  };
  std::vector<OldCopy> oldCopies_;
  std::unordered_set<const SDL_Texture*> shown_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;  // a command's triangles when large ones are cut
  bool clipSet_ = false;
  SDL_Rect clip_{};
};

}  // namespace glorvin
