#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpriteLibrary.h"

namespace glorvin {

namespace {
// Entries not used by this many drawn frames are dropped.
constexpr uint64_t KEEP_FRAMES = 300;

bool Opaque(const Image& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  return true;
}
}  // namespace

SdlRenderer::SdlRenderer(Scene& scene, SDL_Renderer* renderer, std::function<SDL_Surface*()> targetSurface)
    : scene_(scene),
      renderer_(renderer),
      fonts_(scene.GetRuntime().Get<SdlFonts>()),
      targetSurface_(std::move(targetSurface)) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, e] : textures_) {
    if (e.plain) SDL_DestroyTexture(e.plain);
    if (e.grey) SDL_DestroyTexture(e.grey);
  }
  for (auto& [key, e] : texts_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  for (auto& [key, e] : composed_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
}

bool SdlRenderer::Render() {
  RenderList& list = lists_[current_];
  list.Build(scene_);
  if (!invalid_ && drawn_ > 0 && list.SameAs(lists_[current_ ^ 1])) {
    ++skipped_;
    return false;
  }
  Draw(list);
  invalid_ = false;
  ++drawn_;
  current_ ^= 1;
  if (drawn_ % 64 == 0) Sweep();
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
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    std::fill_n(row, surface->w, black);
  }
}

void SdlRenderer::Draw(const RenderList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
  Clear();
  for (const RenderCommand& cmd : list.commands) DrawCommand(list, cmd);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
  SDL_RenderFlush(renderer_);
}

void SdlRenderer::DrawCommand(const RenderList& list, const RenderCommand& cmd) {
  const SDL_Rect clip{cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH};
  if (!clipSet_ || clip.x != clip_.x || clip.y != clip_.y || clip.w != clip_.w || clip.h != clip_.h) {
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = clip;
    clipSet_ = true;
  }
  const SDL_Color color{cmd.r, cmd.g, cmd.b, cmd.a};
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  vertices_.clear();
  switch (cmd.source) {
    case RenderCommand::Source::Color: break;
    case RenderCommand::Source::Image: texture = ImageTexture(list, cmd, false, opaque); break;
    case RenderCommand::Source::GreyImage: texture = ImageTexture(list, cmd, true, opaque); break;
    case RenderCommand::Source::MaskedImage: texture = Composed(list, cmd); break;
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
      static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
      SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(renderer_, entry->texture, vertices_.data(), 4, QUAD, 6);
      return;
    }
  }
  if (cmd.source != RenderCommand::Source::Color && !texture) return;
  for (uint32_t i = 0; i < cmd.vertexCount; ++i) {
    const RenderVertex& v = list.vertices[cmd.firstVertex + i];
    vertices_.push_back(SDL_Vertex{{v.x, v.y}, color, {v.u, v.v}});
  }
  const SDL_BlendMode blend = opaque && cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (texture) {
    SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, cmd.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     list.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount));
}

SDL_Texture* SdlRenderer::Upload(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) return nullptr;
  pixels_.resize(static_cast<size_t>(image.width) * image.height);
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, pixels_.data(), image.width * 4);
  SDL_UpdateTexture(t, nullptr, pixels_.data(), image.width * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* SdlRenderer::ImageTexture(const RenderList& list, const RenderCommand& cmd, bool grey, bool& opaque) {
  TextureEntry& e = textures_[cmd.image];
  const auto& image = list.images[cmd.imageSlot];
  if (e.image != image || e.version != cmd.imageVersion) {
    if (e.plain) SDL_DestroyTexture(e.plain);
    if (e.grey) SDL_DestroyTexture(e.grey);
    e = TextureEntry{};
    e.image = image;
    e.version = cmd.imageVersion;
    e.opaque = Opaque(*image);
  }
  e.used = drawn_;
  opaque = e.opaque;
  SDL_Texture*& slot = grey ? e.grey : e.plain;
  if (!slot) slot = grey ? Upload(Desaturate(*image)) : Upload(*image);
  return slot;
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
    if (SDL_Surface* s = fonts_.RenderLine(line, cmd.pixelSize, cmd.bold, cmd.outline)) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.width = s->w;
      e.height = s->h;
      SDL_FreeSurface(s);
    }
    it = texts_.emplace(key_, e).first;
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
    return e.texture;
  }
  if (!sized) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cmd.composeWidth,
                                  cmd.composeHeight);
    if (!e.texture) return nullptr;
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.width = cmd.composeWidth;
    e.height = cmd.composeHeight;
  }
  e.mask = mask;
  e.image = image;
  e.version = cmd.imageVersion;
  e.maskHash = cmd.maskHash;
  e.uv = cmd.uv;

  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  const int W = e.width, H = e.height;
  const int mw = mask->Width(), mh = mask->Height();
  const auto& m = mask->Data();
  const Image& src = *image;
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    const float fy = (y + 0.5f) / H;
    const int sy = std::clamp(static_cast<int>((cmd.uv.y + fy * cmd.uv.height) * src.height), 0, src.height - 1);
    // The mask is sampled bilinearly: it is coarser than the card, and a soft edge looks better.
    const float my = fy * mh - 0.5f;
    const int my0 = std::clamp(static_cast<int>(std::floor(my)), 0, mh - 1), my1 = std::min(my0 + 1, mh - 1);
    const float ty = std::clamp(my - my0, 0.0f, 1.0f);
    for (int x = 0; x < W; ++x) {
      const float fx = (x + 0.5f) / W;
      const int sx = std::clamp(static_cast<int>((cmd.uv.x + fx * cmd.uv.width) * src.width), 0, src.width - 1);
      const uint8_t* p = src.Pixel(sx, sy);
      const float mx = fx * mw - 0.5f;
      const int mx0 = std::clamp(static_cast<int>(std::floor(mx)), 0, mw - 1), mx1 = std::min(mx0 + 1, mw - 1);
      const float tx = std::clamp(mx - mx0, 0.0f, 1.0f);
      const float top = m[my0 * mw + mx0] + (m[my0 * mw + mx1] - m[my0 * mw + mx0]) * tx;
      const float bottom = m[my1 * mw + mx0] + (m[my1 * mw + mx1] - m[my1 * mw + mx0]) * tx;
      const float revealed = (top + (bottom - top) * ty) / 255.0f;
      const auto alpha = static_cast<uint32_t>(std::lround(p[3] * (1 - revealed)));
      row[x] = alpha << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
  }
  SDL_UnlockTexture(e.texture);
  return e.texture;
}

void SdlRenderer::Sweep() {
  const auto stale = [this](uint64_t used) { return used + KEEP_FRAMES < drawn_; };
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (stale(it->second.used)) {
      if (it->second.plain) SDL_DestroyTexture(it->second.plain);
      if (it->second.grey) SDL_DestroyTexture(it->second.grey);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (stale(it->second.used)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = composed_.begin(); it != composed_.end();) {
    if (stale(it->second.used)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = composed_.erase(it);
    } else {
      ++it;
    }
  }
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
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                      image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return MakeError(std::string("cannot save ") + pngPath + ": " + SDL_GetError());
  const int rc = IMG_SavePNG(s, pngPath.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) return MakeError("cannot save " + pngPath + ": " + IMG_GetError());
  return {};
}

}  // namespace glorvin
