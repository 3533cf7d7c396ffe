#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/Runtime.h"
#include "platform/sdl/BlendFill.h"
#include "platform/sdl/LargeTriangles.h"
#include "platform/sdl/LoadedLibraries.h"
#include "platform/sdl/ScaledBlit.h"
#include "platform/sdl/StillScreen.h"
#include "platform/sdl/TurnedBlit.h"
#include "render/FrameSource.h"

namespace glorvin {

namespace {
// Entries not used by this many drawn frames are dropped.
constexpr uint64_t KEEP_FRAMES = 300;

// Dirty rects closer than this are drawn as one; past MAX_DIRTY rects, or a changed area past
// FULL_SHARE of the window, one full draw costs less.
constexpr int NEAR_PIXELS = 24;
constexpr size_t MAX_DIRTY = 8;
constexpr size_t MAX_CHANGED = 256;
constexpr double FULL_SHARE = 0.6;

// Mask rows all of one value: nothing scratched yet, or everything.
constexpr uint8_t UNTOUCHED = 1, SCRATCHED = 2;

constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
// Stretched copies kept per source rect (a sprite shown at a few sizes); larger ones are left to SDL.
constexpr size_t STRETCH_SIZES = 4;
constexpr int MAX_STRETCH = 8192;
// Textures the frame being drawn does not use are kept up to this many bytes, the longest unused
// beyond it dropped before the frame draws: a screen that is gone lets its art go before the next
// one makes its own, and what was shown a moment ago stays.
constexpr size_t IDLE_BYTES = 8u << 20;
// Text lines are quick to make again, and a rolling number leaves one behind each frame.
constexpr size_t TEXT_IDLE_BYTES = 1u << 20;
// Scaled copies other than the latest size of a picture on screen: one stretch makes any again.
constexpr size_t COPY_IDLE_BYTES = 2u << 20;

// A straight-alpha RGBA pixel as the textures' ARGB8888, with `alpha` for its own.
inline uint32_t Argb(const uint8_t* p, uint32_t alpha) {
  return alpha << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersect(const SDL_Rect& p, const SDL_Rect& q) {
  const int x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
  const int x1 = std::min(p.x + p.w, q.x + q.w), y1 = std::min(p.y + p.h, q.y + q.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Union(const SDL_Rect& p, const SDL_Rect& q) {
  const int x0 = std::min(p.x, q.x), y0 = std::min(p.y, q.y);
  return {x0, y0, std::max(p.x + p.w, q.x + q.w) - x0, std::max(p.y + p.h, q.y + q.h) - y0};
}

bool Meets(const SDL_Rect& p, const SDL_Rect& q) {
  return p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
}

int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

// An upright rect on whole pixels, as Quad lays it out (SDL fills it as this rect).
bool WholePixelRect(const RenderList& list, const RenderCommand& cmd, SDL_Rect& rect) {
  if (cmd.vertexCount != 4 || cmd.indexCount != 6) return false;
  const int* index = list.indices.data() + cmd.firstIndex;
  if (!std::equal(index, index + 6, QUAD)) return false;
  const RenderVertex* v = list.vertices.data() + cmd.firstVertex;
  const float x0 = v[0].x, y0 = v[0].y, x1 = v[2].x, y1 = v[2].y;
  if (v[1].x != x1 || v[1].y != y0 || v[3].x != x0 || v[3].y != y1) return false;
  if (x0 >= x1 || y0 >= y1) return false;
  for (float c : {x0, y0, x1, y1}) {
    if (c != std::floor(c) || std::fabs(c) > 1 << 24) return false;
  }
  rect = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  return true;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Same pixels from both commands, each read in its own list.
bool SameDrawing(const RenderList& p, const RenderCommand& a, const RenderList& q, const RenderCommand& b) {
  if (a.source != b.source || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a || a.clipX != b.clipX ||
      a.clipY != b.clipY || a.clipW != b.clipW || a.clipH != b.clipH || a.vertexCount != b.vertexCount ||
      a.indexCount != b.indexCount) {
    return false;
  }
  switch (a.source) {
    case RenderCommand::Source::Color: break;
    case RenderCommand::Source::Image:
    case RenderCommand::Source::GreyImage:
      if (a.image != b.image || a.imageVersion != b.imageVersion) return false;
      break;
    case RenderCommand::Source::MaskedImage:
      if (a.image != b.image || a.imageVersion != b.imageVersion || a.mask != b.mask || a.maskHash != b.maskHash ||
          !(a.uv == b.uv) || a.composeWidth != b.composeWidth || a.composeHeight != b.composeHeight) {
        return false;
      }
      break;
    case RenderCommand::Source::Layer:
      if (a.layerKey != b.layerKey || a.composeWidth != b.composeWidth || a.composeHeight != b.composeHeight ||
          !p.layers[a.layer].SameAs(q.layers[b.layer])) {
        return false;
      }
      break;
    case RenderCommand::Source::Text:
      return a.pixelSize == b.pixelSize && a.bold == b.bold && a.outline == b.outline && a.place.a == b.place.a &&
             a.place.b == b.place.b && a.place.c == b.place.c && a.place.d == b.place.d && a.place.e == b.place.e &&
             a.place.f == b.place.f && p.strings[a.text] == q.strings[b.text];
  }
  return std::equal(p.vertices.begin() + a.firstVertex, p.vertices.begin() + a.firstVertex + a.vertexCount,
                    q.vertices.begin() + b.firstVertex) &&
         std::equal(p.indices.begin() + a.firstIndex, p.indices.begin() + a.firstIndex + a.indexCount,
                    q.indices.begin() + b.firstIndex);
}

// The software renderer draws two triangles that make an axis-aligned, evenly coloured rectangle
// as one copy of the texture (SDL_SW_RenderGeometryRaw). A scaled copy is stretched only over the
// part inside the clip, from a source rect rounded to whole texels, so its pixels would depend on
// the clip. This walks the triangles as SDL pairs them and gives each scaled copy (its first index,
// the texels, the window rect) to `scaled`; plain copies, flipped ones (SDL scales those whole
// before it clips) and the triangles SDL draws itself are left out.
template <class F>
void ForScaledCopies(const SDL_Vertex* v, const int* index, int count, int texW, int texH, F&& scaled) {
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i + 2 < count; i += 3) {
    const int k[3] = {index[i], index[i + 1], index[i + 2]};
    if (prev[0] == -1) {
      std::copy_n(k, 3, prev);
      continue;
    }
    int shared = 0;
    for (int p : prev) shared += p == k[0] || p == k[1] || p == k[2];
    bool quad = shared == 2;
    int A = -1, B = -1;
    if (quad) {
      const SDL_FPoint &p0 = v[k[0]].position, &p1 = v[k[1]].position, &p2 = v[k[2]].position;
      if (p0.x <= p1.x && p0.y <= p1.y) {
        A = p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
      } else {
        A = p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
      }
      if (p0.x >= p1.x && p0.y >= p1.y) {
        B = p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
      } else {
        B = p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
      }
      const auto third = [A, B](const int* t) {
        return t[0] != A && t[0] != B ? t[0] : t[1] != A && t[1] != B ? t[1] : t[2];
      };
      const SDL_FPoint &a = v[A].position, &b = v[B].position;
      const auto square = [&](int c) {
        const SDL_FPoint& q = v[c].position;
        return (a.x == q.x && b.y == q.y) || (a.y == q.y && b.x == q.x);
      };
      quad = square(third(k)) && square(third(prev));
    }
    if (!quad) {
      std::copy_n(k, 3, prev);
      continue;
    }
    prev[0] = -1;
    // The same float arithmetic as SDL's, so the same whole numbers come out.
    SDL_Rect src;
    src.x = static_cast<int>(v[A].tex_coord.x * texW);
    src.y = static_cast<int>(v[A].tex_coord.y * texH);
    src.w = static_cast<int>(v[B].tex_coord.x * texW - src.x);
    src.h = static_cast<int>(v[B].tex_coord.y * texH - src.y);
    if (src.w <= 0 || src.h <= 0) continue;  // a plain fill, or a flipped copy
    const float dx = v[A].position.x, dy = v[A].position.y;
    const float dw = v[B].position.x - dx, dh = v[B].position.y - dy;
    const SDL_Rect dst{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw), static_cast<int>(dh)};
    if (dst.w == src.w && dst.h == src.h) continue;
    scaled(i - 3, src, dst);
  }
}
}  // namespace

SdlRenderer::SdlRenderer(Runtime& runtime, SDL_Renderer* renderer, std::function<SDL_Surface*()> targetSurface)
    : frames_(runtime.Get<FrameSource>()),
      renderer_(renderer),
      fonts_(runtime.Get<SdlFonts>()),
      targetSurface_(std::move(targetSurface)) {}

bool SdlRenderer::Render() {
  RenderList& list = lists_[current_];
  frames_.Describe(list);
  if (!invalid_ && drawn_ > 0 && list.SameAs(lists_[current_ ^ 1])) {
    ++skipped_;
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool sameOutput = w == outputWidth_ && h == outputHeight_;
  outputWidth_ = w, outputHeight_ = h;
  FindBoxes(list, boxes_[current_]);
  FindCover(list, boxes_[current_], covers_[current_]);
  std::swap(asks_, lastAsks_);
  asks_.clear();
  DropIdle();
  const bool capture = KeepStill(list, drawn_ > 0 ? &lists_[current_ ^ 1] : nullptr, sameOutput);
  lastPartial_ = !invalid_ && !capture && drawn_ > 0 && sameOutput && DrawChanged(list, lists_[current_ ^ 1]);
  if (lastPartial_) {
    ++partial_;
  } else {
    Draw(list);
  }
  if (stillShown_) ++stillFrames_;
  invalid_ = false;
  ++drawn_;
  current_ ^= 1;
  if (drawn_ % 64 == 0) Sweep();
  giveBack_.Note(Held().Total());
  return true;
}

void SdlRenderer::Clear() {
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  // Whatever was queued for the surface lands before it is wiped.
  SDL_RenderFlush(renderer_);
  const uint32_t black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
  for (int y = 0; y < surface->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    std::fill_n(row, surface->w, black);
  }
}

void SdlRenderer::Draw(const RenderList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
  Clear();
  const Cover& cover = covers_[current_];
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  size_t first = 0;
  if (stillShown_) {
    still_.Restore(surface, still_.Area());
    first = still_.Last() + 1;
  }
  for (size_t i = first; i < list.commands.size(); ++i) {
    if (!cover.Hides(i)) DrawCommand(list, list.commands[i]);
    if (i == stillCapture_) {
      SDL_RenderFlush(renderer_);
      still_.Capture(surface, list, i, cover.rect);
      stillShown_ = still_.Held();
      ++stillKept_;
    }
  }
  stillCapture_ = Cover::NONE;
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
  SDL_RenderFlush(renderer_);
}

void SdlRenderer::FindBoxes(const RenderList& list, std::vector<SDL_Rect>& boxes) {
  boxes.clear();
  for (const RenderCommand& cmd : list.commands) {
    const SDL_Rect clip{cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH};
    const RenderVertex* v = list.vertices.data() + cmd.firstVertex;
    uint32_t count = cmd.vertexCount;
    switch (cmd.source) {
      case RenderCommand::Source::Color: break;
      case RenderCommand::Source::Image:
      case RenderCommand::Source::GreyImage:
        // Kept from the sweep while shown, though not drawn again.
        if (auto it = textures_.find(cmd.image); it != textures_.end()) it->second.used = drawn_;
        break;
      case RenderCommand::Source::MaskedImage:
        if (auto it = composed_.find(cmd.mask); it != composed_.end()) it->second.used = drawn_;
        break;
      case RenderCommand::Source::Layer:
        if (auto it = layers_.find(cmd.layerKey); it != layers_.end()) it->second.used = drawn_;
        // What the layer is drawn from stays while it is shown: it is drawn again from them when
        // its content changes, and dropping them would mean painting them again.
        for (const RenderCommand& c : list.layers[cmd.layer].commands) {
          if (auto it = textures_.find(c.image); c.image && it != textures_.end()) it->second.used = drawn_;
          if (auto it = composed_.find(c.mask); c.mask && it != composed_.end()) it->second.used = drawn_;
        }
        break;
      case RenderCommand::Source::Text: {
        const TextEntry* entry = TextTexture(list, cmd);
        corners_.clear();
        if (entry) {
          const float tw = static_cast<float>(entry->width), th = static_cast<float>(entry->height);
          const Vec2 corners[4] = {{0, 0}, {tw, 0}, {tw, th}, {0, th}};
          const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
          for (int i = 0; i < 4; ++i) {
            const Vec2 p = cmd.place.Apply(corners[i]);
            corners_.push_back({p.x, p.y, uvs[i][0], uvs[i][1]});
          }
        }
        v = corners_.data();
        count = static_cast<uint32_t>(corners_.size());
        break;
      }
    }
    if (count == 0) {
      boxes.push_back({0, 0, 0, 0});
      continue;
    }
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (uint32_t i = 1; i < count; ++i) {
      x0 = std::min(x0, v[i].x), y0 = std::min(y0, v[i].y);
      x1 = std::max(x1, v[i].x), y1 = std::max(y1, v[i].y);
    }
    // A pixel of margin: SDL truncates positions, toward zero.
    const int bx = static_cast<int>(std::floor(x0)) - 1, by = static_cast<int>(std::floor(y0)) - 1;
    const SDL_Rect box{bx, by, static_cast<int>(std::ceil(x1)) + 2 - bx, static_cast<int>(std::ceil(y1)) + 2 - by};
    boxes.push_back(Intersect(box, clip));
  }
}

bool SdlRenderer::DrawChanged(const RenderList& now, const RenderList& before) {
  const std::vector<SDL_Rect>& nowBoxes = boxes_[current_];
  const std::vector<SDL_Rect>& beforeBoxes = boxes_[current_ ^ 1];
  const size_t n = now.commands.size(), m = before.commands.size();
  if (beforeBoxes.size() != m) return false;
  const auto same = [&](size_t i, size_t j) { return SameDrawing(now, now.commands[i], before, before.commands[j]); };
  // Commands matched in order draw the same pixels; the boxes of all the others, as they were and
  // as they are, hold every pixel that may differ.
  size_t head = 0;
  while (head < n && head < m && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
  dirty_.clear();
  const auto add = [this](const SDL_Rect& r) {
    if (!Empty(r)) dirty_.push_back(r);
  };
  // What a cover hid, as it was or as it is, was never seen.
  const Cover& nowCover = covers_[current_];
  const Cover& beforeCover = covers_[current_ ^ 1];
  const auto addBefore = [&](size_t j) {
    if (!beforeCover.Hides(j)) add(beforeBoxes[j]);
  };
  const auto addNow = [&](size_t i) {
    if (!nowCover.Hides(i)) add(nowBoxes[i]);
  };
  if (n == m) {
    for (size_t i = head; i < n - tail; ++i) {
      if (!same(i, i)) addBefore(i), addNow(i);
    }
  } else {
    for (size_t i = head; i < m - tail; ++i) addBefore(i);
    for (size_t i = head; i < n - tail; ++i) addNow(i);
  }
  if (dirty_.size() > MAX_CHANGED) return false;
  MergeDirty();
  int64_t area = 0;
  for (const SDL_Rect& d : dirty_) area += Area(d);
  if (area > FULL_SHARE * outputWidth_ * outputHeight_) return false;

  const size_t first = stillShown_ ? still_.Last() + 1 : 0;
  for (const SDL_Rect& d : dirty_) {
    ClearRect(d);
    if (stillShown_) still_.Restore(targetSurface_(), d);
    for (size_t i = first; i < n; ++i) {
      if (!nowCover.Hides(i) && Meets(nowBoxes[i], d)) DrawCommand(now, now.commands[i], &d);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
  SDL_RenderFlush(renderer_);
  return true;
}

void SdlRenderer::MergeDirty() {
  const auto nearby = [](const SDL_Rect& p, const SDL_Rect& q) {
    return Meets({p.x - NEAR_PIXELS, p.y - NEAR_PIXELS, p.w + 2 * NEAR_PIXELS, p.h + 2 * NEAR_PIXELS}, q);
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < dirty_.size(); ++i) {
      for (size_t j = i + 1; j < dirty_.size();) {
        if (nearby(dirty_[i], dirty_[j])) {
          dirty_[i] = Union(dirty_[i], dirty_[j]);
          dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        } else {
          ++j;
        }
      }
    }
  }
  // Too many: join the pairs that waste the least area.
  while (dirty_.size() > MAX_DIRTY) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < dirty_.size(); ++i) {
      for (size_t j = i + 1; j < dirty_.size(); ++j) {
        const int64_t waste = Area(Union(dirty_[i], dirty_[j])) - Area(dirty_[i]) - Area(dirty_[j]);
        if (waste < best) best = waste, bi = i, bj = j;
      }
    }
    dirty_[bi] = Union(dirty_[bi], dirty_[bj]);
    dirty_.erase(dirty_.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

void SdlRenderer::ClearRect(const SDL_Rect& rect) {
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) {
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = rect;
    clipSet_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  const SDL_Rect r = Intersect(rect, {0, 0, surface->w, surface->h});
  if (Empty(r)) return;
  // What the last rect queued lands before this one is wiped.
  SDL_RenderFlush(renderer_);
  const uint32_t black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    std::fill_n(row + r.x, r.w, black);
  }
}

void SdlRenderer::DrawCommand(const RenderList& list, const RenderCommand& cmd, const SDL_Rect* within) {
  SDL_Rect clip{cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH};
  if (within) {
    clip = Intersect(clip, *within);
    if (Empty(clip)) return;
  }
  SetClip(clip);
  const SDL_Color color{cmd.r, cmd.g, cmd.b, cmd.a};
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  vertices_.clear();
  switch (cmd.source) {
    case RenderCommand::Source::Color: break;
    case RenderCommand::Source::Image: texture = ImageTexture(list, cmd, false, opaque); break;
    case RenderCommand::Source::GreyImage: texture = ImageTexture(list, cmd, true, opaque); break;
    case RenderCommand::Source::MaskedImage: texture = Composed(list, cmd); break;
    case RenderCommand::Source::Layer:
      if (DrawLayer(list, cmd, clip)) return;
      texture = layers_[cmd.layerKey].texture.get();
      // Drawing the layer used the renderer's clip and vertices.
      vertices_.clear();
      SetClip(clip);
      break;
    case RenderCommand::Source::Text: {
      TextEntry* entry = TextTexture(list, cmd);
      if (!entry) return;
      const float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
      const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
      const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i = 0; i < 4; ++i) {
        const Vec2 p = cmd.place.Apply(corners[i]);
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {uvs[i][0], uvs[i][1]}});
      }
      SDL_SetTextureBlendMode(entry->texture.get(), SDL_BLENDMODE_BLEND);
      Submit(entry->texture.get(), SDL_BLENDMODE_BLEND, color, QUAD, 6, clip);
      return;
    }
  }
  if (cmd.source != RenderCommand::Source::Color && !texture) return;
  for (uint32_t i = 0; i < cmd.vertexCount; ++i) {
    const RenderVertex& v = list.vertices[cmd.firstVertex + i];
    vertices_.push_back(SDL_Vertex{{v.x, v.y}, color, {v.u, v.v}});
  }
  const SDL_BlendMode blend = opaque && cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (texture && cmd.indexCount == 6 && DrawTurnedQuad(texture, color, clip)) return;
  if (!texture && blend == SDL_BLENDMODE_BLEND && DrawBlendedRect(list, cmd, color, clip)) return;
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  Submit(texture, blend, color, list.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount), clip);
}

void SdlRenderer::SetClip(const SDL_Rect& clip) {
  if (!clipSet_ || clip.x != clip_.x || clip.y != clip_.y || clip.w != clip_.w || clip.h != clip_.h) {
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = clip;
    clipSet_ = true;
  }
}

void SdlRenderer::Submit(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color color, const int* index, int count,
                         const SDL_Rect& clip) {
  if (!texture) {
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), index, count);
    return;
  }
  // Scaled copies are drawn from a copy stretched whole beforehand, so a clip only crops them, as it
  // crops everything else; SDL draws the rest, in the same pieces as it would have.
  // SDL refuses the whole call for a coordinate outside the texture; so does this.
  const bool inside = std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) {
    return v.tex_coord.x >= 0 && v.tex_coord.y >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y <= 1;
  });
  if (!inside) return;
  int texW = 0, texH = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  if (NeedsSplit(vertices_, index, count, texW, texH)) {
    SplitLargeTriangles(vertices_, index, count, texW, texH, indices_);
    index = indices_.data();
    count = static_cast<int>(indices_.size());
  }
  const int vertexCount = static_cast<int>(vertices_.size());
  int done = 0;
  ScaledSource direct;
  bool asked = false;
  ForScaledCopies(vertices_.data(), index, count, texW, texH, [&](int first, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!asked) direct = DirectScaling(texture), asked = true;
    if (direct.pixels) {
      if (first > done)
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), vertexCount, index + done, first - done);
      done = first + 6;
      // What SDL queued lands first.
      SDL_RenderFlush(renderer_);
      DrawScaled(texture, direct, src, dst, clip, color);
      return;
    }
    SDL_Texture* stretched = Stretched(texture, src, dst.w, dst.h);
    if (!stretched) return;
    if (first > done) SDL_RenderGeometry(renderer_, texture, vertices_.data(), vertexCount, index + done, first - done);
    done = first + 6;
    SetClip(clip);
    SDL_SetTextureColorMod(stretched, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(stretched, color.a);
    SDL_SetTextureBlendMode(stretched, blend);
    SDL_RenderCopy(renderer_, stretched, nullptr, &dst);
  });
  if (count > done) SDL_RenderGeometry(renderer_, texture, vertices_.data(), vertexCount, index + done, count - done);
  if (direct.pixels) SDL_UnlockTexture(texture);
}

