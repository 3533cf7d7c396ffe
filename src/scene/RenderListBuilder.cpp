#include "scene/RenderListBuilder.h"

#include <algorithm>
#include <cmath>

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

 private:
  Vec2 ToWindow(const Affine& world, Vec2 local) const { return map_.ScreenToWindow(world.Apply(local)); }

  Clip ClipOf(const DrawOrderItem& item) const {
    if (!item.clipped) return viewport_;
    const Rect& c = item.clip;
    const float s = map_.scale;
    const int x0 = static_cast<int>(std::floor(map_.viewportX + s * c.x));
    const int x1 = static_cast<int>(std::ceil(map_.viewportX + s * c.XMax()));
    const int y0 = static_cast<int>(std::floor(map_.viewportY + map_.viewportHeight - s * c.YMax()));
    const int y1 = static_cast<int>(std::ceil(map_.viewportY + map_.viewportHeight - s * c.y));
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
};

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
  const Affine window{map_.scale,
                      0,
                      0,
                      -map_.scale,
                      static_cast<float>(map_.viewportX),
                      static_cast<float>(map_.viewportY + map_.viewportHeight)};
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
  for (const DrawOrderItem& item : order_) builder.Add(item);
}

}  // namespace glorvin
