#include "scene/RenderListBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "platform/Screen.h"
#include "scene/Node.h"
#include "scene/RawImage.h"
#include "scene/Scene.h"
#include "scene/SpriteRenderer.h"
#include "scene/Text.h"
#include "scene/UIImage.h"

namespace glorvin {

namespace {

// The rounding noise of a turn taken off and put back: an upright matrix is axis-aligned again, so
// a 9-slice gets its whole-pixel corners as it does at rest, and a corner a hair off a whole pixel
// is on it again, so a picture keeps the size in whole pixels it has at rest (and its scaled copy).
float Settle(float v) { return std::round(v * 256.0f) / 256.0f; }

Affine Straighten(Affine m) {
  if (std::fabs(m.b) < 1e-5f * std::fabs(m.a)) m.b = 0;
  if (std::fabs(m.c) < 1e-5f * std::fabs(m.d)) m.c = 0;
  return m;
}

// What a layer's commands show, leaving out where: pictures, texts, colours and their order.
uint64_t Signature(const RenderList& list) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const RenderCommand& c : list.commands) {
    mix(static_cast<uint64_t>(c.source) | static_cast<uint64_t>(c.r) << 8 | static_cast<uint64_t>(c.g) << 16 |
        static_cast<uint64_t>(c.b) << 24 | static_cast<uint64_t>(c.a) << 32 | static_cast<uint64_t>(c.bold) << 40);
    mix(reinterpret_cast<uintptr_t>(c.image));
    mix(c.imageVersion);
    mix(reinterpret_cast<uintptr_t>(c.mask));
    mix(c.maskHash);
    mix(static_cast<uint64_t>(c.pixelSize) << 32 | static_cast<uint32_t>(c.outline));
    if (c.source == RenderCommand::Source::Text) mix(std::hash<std::string>()(list.strings[c.text]));
  }
  return h;
}

bool Turned(const Node& n) {
  const float r = std::fmod(std::fabs(n.LocalRotation()), 90.0f);
  return r > 0.01f && r < 89.99f;
}

// The outermost turned node above a graphic (itself included), if any.
const Node* TurnedRoot(const DrawOrderItem& item) {
  if (item.component->HasTrait(ComponentTrait::SpriteRenderer)) return nullptr;
  const Node* root = nullptr;
  for (const Node* n = item.node; n; n = n->Parent()) {
    if (Turned(*n)) root = n;
  }
  return root;
}