SdlRenderer::ScaledSource SdlRenderer::DirectScaling(SDL_Texture* texture) {
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!CanBlitScaled(surface) || SDL_GetRenderTarget(renderer_)) return {};
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING) {
    return {};
  }
  // A streaming texture of the software renderer is its surface: locking it hands over its pixels.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return {};
  return {surface, static_cast<const uint32_t*>(pixels), pitch / 4};
}

void SdlRenderer::DrawScaled(SDL_Texture* texture, const ScaledSource& from, const SDL_Rect& src, const SDL_Rect& dst,
                             const SDL_Rect& clip, SDL_Color color) {
  // A size asked for two drawn frames running is kept, scaled as BlitScaled scales: the pixels are
  // the same either way, and one that changes every frame makes nothing.
  const ScaleAsk ask{StretchKey{texture, src.x, src.y, src.w, src.h}, dst.w, dst.h};
  asks_.insert(ask);
  StretchEntry* kept = FindStretched(texture, src, dst.w, dst.h, true);
  bool fill = false;
  if (!kept && lastAsks_.count(ask)) {
    kept = NewStretched(texture, src, dst.w, dst.h, true);
    fill = kept != nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (!kept || SDL_LockTexture(kept->texture.get(), nullptr, &pixels, &pitch) != 0) {
    BlitScaled(from.surface, from.pixels, from.stride, src, dst, clip, color);
    return;
  }
  auto* copy = static_cast<uint32_t*>(pixels);
  if (fill) {
    // Written row by row into the texture's pitch.
    scaled_.resize(static_cast<size_t>(dst.w) * dst.h);
    ScalePixels(from.pixels, from.stride, src, dst.w, dst.h, scaled_.data());
    for (int y = 0; y < dst.h; ++y) {
      std::copy_n(scaled_.data() + static_cast<size_t>(y) * dst.w, dst.w, copy + static_cast<size_t>(y) * (pitch / 4));
    }
  }
  BlitScaled(from.surface, copy, pitch / 4, {0, 0, dst.w, dst.h}, dst, clip, color);
  SDL_UnlockTexture(kept->texture.get());
}

SdlRenderer::StretchEntry* SdlRenderer::FindStretched(SDL_Texture* source, const SDL_Rect& src, int w, int h,
                                                      bool own) {
  const auto it = stretched_.find(StretchKey{source, src.x, src.y, src.w, src.h});
  if (it == stretched_.end()) return nullptr;
  const uint64_t serial = serials_[source];
  for (StretchEntry& e : it->second) {
    if (e.serial == serial && e.width == w && e.height == h && e.own == own) {
      e.used = drawn_;
      return &e;
    }
  }
  return nullptr;
}

SdlRenderer::StretchEntry* SdlRenderer::NewStretched(SDL_Texture* source, const SDL_Rect& src, int w, int h, bool own) {
  if (w <= 0 || h <= 0 || w > MAX_STRETCH || h > MAX_STRETCH) return nullptr;
  const uint64_t serial = serials_[source];
  auto& slots = stretched_[StretchKey{source, src.x, src.y, src.w, src.h}];
  StretchEntry* slot = nullptr;
  for (StretchEntry& e : slots) {
    // A copy of this size whose source changed since (a scratched cover): filled again in place.
    if (e.width == w && e.height == h && e.own == own) slot = &e;
  }
  if (!slot && slots.size() < STRETCH_SIZES) slot = &slots.emplace_back();
  if (!slot) {
    slot = &*std::min_element(slots.begin(), slots.end(), [](const auto& p, const auto& q) { return p.used < q.used; });
  }
  if (!slot->texture || slot->width != w || slot->height != h || slot->own != own) {
    slot->texture.reset();
    slot->width = w, slot->height = h;
    slot->own = own;
    slot->used = drawn_;
    // Former sizes go before a new one is made, so that both are never held at once (a picture
    // that grows makes one a frame). Dropping may move the slot within its vector.
    DropOldCopies();
    slot = &*std::find_if(slots.begin(), slots.end(), [&](const StretchEntry& e) {
      return !e.texture && e.used == drawn_ && e.width == w && e.height == h && e.own == own;
    });
    // Ours are written through a lock; SDL's are drawn into.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (!own) SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    slot->texture.reset(
        SDL_CreateTexture(renderer_, format, own ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, w, h));
    slot->width = w, slot->height = h;
    slot->own = own;
    if (!slot->texture) {
      slot->serial = 0;
      return nullptr;
    }
  }
  slot->serial = serial;
  slot->used = drawn_;
  ++scaledCopies_;
  return slot;
}

