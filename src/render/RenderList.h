#pragma once
// The cheap, backend-free description of one frame: textured (or plain) triangles in window
// pixels, in drawing order, each command with its source, colour and clip. The renderer builds
// one per frame, compares it with the last one it drew, and does no drawing at all when they are
// equal, so an idle frame costs a walk of the tree and a comparison.
//
// Sources: a plain colour; an Image (or its grey copy); one line of text (the renderer rasterises
// it; the command gives the map from the line's texture pixels to the window, since only the
// renderer knows the texture's exact size); or an Image drawn through a RasterMask, composed by the
// renderer at composeWidth x composeHeight. The list holds references to the images and masks it
// names (images, masks), so an address it compares against is never reused by a new image meanwhile.
//
// A layer is a subtree drawn once into a texture of composeWidth x composeHeight and shown by one
// textured quad: the commands of layers[layer] in that texture's pixels, kept under layerKey. A
// turned subtree is drawn so: its children, turned as one, would each be cut into triangles that
// the software rasteriser fills slowly, while one turned copy is a single textured quad, and the
// texture is drawn again only when what is in it changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Affine.h"
#include "base/Rect.h"
#include "render/Image.h"
#include "render/RasterMask.h"

namespace glorvin {

struct RenderVertex {
  float x = 0, y = 0;  // window pixels
  float u = 0, v = 0;  // texture coordinates, v down
  friend bool operator==(const RenderVertex&, const RenderVertex&) = default;
};

struct RenderCommand {
  enum class Source : uint8_t { Color, Image, GreyImage, Text, MaskedImage, Layer };

  Source source = Source::Color;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  const Image* image = nullptr;
  uint32_t imageSlot = 0;  // RenderList::images[imageSlot] holds `image`
  uint64_t imageVersion = 0;
  const RasterMask* mask = nullptr;
  uint32_t maskSlot = 0;
  uint64_t maskHash = 0;
  Rect uv;  // the part of the image a masked image shows (v down)
  int composeWidth = 0;
  int composeHeight = 0;
  // Text: strings[text] at pixelSize, glyphs grown by `outline` pixels when set.
  uint32_t text = 0;
  int pixelSize = 0;
  bool bold = false;
  int outline = 0;
  // Text: texture pixel (x, y) lands at window (a x + c y + e, b x + d y + f).
  Affine place;
  // Layer: layers[layer], drawn into a texture of composeWidth x composeHeight kept under layerKey.
  uint32_t layer = 0;
  uint64_t layerKey = 0;
  // Window pixels; every command is clipped at least to the screen's viewport.
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;

  friend bool operator==(const RenderCommand& p, const RenderCommand& q) {
    return p.source == q.source && p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a && p.image == q.image &&
           p.imageSlot == q.imageSlot && p.maskSlot == q.maskSlot && p.imageVersion == q.imageVersion &&
           p.mask == q.mask && p.maskHash == q.maskHash && p.uv == q.uv && p.composeWidth == q.composeWidth &&
           p.composeHeight == q.composeHeight && p.text == q.text && p.pixelSize == q.pixelSize && p.bold == q.bold &&
           p.outline == q.outline && p.layer == q.layer && p.layerKey == q.layerKey && p.place.a == q.place.a &&
           p.place.b == q.place.b && p.place.c == q.place.c && p.place.d == q.place.d && p.place.e == q.place.e &&
           p.place.f == q.place.f && p.clipX == q.clipX && p.clipY == q.clipY && p.clipW == q.clipW &&
           p.clipH == q.clipH && p.firstVertex == q.firstVertex && p.vertexCount == q.vertexCount &&
           p.firstIndex == q.firstIndex && p.indexCount == q.indexCount;
  }
};

class RenderList {
 public:
  std::vector<RenderCommand> commands;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  std::vector<std::string> strings;
  int windowWidth = 0;
  int windowHeight = 0;

  void Clear();
  // Same pixels: same commands, geometry, texts and window.
  bool SameAs(const RenderList& other) const;

  // What the commands point at, kept alive with the list. The images come writable: a renderer
  // that keeps a texture of an image may let its pixels go and make them again (Image::Release).
  std::vector<ImagePtr> images;
  std::vector<std::shared_ptr<const RasterMask>> masks;
  std::vector<RenderList> layers;
};

// A content hash of a mask, to notice strokes without a version counter.
uint64_t HashMask(const RasterMask& mask);

}  // namespace glorvin