bool Within(const DrawOrderItem& item, const Node& root) {
  if (item.component->HasTrait(ComponentTrait::SpriteRenderer)) return false;
  for (const Node* n = item.node; n; n = n->Parent()) {
    if (n == &root) return true;
  }
  return false;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Clip {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

class Builder {
 public:
  Builder(RenderList& list, Scene& scene)
      : list_(list), scene_(scene), map_(scene.GetRuntime().Get<Screen>().Mapping()) {
    viewport_ = {map_.viewportX, map_.viewportY, map_.viewportWidth, map_.viewportHeight};
  }

  void Add(const DrawOrderItem& item);
  // Draws the items [begin, end), all under the turned `root`, as one layer: composed upright
  // (without the root's own turn and shrinking) and shown turned. False when they cannot be (a
  // mask inside the subtree, a degenerate or huge subtree): they are then drawn one by one.
  bool AddLayer(const Node& root, const DrawOrderItem* begin, const DrawOrderItem* end, TurnedLayer& kept);

 private:
  Vec2 ToWindow(const Affine& world, Vec2 local) const { return map_.ScreenToWindow(world.Apply(local)); }
  Affine ScreenToWindow() const {
    return {map_.scaleX,
            0,
            0,
            -map_.scaleY,
            static_cast<float>(map_.viewportX),
            static_cast<float>(map_.viewportY + map_.viewportHeight)};
  }

  Clip ClipOf(const DrawOrderItem& item) const {
    if (!item.clipped) return viewport_;
    const Rect& c = item.clip;
    const float sx = map_.scaleX, sy = map_.scaleY;
    const int x0 = static_cast<int>(std::floor(map_.viewportX + sx * c.x));
    const int x1 = static_cast<int>(std::ceil(map_.viewportX + sx * c.XMax()));
    const int y0 = static_cast<int>(std::floor(map_.viewportY + map_.viewportHeight - sy * c.YMax()));
    const int y1 = static_cast<int>(std::ceil(map_.viewportY + map_.viewportHeight - sy * c.y));
    const int ix0 = std::max(x0, viewport_.x), iy0 = std::max(y0, viewport_.y);
    const int ix1 = std::min(x1, viewport_.x + viewport_.w), iy1 = std::min(y1, viewport_.y + viewport_.h);
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
  }

  RenderCommand& Begin(RenderCommand::Source source, Color c, const Clip& clip) {
    RenderCommand cmd;
    cmd.source = source;
    cmd.r = Byte(c.r), cmd.g = Byte(c.g), cmd.b = Byte(c.b), cmd.a = Byte(c.a);
    cmd.clipX = clip.x, cmd.clipY = clip.y, cmd.clipW = clip.w, cmd.clipH = clip.h;
    cmd.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
    list_.commands.push_back(cmd);
    return list_.commands.back();
  }

  void UseImage(RenderCommand& cmd, const ImagePtr& image) {
    cmd.image = image.get();
    cmd.imageVersion = image->version;
    cmd.imageSlot = static_cast<uint32_t>(list_.images.size());
    list_.images.push_back(image);
  }

  void End(RenderCommand& cmd) {
    cmd.vertexCount = static_cast<uint32_t>(list_.vertices.size()) - cmd.firstVertex;
    cmd.indexCount = static_cast<uint32_t>(list_.indices.size()) - cmd.firstIndex;
    if (cmd.indexCount == 0 && cmd.source != RenderCommand::Source::Text) list_.commands.pop_back();
  }

  // Corners in the node's space (x0, y0) lower left, (x1, y1) upper right; texture coordinates
  // for the upper left (u0, v0) and lower right (u1, v1), v down.
  // With `snap`, an axis-aligned quad gets whole-pixel corners: the pieces of a 9-slice then
  // share their edges exactly, and the software rasteriser leaves no seam between them.
  void Quad(const RenderCommand& cmd, const Affine& world, float x0, float y0, float x1, float y1, float u0, float v0,
            float u1, float v1, bool snap = false) {
    if (x1 <= x0 || y1 <= y0) return;
    const int base = static_cast<int>(list_.vertices.size()) - static_cast<int>(cmd.firstVertex);
    Vec2 tl = ToWindow(world, {x0, y1}), tr = ToWindow(world, {x1, y1});
    Vec2 br = ToWindow(world, {x1, y0}), bl = ToWindow(world, {x0, y0});
    if (snap && world.b == 0 && world.c == 0) {
      for (Vec2* v : {&tl, &tr, &br, &bl}) *v = {std::round(v->x), std::round(v->y)};
      if (tl.x == tr.x || tl.y == bl.y) return;
    }
    list_.vertices.push_back({tl.x, tl.y, u0, v0});
    list_.vertices.push_back({tr.x, tr.y, u1, v0});
    list_.vertices.push_back({br.x, br.y, u1, v1});
    list_.vertices.push_back({bl.x, bl.y, u0, v1});
    for (int i : {0, 1, 2, 0, 2, 3}) list_.indices.push_back(base + i);
  }

  // Window pixels text may cover, gathered while a layer is built (the other commands' are their vertices).
  void Cover(Vec2 p) {
    textX0_ = std::min(textX0_, p.x), textY0_ = std::min(textY0_, p.y);
    textX1_ = std::max(textX1_, p.x), textY1_ = std::max(textY1_, p.y);
  }

  void ImageItem(const DrawOrderItem& item, const UIImage& image, Color color, const Clip& clip);
  void Sliced(const RenderCommand& cmd, const Affine& world, const Rect& r, const Sprite& sprite, bool center);
  void Filled(const RenderCommand& cmd, const Affine& world, const Rect& r, const UIImage& image);
  void RawItem(const DrawOrderItem& item, const RawImage& raw, Color color, const Clip& clip);
  void TextItem(const DrawOrderItem& item, const Text& text, Color color, const Clip& clip);
  void SpriteItem(const DrawOrderItem& item, const SpriteRenderer& sprite, const Clip& clip);

  RenderList& list_;
  Scene& scene_;
  const ScreenMapping& map_;
  Clip viewport_;
  float textX0_ = INFINITY, textY0_ = INFINITY, textX1_ = -INFINITY, textY1_ = -INFINITY;
};

// Past this a layer's texture costs more than the drawing it saves.
constexpr int MAX_LAYER_SIDE = 4096;
constexpr int64_t MAX_LAYER_PIXELS = 8 << 20;

bool Builder::AddLayer(const Node& root, const DrawOrderItem* begin, const DrawOrderItem* end, TurnedLayer& kept) {
  const DrawOrderItem at = DrawOrder::Place(root);
  for (const DrawOrderItem* p = begin; p != end; ++p) {
    if (p->clipped != at.clipped || (at.clipped && !(p->clip == at.clip))) return false;
  }
  const Clip clip = ClipOf(at);
  if (clip.Empty()) return true;
  const Affine window = ScreenToWindow();
  // Only the turn is taken off: upright, the subtree draws what it drew before it turned (the
  // same scaled copies and compositions).
  const Affine upright = at.world * Affine::Rotate(root.LocalRotation()).Inverse() * at.world.Inverse();
  RenderList sub;
  Builder inner(sub, scene_);
  inner.viewport_ = {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
  for (const DrawOrderItem* p = begin; p != end; ++p) {
    DrawOrderItem flat = *p;
    flat.world = Straighten(upright * p->world);
    flat.clipped = false;
    inner.Add(flat);
  }
  if (sub.commands.empty()) return true;
  // While the subtree shows the same pictures, texts and colours, it keeps the layer drawn when
  // it began to turn, moved, turned and scaled with its root: what moves inside it (a pulse)
  // holds still for the turn, and the layer is not drawn again every frame.
  // One whose pictures or colours change frame after frame (a fade) would be drawn again every
  // frame, costing more than its graphics drawn one by one: it is drawn so until it settles.
  const uint64_t signature = Signature(sub);
  const bool changed = kept.lastSignature != signature;
  const bool busy = changed && kept.changedLast;
  kept.changedLast = changed && !kept.layer.commands.empty();
  kept.lastSignature = signature;
  if (busy) return false;
  if (kept.layer.commands.empty() || kept.signature != signature || ++kept.age > TurnedLayer::MAX_AGE) {
    for (RenderVertex& v : sub.vertices) v.x = Settle(v.x), v.y = Settle(v.y);
    float x0 = inner.textX0_, y0 = inner.textY0_, x1 = inner.textX1_, y1 = inner.textY1_;
    for (const RenderVertex& v : sub.vertices) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    const int bx = static_cast<int>(std::floor(x0)) - 2, by = static_cast<int>(std::floor(y0)) - 2;
    const int bw = static_cast<int>(std::ceil(x1)) + 2 - bx, bh = static_cast<int>(std::ceil(y1)) + 2 - by;
    if (bw > MAX_LAYER_SIDE || bh > MAX_LAYER_SIDE || static_cast<int64_t>(bw) * bh > MAX_LAYER_PIXELS) return false;
    for (RenderVertex& v : sub.vertices) v.x -= static_cast<float>(bx), v.y -= static_cast<float>(by);
    for (RenderCommand& cmd : sub.commands) {
      if (cmd.source == RenderCommand::Source::Text)
        cmd.place = Affine::Translate(static_cast<float>(-bx), static_cast<float>(-by)) * cmd.place;
      cmd.clipX = 0, cmd.clipY = 0, cmd.clipW = bw, cmd.clipH = bh;
    }
    sub.windowWidth = bw, sub.windowHeight = bh;
    kept.layer = std::move(sub);
    kept.signature = signature;
    kept.age = 0;
    kept.fromRoot = Affine::Translate(static_cast<float>(-bx), static_cast<float>(-by)) * window * upright * at.world;
  }
  const int bw = kept.layer.windowWidth, bh = kept.layer.windowHeight;
  const uint32_t index = static_cast<uint32_t>(list_.layers.size());
  list_.layers.push_back(kept.layer);
  // Layer pixels to window pixels, through the root as it is now.
  const Affine shown = window * at.world * kept.fromRoot.Inverse();
  RenderCommand& cmd = Begin(RenderCommand::Source::Layer, Color{}, clip);
  cmd.layer = index;
  cmd.layerKey = reinterpret_cast<uintptr_t>(&root);
  cmd.composeWidth = bw, cmd.composeHeight = bh;
  const float corners[4][4] = {{0, 0, 0, 0},
                               {static_cast<float>(bw), 0, 1, 0},
                               {static_cast<float>(bw), static_cast<float>(bh), 1, 1},
                               {0, static_cast<float>(bh), 0, 1}};
  for (const auto& c : corners) {
    const Vec2 p = shown.Apply({c[0], c[1]});
    list_.vertices.push_back({p.x, p.y, c[2], c[3]});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) list_.indices.push_back(i);
  End(cmd);
  return true;
}

void Builder::Add(const DrawOrderItem& item) {
  if (!item.drawn) return;
  const Clip clip = ClipOf(item);
  if (clip.Empty()) return;
  const Component* c = item.component;
  if (c->HasTrait(ComponentTrait::SpriteRenderer)) {
    SpriteItem(item, static_cast<const SpriteRenderer&>(*c), clip);
    return;
  }
  const auto& graphic = static_cast<const Graphic&>(*c);
  Color color = graphic.TintedColor();
  color.a *= item.alpha;
  if (color.a <= 0.5f / 255.0f) return;
  switch (graphic.GraphicKind()) {
    case Graphic::Kind::Image: ImageItem(item, static_cast<const UIImage&>(graphic), color, clip); break;
    case Graphic::Kind::RawImage: RawItem(item, static_cast<const RawImage&>(graphic), color, clip); break;
    case Graphic::Kind::Text: TextItem(item, static_cast<const Text&>(graphic), color, clip); break;
  }
}

void Builder::ImageItem(const DrawOrderItem& item, const UIImage& image, Color color, const Clip& clip) {
  const Image* picture = image.sprite ? image.sprite->image.get() : nullptr;
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    RenderCommand& cmd = Begin(RenderCommand::Source::Color, color, clip);
    const Rect& r = item.rect;
    Quad(cmd, item.world, r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1);
    End(cmd);
    return;
  }
  RenderCommand& cmd =
      Begin(image.material == ImageMaterial::Grey ? RenderCommand::Source::GreyImage : RenderCommand::Source::Image,
            color, clip);
  UseImage(cmd, image.sprite->image);
  Rect r = item.rect;
  const Sprite& sprite = *image.sprite;
  const bool sliced = sprite.borderLeft || sprite.borderRight || sprite.borderTop || sprite.borderBottom;
  if (image.type == UIImage::Type::Sliced && sliced) {
    Sliced(cmd, item.world, r, sprite, image.fillCenter);
  } else if (image.type == UIImage::Type::Filled) {
    Filled(cmd, item.world, r, image);
  } else {
    if (image.preserveAspect && r.width > 0 && r.height > 0) {
      const float aspect = static_cast<float>(picture->width) / picture->height;
      const Vec2 pivot = item.node->Pivot();
      if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
      } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
      }
    }
    Quad(cmd, item.world, r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1);
  }
  End(cmd);
}