SDL_Texture* SdlRenderer::Stretched(SDL_Texture* source, const SDL_Rect& src, int w, int h) {
  if (StretchEntry* kept = FindStretched(source, src, w, h, false)) return kept->texture.get();
  StretchEntry* slot = NewStretched(source, src, w, h, false);
  if (!slot) return nullptr;
  // Stretched plainly, as SDL stretches before it blends and tints.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, slot->texture.get());
  SDL_RenderCopy(renderer_, source, &src, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  clipSet_ = false;
  return slot->texture.get();
}

void SdlRenderer::Serial(SDL_Texture* texture) {
  if (texture) serials_[texture] = ++serial_;
}

void SdlRenderer::Drop(SdlOwned<SDL_Texture>& texture) {
  if (!texture) return;
  // Copies are found by their source's address, which the next texture made may reuse.
  serials_.erase(texture.get());
  std::erase_if(stretched_, [source = texture.get()](const auto& slots) { return slots.first.source == source; });
  texture.reset();
}

void SdlRenderer::DropOldCopies() {
  shown_.clear();
  const auto shown = [this](uint64_t used, const SdlOwned<SDL_Texture>& t) {
    if (used >= drawn_ && t) shown_.insert(t.get());
  };
  for (const auto& [key, e] : textures_) shown(e.used, e.plain), shown(e.used, e.grey);
  for (const auto& [key, e] : texts_) shown(e.used, e.texture);
  for (const auto& [key, e] : composed_) shown(e.used, e.texture);
  for (const auto& [key, e] : layers_) shown(e.used, e.texture);
  oldCopies_.clear();
  size_t total = 0;
  for (auto& [key, slots] : stretched_) {
    uint64_t latest = 0;
    for (const StretchEntry& e : slots) latest = std::max(latest, e.used);
    const bool onScreen = shown_.count(key.source) > 0;
    for (StretchEntry& e : slots) {
      // Drawn with the latest of its picture's copies (two nodes showing it at two sizes): still
      // shown. One drawn in the frame being drawn may be drawn again in it.
      if ((onScreen && e.used == latest) || e.used >= drawn_) continue;
      oldCopies_.push_back({e.used, &e});
      total += static_cast<size_t>(e.width) * e.height * 4;
    }
  }
  if (total <= COPY_IDLE_BYTES) return;
  std::sort(oldCopies_.begin(), oldCopies_.end(), [](const OldCopy& p, const OldCopy& q) { return p.used < q.used; });
  for (const OldCopy& c : oldCopies_) {
    if (total <= COPY_IDLE_BYTES) break;
    total -= static_cast<size_t>(c.entry->width) * c.entry->height * 4;
    c.entry->texture.reset();
  }
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    std::erase_if(it->second, [this](const StretchEntry& e) { return !e.texture && e.used < drawn_; });
    it = it->second.empty() ? stretched_.erase(it) : std::next(it);
  }
}

