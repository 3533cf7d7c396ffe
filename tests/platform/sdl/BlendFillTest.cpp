// A translucent rect filled straight into the target must hold exactly what SDL's software
// renderer leaves there, for every value a channel under it may have.

#include "platform/sdl/BlendFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace glorvin {
namespace {

// 256 x 3: along each row every value 0..255 in turn, each channel and the alpha byte running
// through them at their own offsets.
SdlOwned<SDL_Surface> Ramp(Uint32 format) {
  SdlOwned<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 256, 3, 32, format));
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (uint32_t x = 0; x < 256; ++x) {
      row[x] = SDL_MapRGBA(s->format, x, (x + 85 * y) & 255, (255 - x + 40 * y) & 255, (x * 7 + y) & 255);
    }
  }
  return s;
}

TEST(BlendFill, GivesSdlsPixels) {
  const SDL_Color colors[] = {{11, 6, 32, 216}, {255, 255, 255, 1}, {0, 0, 0, 128},   {200, 100, 50, 254},
                              {255, 0, 128, 0}, {17, 240, 99, 77},  {26, 11, 64, 255}};
  // Inside the surface, and reaching past its edges.
  const SDL_Rect rects[] = {{3, 1, 250, 2}, {-10, -5, 400, 20}};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    for (const SDL_Color& c : colors) {
      for (const SDL_Rect& rect : rects) {
        SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " colour " << int(c.r) << "," << int(c.g)
                                        << "," << int(c.b) << "," << int(c.a) << " at " << rect.x);
        SdlOwned<SDL_Surface> bySdl = Ramp(format), ours = Ramp(format);
        ASSERT_TRUE(CanFillBlended(ours.get()));
        SdlOwned<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(bySdl.get()));
        ASSERT_TRUE(renderer);
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer.get(), &rect);
        SDL_RenderFlush(renderer.get());
        FillBlended(ours.get(), rect, c);
        int wrong = 0;
        for (int y = 0; y < ours->h; ++y) {
          const auto* a =
              reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
          const auto* b =
              reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(ours->pixels) + y * ours->pitch);
          for (int x = 0; x < ours->w; ++x) {
            if (a[x] != b[x] && wrong++ == 0) {
              ADD_FAILURE() << "first at (" << x << ", " << y << "): SDL " << std::hex << a[x] << ", ours " << b[x];
            }
          }
        }
        EXPECT_EQ(wrong, 0);
      }
    }
  }
}

}  // namespace
}  // namespace glorvin