void Builder::Sliced(const RenderCommand& cmd, const Affine& world, const Rect& r, const Sprite& sprite, bool center) {
  const float tw = static_cast<float>(sprite.image->width), th = static_cast<float>(sprite.image->height);
  float left = static_cast<float>(sprite.borderLeft), right = static_cast<float>(sprite.borderRight);
  float top = static_cast<float>(sprite.borderTop), bottom = static_cast<float>(sprite.borderBottom);
  // A rect smaller than its borders shrinks them together.
  if (left + right > r.width && left + right > 0) {
    const float k = r.width / (left + right);
    left *= k, right *= k;
  }
  if (top + bottom > r.height && top + bottom > 0) {
    const float k = r.height / (top + bottom);
    top *= k, bottom *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
  const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};  // bottom up
  const float us[4] = {0, sprite.borderLeft / tw, 1 - sprite.borderRight / tw, 1};
  const float vs[4] = {1, 1 - sprite.borderBottom / th, sprite.borderTop / th, 0};  // v down
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !center) continue;
      Quad(cmd, world, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row + 1], us[col + 1], vs[row], true);
    }
  }
}

void Builder::Filled(const RenderCommand& cmd, const Affine& world, const Rect& r, const UIImage& image) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  if (image.fillMethod == UIImage::FillMethod::Horizontal) {
    const float w = r.width * fill;
    if (image.fillOrigin == 1) {
      Quad(cmd, world, r.XMax() - w, r.y, r.XMax(), r.YMax(), 1 - fill, 0, 1, 1);
    } else {
      Quad(cmd, world, r.x, r.y, r.x + w, r.YMax(), 0, 0, fill, 1);
    }
    return;
  }
  if (image.fillMethod == UIImage::FillMethod::Vertical) {
    const float h = r.height * fill;
    if (image.fillOrigin == 1) {
      Quad(cmd, world, r.x, r.YMax() - h, r.XMax(), r.YMax(), 0, 0, 1, fill);
    } else {
      Quad(cmd, world, r.x, r.y, r.XMax(), r.y + h, 0, 1 - fill, 1, 1);
    }
    return;
  }
  if (fill >= 1) {
    Quad(cmd, world, r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1);
    return;
  }
  // Radial: a fan from the centre over the sweep, worked out on the unit square so that the
  // share of the angle is the share of the image whatever the rect's proportions.
  static constexpr float ORIGIN_ANGLE[4] = {-90, 0, 90, 180};
  const float start = ORIGIN_ANGLE[std::clamp(image.fillOrigin, 0, 3)];
  const float dir = image.fillClockwise ? -1.0f : 1.0f;
  const float sweep = 360 * fill;
  const auto onSquare = [](float degrees) {
    const float rad = degrees * 3.14159265358979f / 180;
    const float dx = std::cos(rad), dy = std::sin(rad);
    const float k = 1 / std::max(std::fabs(dx), std::fabs(dy));
    return Vec2{dx * k, dy * k};
  };
  std::vector<std::pair<float, Vec2>> rim;  // (progress along the sweep, point)
  rim.push_back({0, onSquare(start)});
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float rel = std::fmod((corner - start) * dir + 720, 360);
    if (rel > 0 && rel < sweep) rim.push_back({rel, onSquare(corner)});
  }
  std::sort(rim.begin() + 1, rim.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  rim.push_back({sweep, onSquare(start + dir * sweep)});

  const Vec2 c = r.Center();
  const auto vertex = [&](Vec2 unit) {
    const Vec2 local{c.x + unit.x * r.width * 0.5f, c.y + unit.y * r.height * 0.5f};
    const Vec2 w = ToWindow(world, local);
    list_.vertices.push_back({w.x, w.y, 0.5f + unit.x * 0.5f, 0.5f - unit.y * 0.5f});
  };
  const int base = static_cast<int>(list_.vertices.size() - cmd.firstVertex);
  vertex({0, 0});
  for (const auto& [progress, p] : rim) vertex(p);
  for (size_t i = 1; i < rim.size(); ++i) {
    list_.indices.push_back(base);
    list_.indices.push_back(base + static_cast<int>(i));
    list_.indices.push_back(base + static_cast<int>(i) + 1);
  }
}