void SdlRenderer::DropIdle() {
  DropOldCopies();
  // What a texture holds with its stretched copies.
  std::unordered_map<const SDL_Texture*, size_t> bytes;
  for (const auto& [key, slots] : stretched_) {
    for (const StretchEntry& e : slots) bytes[key.source] += static_cast<size_t>(e.width) * e.height * 4;
  }
  const auto held = [&bytes](SDL_Texture* t) -> size_t {
    if (!t) return 0;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    const auto it = bytes.find(t);
    return static_cast<size_t>(w) * h * 4 + (it == bytes.end() ? 0 : it->second);
  };
  using enum Idle::Kind;
  idle_.clear();
  idleTexts_.clear();
  size_t total = 0, texts = 0;
  const auto add = [&](uint64_t used, size_t size, Idle::Kind kind, const void* key) {
    if (used >= drawn_ || size == 0) return;
    (kind == TEXT ? idleTexts_ : idle_).push_back({used, size, kind, key});
    (kind == TEXT ? texts : total) += size;
  };
  for (const auto& [key, e] : textures_) add(e.used, held(e.plain.get()) + held(e.grey.get()), TEXTURE, key);
  for (const auto& [key, e] : texts_) add(e.used, held(e.texture.get()), TEXT, &key);
  for (const auto& [key, e] : composed_) add(e.used, held(e.texture.get()), COMPOSED, key);
  for (const auto& [key, e] : layers_) add(e.used, held(e.texture.get()) + e.pixels.size() * 4, LAYER, &key);
  if (total > IDLE_BYTES) DropIdle(idle_, total, IDLE_BYTES);
  if (texts > TEXT_IDLE_BYTES) DropIdle(idleTexts_, texts, TEXT_IDLE_BYTES);
}

void SdlRenderer::DropIdle(std::vector<Idle>& idle, size_t total, size_t allowed) {
  using enum Idle::Kind;
  // The longest unused first; of those unused as long, the largest.
  std::sort(idle.begin(), idle.end(),
            [](const Idle& p, const Idle& q) { return p.used != q.used ? p.used < q.used : p.bytes > q.bytes; });
  for (const Idle& e : idle) {
    if (total <= allowed) break;
    total -= e.bytes;
    switch (e.kind) {
      case TEXTURE: {
        auto it = textures_.find(static_cast<const Image*>(e.key));
        Drop(it->second.plain);
        Drop(it->second.grey);
        textures_.erase(it);
        break;
      }
      case TEXT: {
        auto it = texts_.find(*static_cast<const std::string*>(e.key));
        Drop(it->second.texture);
        texts_.erase(it);
        break;
      }
      case COMPOSED: DropComposed(composed_.find(static_cast<const RasterMask*>(e.key))); break;
      case LAYER: {
        auto it = layers_.find(*static_cast<const uint64_t*>(e.key));
        Drop(it->second.texture);
        layers_.erase(it);
        break;
      }
    }
  }
}

std::unordered_map<const RasterMask*, SdlRenderer::ComposedEntry>::iterator SdlRenderer::DropComposed(
    std::unordered_map<const RasterMask*, ComposedEntry>::iterator it) {
  Drop(it->second.texture);
  const ImagePtr image = std::move(it->second.image);
  it = composed_.erase(it);
  // Kept while composed from; any other composition of it keeps them still.
  if (image && !Composing(image.get())) image->Release();
  return it;
}