void Builder::RawItem(const DrawOrderItem& item, const RawImage& raw, Color color, const Clip& clip) {
  const Rect& r = item.rect;
  const Image* picture = raw.texture.get();
  if (!picture || picture->width <= 0 || picture->height <= 0) {
    RenderCommand& cmd = Begin(RenderCommand::Source::Color, color, clip);
    Quad(cmd, item.world, r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1);
    End(cmd);
    return;
  }
  const Rect& uv = raw.uvRect;
  const float u0 = uv.x, u1 = uv.x + uv.width;
  const float v0 = 1 - (uv.y + uv.height), v1 = 1 - uv.y;
  if (!raw.mask || raw.mask->Empty()) {
    RenderCommand& cmd = Begin(RenderCommand::Source::Image, color, clip);
    UseImage(cmd, raw.texture);
    Quad(cmd, item.world, r.x, r.y, r.XMax(), r.YMax(), u0, v0, u1, v1);
    End(cmd);
    return;
  }
  RenderCommand& cmd = Begin(RenderCommand::Source::MaskedImage, color, clip);
  UseImage(cmd, raw.texture);
  cmd.mask = raw.mask.get();
  cmd.maskSlot = static_cast<uint32_t>(list_.masks.size());
  list_.masks.push_back(raw.mask);
  cmd.maskHash = HashMask(*raw.mask);
  cmd.uv = {u0, v0, u1 - u0, v1 - v0};
  // Composed at about the size the card covers in the window, so the work follows the card.
  const Affine& m = item.world;
  const float sx = std::sqrt(m.a * m.a + m.b * m.b) * map_.scale, sy = std::sqrt(m.c * m.c + m.d * m.d) * map_.scale;
  cmd.composeWidth = std::clamp(static_cast<int>(std::lround(r.width * sx)), 1, 4096);
  cmd.composeHeight = std::clamp(static_cast<int>(std::lround(r.height * sy)), 1, 4096);
  Quad(cmd, item.world, r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1);
  End(cmd);
}

void Builder::TextItem(const DrawOrderItem& item, const Text& text, Color color, const Clip& clip) {
  if (text.text.empty()) return;
  // Glyphs are rasterised at the size the canvas shows them; a node's own (animated) scale
  // stretches the texture instead, so a bouncing dialog does not re-render its texts each frame.
  const Node* root = item.node;
  while (root->Parent()) root = root->Parent();
  const float canvasScale = std::fabs(root->LocalScale().x) > 0 ? std::fabs(root->LocalScale().x) : 1.0f;
  const float raster = canvasScale * map_.scale;
  const TextLayout& layout = text.Layout(scene_.Fonts(), raster);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * raster)));
  const Rect& r = item.rect;
  const Affine window = ScreenToWindow();
  const Affine toWindow = window * item.world;
  const int outline = static_cast<int>(std::lround(text.outlineWidth * raster));
  const bool shadow = text.shadowOffset.x != 0 || text.shadowOffset.y != 0;
  Color shadowColor = text.shadowColor, outlineColor = text.outlineColor;
  shadowColor.a *= color.a;
  outlineColor.a *= color.a;

  for (const TextLine& line : layout.lines) {
    if (line.length == 0) continue;
    const uint32_t index = static_cast<uint32_t>(list_.strings.size());
    list_.strings.emplace_back(text.text, line.start, line.length);
    const float x0 = r.x + line.x, top = r.YMax() - line.y;
    const auto place = [&](Vec2 offset) {
      return toWindow * Affine{1 / raster, 0, 0, -1 / raster, x0 + offset.x, top + offset.y};
    };
    const auto emit = [&](Color c, const Affine& at, int grow) {
      RenderCommand& cmd = Begin(RenderCommand::Source::Text, c, clip);
      cmd.text = index;
      cmd.pixelSize = pixelSize;
      cmd.bold = text.bold;
      cmd.outline = grow;
      cmd.place = at;
      End(cmd);
    };
    // The line's box, grown by its outline and shadow and a little for glyphs that overhang it.
    const float margin = (outline + 2) / raster + std::fabs(text.shadowOffset.x) + std::fabs(text.shadowOffset.y);
    for (const Vec2 corner : {Vec2{x0 - margin, top + margin}, Vec2{x0 + line.width + margin, top + margin},
                              Vec2{x0 - margin, top - layout.lineHeight - margin},
                              Vec2{x0 + line.width + margin, top - layout.lineHeight - margin}}) {
      Cover(toWindow.Apply(corner));
    }
    if (shadow && shadowColor.a > 0) emit(shadowColor, place(text.shadowOffset), 0);
    if (outline > 0 && outlineColor.a > 0)
      emit(outlineColor, place({}) * Affine::Translate(-outline, -outline), outline);
    emit(color, place({}), 0);
  }
}