SdlOwned<SDL_Texture> SdlRenderer::Upload(Image& image, bool& opaque) {
  opaque = false;
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0) return nullptr;
  image.EnsurePixels();
  // A streaming texture of the software renderer is its surface: the pixels are converted
  // straight into it, in one pass that also sees whether any of them lets the background through.
  SdlOwned<SDL_Texture> t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
  if (!t) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  uint32_t alpha = 0xFF;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = image.rgba.data() + static_cast<size_t>(y) * w * 4;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < w; ++x, s += 4) {
      row[x] = Argb(s, s[3]);
      alpha &= s[3];
    }
  }
  SDL_UnlockTexture(t.get());
  opaque = alpha == 0xFF;
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  Serial(t.get());
  ++uploads_;
  return t;
}

SDL_Texture* SdlRenderer::ImageTexture(const RenderList& list, const RenderCommand& cmd, bool grey, bool& opaque) {
  TextureEntry& e = textures_[cmd.image];
  const auto& image = list.images[cmd.imageSlot];
  if (e.image != image || e.version != cmd.imageVersion) {
    Drop(e.plain);
    Drop(e.grey);
    e = TextureEntry{};
    e.image = image;
    e.version = cmd.imageVersion;
  }
  e.used = drawn_;
  SdlOwned<SDL_Texture>& slot = grey ? e.grey : e.plain;
  if (!slot) {
    // A grey copy keeps the alpha, and so the opacity.
    Image greyCopy = grey ? Desaturate(*image) : Image{};
    slot = Upload(grey ? greyCopy : *image, e.opaque);
    // Held by the texture now; a composition reads them again at every stroke, so they stay.
    if (!Composing(image.get())) image->Release();
  }
  opaque = e.opaque;
  return slot.get();
}

bool SdlRenderer::Composing(const Image* image) const {
  return std::any_of(composed_.begin(), composed_.end(),
                     [image](const auto& c) { return c.second.image.get() == image; });
}

SdlRenderer::TextEntry* SdlRenderer::TextTexture(const RenderList& list, const RenderCommand& cmd) {
  const std::string& line = list.strings[cmd.text];
  key_.clear();
  key_ += std::to_string(cmd.pixelSize);
  key_ += cmd.bold ? 'b' : 'r';
  key_ += std::to_string(cmd.outline);
  key_ += '|';
  key_ += line;
  auto it = texts_.find(key_);
  if (it == texts_.end()) {
    TextEntry e;
    if (SdlOwned<SDL_Surface> s = fonts_.RenderLine(line, cmd.pixelSize, cmd.bold, cmd.outline)) {
      // Streaming, as pictures are, so a line shown scaled is stretched straight into the target.
      e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h));
      if (e.texture && SDL_UpdateTexture(e.texture.get(), nullptr, s->pixels, s->pitch) != 0) e.texture.reset();
      Serial(e.texture.get());
      e.width = s->w;
      e.height = s->h;
    }
    it = texts_.emplace(key_, std::move(e)).first;
  }
  it->second.used = drawn_;
  return it->second.texture ? &it->second : nullptr;
}