void Builder::SpriteItem(const DrawOrderItem& item, const SpriteRenderer& renderer, const Clip& clip) {
  if (!renderer.sprite || !renderer.sprite->image) return;
  const Image* picture = renderer.sprite->image.get();
  Color color = renderer.color;
  color.a *= item.alpha;
  if (color.a <= 0.5f / 255.0f) return;
  RenderCommand& cmd = Begin(RenderCommand::Source::Image, color, clip);
  UseImage(cmd, renderer.sprite->image);
  const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
  const float u0 = renderer.flipX ? 1.0f : 0.0f, u1 = 1 - u0;
  const float v0 = renderer.flipY ? 1.0f : 0.0f, v1 = 1 - v0;
  Quad(cmd, item.world, -w / 2, -h / 2, w / 2, h / 2, u0, v0, u1, v1);
  End(cmd);
}

}  // namespace

void RenderListBuilder::Build(Scene& scene, RenderList& list) {
  list.Clear();
  scene.UpdateLayout();
  const ScreenMapping& mapping = scene.GetRuntime().Get<Screen>().Mapping();
  list.windowWidth = mapping.windowWidth;
  list.windowHeight = mapping.windowHeight;
  DrawOrder::Collect(scene, order_);
  Builder builder(list, scene);
  for (size_t i = 0; i < order_.size();) {
    const Node* root = turnedLayers_ ? TurnedRoot(order_[i]) : nullptr;
    size_t end = i + 1;
    while (root && end < order_.size() && Within(order_[end], *root)) ++end;
    // One turned graphic is one quad either way; a root met twice (its subtree split by a nested
    // canvas) is drawn item by item after the first run.
    if (root && end - i >= 2 && !turned_[root].seen) {
      TurnedLayer& kept = turned_[root];
      kept.seen = true;
      if (builder.AddLayer(*root, order_.data() + i, order_.data() + end, kept)) {
        i = end;
        continue;
      }
    }
    for (; i < end; ++i) builder.Add(order_[i]);
  }
  // A subtree that stopped turning lets its layer go.
  for (auto it = turned_.begin(); it != turned_.end();) {
    it = it->second.seen ? std::next(it) : turned_.erase(it);
  }
  for (auto& [root, kept] : turned_) kept.seen = false;
}

}  // namespace glorvin