SDL_Texture* SdlRenderer::Composed(const RenderList& list, const RenderCommand& cmd) {
  ComposedEntry& e = composed_[cmd.mask];
  const auto& image = list.images[cmd.imageSlot];
  const auto& mask = list.masks[cmd.maskSlot];
  e.used = drawn_;
  const bool sized = e.texture && e.width == cmd.composeWidth && e.height == cmd.composeHeight;
  if (sized && e.mask == mask && e.image == image && e.version == cmd.imageVersion && e.maskHash == cmd.maskHash &&
      e.uv == cmd.uv) {
    return e.texture.get();
  }
  if (!sized) {
    Drop(e.texture);
    e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      cmd.composeWidth, cmd.composeHeight));
    if (!e.texture) return nullptr;
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    e.width = cmd.composeWidth;
    e.height = cmd.composeHeight;
  }
  e.mask = mask;
  if (e.image != image) {
    // The picture it showed before (a card's former cover) is not read at every stroke any more.
    const ImagePtr before = std::exchange(e.image, image);
    if (before && !Composing(before.get())) before->Release();
  }
  e.version = cmd.imageVersion;
  e.maskHash = cmd.maskHash;
  e.uv = cmd.uv;

  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  const int W = e.width, H = e.height;
  const int mw = mask->Width(), mh = mask->Height();
  const auto& m = mask->Data();
  image->EnsurePixels();
  const Image& src = *image;
  maskRows_.resize(static_cast<size_t>(mh));
  for (int y = 0; y < mh; ++y) {
    const uint8_t* line = m.data() + static_cast<size_t>(y) * mw;
    const auto all = [&](uint8_t v) { return std::all_of(line, line + mw, [v](uint8_t t) { return t == v; }); };
    maskRows_[static_cast<size_t>(y)] = all(0) ? UNTOUCHED : all(255) ? SCRATCHED : 0;
  }
  // What depends on the column alone, worked out once per column.
  columns_.resize(static_cast<size_t>(W));
  for (int x = 0; x < W; ++x) {
    const float fx = (x + 0.5f) / W;
    const float mx = fx * mw - 0.5f;
    Column& c = columns_[static_cast<size_t>(x)];
    c.sx = std::clamp(static_cast<int>((cmd.uv.x + fx * cmd.uv.width) * src.width), 0, src.width - 1);
    c.mx0 = std::clamp(static_cast<int>(std::floor(mx)), 0, mw - 1);
    c.mx1 = std::min(c.mx0 + 1, mw - 1);
    c.tx = std::clamp(mx - c.mx0, 0.0f, 1.0f);
  }
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    const float fy = (y + 0.5f) / H;
    const int sy = std::clamp(static_cast<int>((cmd.uv.y + fy * cmd.uv.height) * src.height), 0, src.height - 1);
    // The mask is sampled bilinearly: it is coarser than the card, and a soft edge looks better.
    const float my = fy * mh - 0.5f;
    const int my0 = std::clamp(static_cast<int>(std::floor(my)), 0, mh - 1), my1 = std::min(my0 + 1, mh - 1);
    const float ty = std::clamp(my - my0, 0.0f, 1.0f);
    const uint8_t* upper = m.data() + static_cast<size_t>(my0) * mw;
    const uint8_t* lower = m.data() + static_cast<size_t>(my1) * mw;
    // Between mask rows that are all untouched (or all scratched) the blend below gives the
    // image's own alpha (or none) exactly.
    const uint8_t whole = maskRows_[static_cast<size_t>(my0)] & maskRows_[static_cast<size_t>(my1)];
    if (whole) {
      const uint32_t keep = whole == UNTOUCHED ? 0xFFFFFFFFu : 0x00FFFFFFu;
      const uint8_t* line = src.Pixel(0, sy);
      for (int x = 0; x < W; ++x) {
        const uint8_t* p = line + static_cast<size_t>(columns_[static_cast<size_t>(x)].sx) * 4;
        row[x] = Argb(p, p[3]) & keep;
      }
      continue;
    }
    for (int x = 0; x < W; ++x) {
      const Column& c = columns_[static_cast<size_t>(x)];
      const uint8_t* p = src.Pixel(c.sx, sy);
      const float top = upper[c.mx0] + (upper[c.mx1] - upper[c.mx0]) * c.tx;
      const float bottom = lower[c.mx0] + (lower[c.mx1] - lower[c.mx0]) * c.tx;
      const float revealed = (top + (bottom - top) * ty) / 255.0f;
      // Rounded half away from zero, as lround does (v is never below -0.5), without the call.
      const float v = p[3] * (1 - revealed);
      int rounded = static_cast<int>(v);
      rounded += v - rounded >= 0.5f;
      const auto alpha = static_cast<uint32_t>(rounded);
      row[x] = Argb(p, alpha);
    }
  }
  SDL_UnlockTexture(e.texture.get());
  Serial(e.texture.get());
  return e.texture.get();
}

SdlRenderer::LayerEntry* SdlRenderer::ComposeLayer(const RenderList& list, const RenderCommand& cmd) {
  const RenderList& sub = list.layers[cmd.layer];
  LayerEntry& e = layers_[cmd.layerKey];
  e.used = drawn_;
  const int w = cmd.composeWidth, h = cmd.composeHeight;
  if (e.width == w && e.height == h && !e.pixels.empty() && e.content.SameAs(sub)) return &e;
  SdlOwned<SDL_Texture> canvas(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!canvas) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, canvas.get());
  clipSet_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  for (const RenderCommand& c : sub.commands) DrawCommand(sub, c);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  e.pixels.resize(static_cast<size_t>(w) * h);
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, e.pixels.data(), w * 4);
  SDL_SetRenderTarget(renderer_, target);
  clipSet_ = false;
  if (read != 0) {
    layers_.erase(cmd.layerKey);
    return nullptr;
  }
  for (uint32_t& p : e.pixels) {
    const uint32_t a = p >> 24;
    if (a == 0) {
      p = 0;
    } else if (a < 255) {
      const auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      p = a << 24 | straight(p >> 16 & 0xFF) << 16 | straight(p >> 8 & 0xFF) << 8 | straight(p & 0xFF);
    }
  }
  e.width = w, e.height = h;
  e.content = sub;
  Drop(e.texture);
  return &e;
}

bool SdlRenderer::DrawBlendedRect(const RenderList& list, const RenderCommand& cmd, SDL_Color color,
                                  const SDL_Rect& clip) {
  SDL_Rect rect;
  if (!WholePixelRect(list, cmd, rect)) return false;
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!CanFillBlended(surface) || SDL_GetRenderTarget(renderer_)) return false;
  SDL_RenderFlush(renderer_);
  FillBlended(surface, Intersect(rect, clip), color);
  return true;
}

bool SdlRenderer::KeepStill(const RenderList& list, const RenderList* before, bool sameOutput) {
  const Cover& cover = covers_[current_];
  stillShown_ = false;
  stillCapture_ = Cover::NONE;
  const size_t last = cover.last;
  // Under an opaque cover nothing shows: there is nothing to keep.
  if (!stillScreens_ || last == Cover::NONE || list.commands[last].a == 255) {
    still_.Release();
    stillRun_ = 0;
    return false;
  }
  const auto samePart = [&](const RenderList& other, size_t otherLast) {
    if (otherLast != last || other.commands.size() <= last) return false;
    for (size_t i = 0; i <= last; ++i) {
      if (!SameDrawing(list, list.commands[i], other, other.commands[i])) return false;
    }
    return true;
  };
  if (still_.Held() && sameOutput && samePart(still_.List(), still_.Last()) && Inside(cover.rect, still_.Area()) &&
      Inside(still_.Area(), cover.rect)) {
    stillShown_ = true;
    ++stillUses_;
    return false;
  }
  if (still_.Held()) {
    // A kept screen that changed before it was shown as often as it had to hold still to be
    // kept was not worth its copy: the next one must hold still twice as long. A screen under
    // idle loops that move every other frame would otherwise be copied every other frame.
    stillNeed_ = stillUses_ < stillNeed_ ? std::min(2 * stillNeed_, MAX_STILL_NEED) : 1;
    still_.Release();
  }
  // Kept once it held still for as many frames as needed: a screen that changes under its cover
  // every frame is drawn as it is.
  if (!before || !sameOutput || !samePart(*before, covers_[current_ ^ 1].last)) {
    stillRun_ = 0;
    return false;
  }
  if (++stillRun_ < stillNeed_) return false;
  stillRun_ = 0;
  stillUses_ = 0;
  stillCapture_ = last;
  return true;
}

void SdlRenderer::FindCover(const RenderList& list, const std::vector<SDL_Rect>& boxes, Cover& cover) {
  cover = Cover{};
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!CanFillBlended(surface)) return;
  // The pixels the commands before each one may touch, as one rect.
  SDL_Rect before{0, 0, 0, 0};
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const RenderCommand& cmd = list.commands[i];
    SDL_Rect rect;
    if (cmd.source == RenderCommand::Source::Color && cmd.a > 0 && WholePixelRect(list, cmd, rect)) {
      rect = Intersect(rect, {cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH});
      if (!Empty(rect) && (Empty(before) || Inside(before, rect))) {
        if (cmd.a == 255) {
          cover.opaque = i;
          cover.opaqueRect = rect;
        }
        cover.last = i;
        cover.rect = rect;
      }
    }
    if (!Empty(boxes[i])) before = Empty(before) ? boxes[i] : Union(before, boxes[i]);
  }
}

bool SdlRenderer::DrawTurnedQuad(SDL_Texture* texture, SDL_Color color, const SDL_Rect& clip) {
  // A whole picture on a quad that is turned (an upright one SDL copies fast), as Quad lays it out.
  if (vertices_.size() != 4) return false;
  const SDL_Vertex* v = vertices_.data();
  if (v[0].position.y == v[1].position.y || v[0].position.x == v[1].position.x) return false;
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    if (v[i].tex_coord.x != uv[i][0] || v[i].tex_coord.y != uv[i][1]) return false;
  }
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!CanBlitTurned(surface) || SDL_GetRenderTarget(renderer_)) return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING) {
    return false;
  }
  // A streaming texture of the software renderer is its surface: locking it hands over its pixels.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_RenderFlush(renderer_);
  const SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
  BlitTurned(surface, static_cast<const uint32_t*>(pixels), w, h, pitch / 4, corners, clip, color);
  SDL_UnlockTexture(texture);
  return true;
}

bool SdlRenderer::DrawLayer(const RenderList& list, const RenderCommand& cmd, const SDL_Rect& clip) {
  LayerEntry* e = ComposeLayer(list, cmd);
  if (!e) return true;
  SDL_Surface* surface = targetSurface_ ? targetSurface_() : nullptr;
  if (!CanBlitTurned(surface) || SDL_GetRenderTarget(renderer_)) {
    // Drawn by SDL, from a texture made of the layer's pixels.
    if (!e->texture) {
      e->texture.reset(
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e->width, e->height));
      if (!e->texture) return true;
      SDL_UpdateTexture(e->texture.get(), nullptr, e->pixels.data(), e->width * 4);
      Serial(e->texture.get());
    }
    return false;
  }
  // What SDL queued lands first.
  SDL_RenderFlush(renderer_);
  const RenderVertex* v = list.vertices.data() + cmd.firstVertex;
  const SDL_FPoint corners[4] = {{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, {v[3].x, v[3].y}};
  BlitTurned(surface, e->pixels.data(), e->width, e->height, e->width, corners, clip);
  return true;
}

void SdlRenderer::Sweep() {
  const auto stale = [this](uint64_t used) { return used + KEEP_FRAMES < drawn_; };
  for (auto it = textures_.begin(); it != textures_.end();) {
    // An image no one else holds any more is never drawn again.
    if (stale(it->second.used) || it->second.image.use_count() == 1) {
      Drop(it->second.plain);
      Drop(it->second.grey);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (stale(it->second.used)) {
      Drop(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = composed_.begin(); it != composed_.end();) {
    it = stale(it->second.used) ? DropComposed(it) : std::next(it);
  }
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (stale(it->second.used)) {
      Drop(it->second.texture);
      it = layers_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    auto& slots = it->second;
    std::erase_if(slots, [&](const StretchEntry& e) { return stale(e.used); });
    it = slots.empty() ? stretched_.erase(it) : std::next(it);
  }
}

SdlRenderer::HeldBytes SdlRenderer::Held() const {
  const auto bytes = [](const SdlOwned<SDL_Texture>& t) -> size_t {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t.get(), nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * h * 4;
  };
  HeldBytes held;
  for (const auto& [key, e] : textures_) held.textures += bytes(e.plain) + bytes(e.grey);
  for (const auto& [key, slots] : stretched_) {
    for (const StretchEntry& e : slots) held.copies += bytes(e.texture);
  }
  for (const auto& [key, e] : texts_) held.texts += bytes(e.texture);
  for (const auto& [key, e] : composed_) held.composed += bytes(e.texture);
  for (const auto& [key, e] : layers_) held.layers += e.pixels.size() * 4 + bytes(e.texture);
  return held;
}

Result<Image> SdlRenderer::ReadPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    return MakeError(std::string("cannot read the target: ") + SDL_GetError());
  }
  Image image(w, h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
    return MakeError(std::string("cannot read the target: ") + SDL_GetError());
  }
  return image;
}

Result<void> SdlRenderer::SaveScreenshot(const std::string& pngPath) {
  auto image = ReadPixels();
  if (!image) return MakeError(image.ErrorText());
  SdlOwned<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                             image->width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!s) return MakeError(std::string("cannot save ") + pngPath + ": " + SDL_GetError());
  const ImageLibrary* png = ImageLibrary::Get();
  if (!png) return MakeError("cannot save " + pngPath + ": SDL_image is not installed");
  if (png->SavePNG(s.get(), pngPath.c_str()) != 0) return MakeError("cannot save " + pngPath + ": " + SDL_GetError());
  return {};
}

}  // namespace glorvin
