// glorvin-art-sheet: paints every sprite of the art recipes and writes a PNG contact sheet (and,
// on request, one PNG per sprite), so that the art can be looked at without running the game.
//
//   glorvin-art-sheet [--assets DIR] [--out DIR] [--each] [--only PREFIX]... [--cell PX]
//                     [--columns N] [--name FILE] [--fit]
//
// --fit also enlarges sprites smaller than a cell, to look at details.
//
// Exit status 1 when a sprite fails to paint.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/Painter.h"
#include "art/SpriteLibrary.h"
#include "base/Runtime.h"
#include "platform/sdl/SdlHandles.h"
#include "render/Image.h"

namespace {

using glorvin::Image;
using glorvin::SdlOwned;

struct Options {
  std::string assets = std::string(GLORVIN_SOURCE_DIR) + "/assets";
  std::string out = "art-sheet";
  std::string name = "art-sheet.png";
  std::vector<std::string> only;
  bool each = false;
  bool fit = false;
  int cell = 200;
  int columns = 8;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--name") {
      if (!value(o.name)) return false;
    } else if (a == "--only") {
      if (!value(v)) return false;
      o.only.push_back(v);
    } else if (a == "--each") {
      o.each = true;
    } else if (a == "--fit") {
      o.fit = true;
    } else if (a == "--cell") {
      if (!value(v)) return false;
      o.cell = std::clamp(std::atoi(v.c_str()), 32, 2048);
    } else if (a == "--columns") {
      if (!value(v)) return false;
      o.columns = std::clamp(std::atoi(v.c_str()), 1, 64);
    } else {
      return false;
    }
  }
  return true;
}

bool SavePng(const Image& img, const std::string& path) {
  SdlOwned<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                                             img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32));
  return s && IMG_SavePNG(s.get(), path.c_str()) == 0;
}

// Area-averaged scale by `k` (<= 1), premultiplied so transparent pixels do not darken edges.
Image Shrink(const Image& src, float k) {
  const int w = std::max(1, static_cast<int>(std::lround(src.width * k)));
  const int h = std::max(1, static_cast<int>(std::lround(src.height * k)));
  Image out(w, h);
  const float sx = static_cast<float>(src.width) / w, sy = static_cast<float>(src.height) / h;
  for (int y = 0; y < h; ++y) {
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
    for (int x = 0; x < w; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      double acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < std::min(y1, src.height); ++yy) {
        for (int xx = x0; xx < std::min(x1, src.width); ++xx, ++n) {
          const uint8_t* p = src.Pixel(xx, yy);
          acc[0] += p[0] * p[3];
          acc[1] += p[1] * p[3];
          acc[2] += p[2] * p[3];
          acc[3] += p[3];
        }
      }
      uint8_t* o = out.Pixel(x, y);
      if (acc[3] > 0) {
        for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3], 0.0, 255.0));
      }
      o[3] = static_cast<uint8_t>(n ? acc[3] / n : 0);
    }
  }
  return out;
}

void BlendOnto(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst.width) continue;
      const uint8_t* s = src.Pixel(x, y);
      uint8_t* d = dst.Pixel(dx, dy);
      const int a = s[3];
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
      d[3] = 255;
    }
  }
}

void FillRect(Image& img, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x) {
      uint8_t* p = img.Pixel(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
}

void Checker(Image& img, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool dark = ((x / 10) + (y / 10)) % 2 == 0;
      uint8_t* p = img.Pixel(x0 + x, y0 + y);
      p[0] = p[1] = p[2] = dark ? 58 : 74;
      p[3] = 255;
    }
  }
}

Image TextImage(TTF_Font* font, const std::string& text) {
  if (!font) return {};
  SdlOwned<SDL_Surface> s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{235, 235, 235, 255}));
  if (!s) return {};
  SdlOwned<SDL_Surface> c(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!c) return {};
  Image img(c->w, c->h);
  for (int y = 0; y < c->h; ++y) {
    std::copy_n(static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch, c->w * 4, img.Pixel(0, y));
  }
  return img;
}

std::string FileName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '_');
  return name + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::fprintf(stderr,
                 "usage: glorvin-art-sheet [--assets DIR] [--out DIR] [--each] [--only PREFIX]... [--cell PX] "
                 "[--columns N] [--name FILE] [--fit]\n");
    return 2;
  }
  std::filesystem::create_directories(opt.out);
  TTF_Init();
  SdlOwned<TTF_Font> font(TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13));

  glorvin::Runtime runtime;
  auto& library = runtime.Get<glorvin::SpriteLibrary>();
  library.SetAssetsFolder(opt.assets);

  std::vector<std::string> names;
  for (const auto& n : library.Names()) {
    if (opt.only.empty() ||
        std::any_of(opt.only.begin(), opt.only.end(), [&](const std::string& p) { return n.rfind(p, 0) == 0; })) {
      names.push_back(n);
    }
  }
  const int label = font ? 18 : 0;
  const int pad = 8;
  const int cellW = opt.cell + pad * 2, cellH = opt.cell + pad * 2 + label;
  const int cols = std::max(1, std::min<int>(opt.columns, static_cast<int>(names.size())));
  const int rows = static_cast<int>((names.size() + cols - 1) / cols);
  Image sheet(cols * cellW, std::max(1, rows) * cellH);
  FillRect(sheet, 0, 0, sheet.width, sheet.height, 32, 32, 36);

  int failures = 0;
  double totalMs = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    const glorvin::Sprite* sprite = library.Find(names[i]);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
    Checker(sheet, cx + pad, cy + pad, opt.cell, opt.cell);
    if (!sprite) {
      ++failures;
      FillRect(sheet, cx + pad, cy + pad, opt.cell, opt.cell, 150, 20, 30);
    } else {
      const Image& img = *sprite->image;
      float k = static_cast<float>(opt.cell) / std::max(img.width, img.height);
      if (!opt.fit) k = std::min(k, 1.f);
      Image thumb = img;
      if (k < 1) {
        thumb = Shrink(img, k);
      } else if (k > 1) {
        thumb = Image(static_cast<int>(img.width * k), static_cast<int>(img.height * k));
        glorvin::Painter(thumb).DrawImage(img,
                                          {0, 0, static_cast<float>(thumb.width), static_cast<float>(thumb.height)});
      }
      BlendOnto(sheet, thumb, cx + pad + (opt.cell - thumb.width) / 2, cy + pad + (opt.cell - thumb.height) / 2);
      if (opt.each) SavePng(img, opt.out + "/" + FileName(names[i]));
    }
    Image text = TextImage(font.get(), names[i]);
    if (text.width > opt.cell) {  // keep long names inside their cell
      Image cut(opt.cell, text.height);
      for (int y = 0; y < text.height; ++y) std::copy_n(text.Pixel(0, y), opt.cell * 4, cut.Pixel(0, y));
      text = std::move(cut);
    }
    if (text.width > 0) BlendOnto(sheet, text, cx + pad, cy + pad + opt.cell + 2);
  }
  const std::string sheetPath = opt.out + "/" + opt.name;
  if (!SavePng(sheet, sheetPath)) {
    std::fprintf(stderr, "cannot write %s: %s\n", sheetPath.c_str(), SDL_GetError());
    return 1;
  }
  std::printf("%zu sprites painted in %.1f ms, %d failed; sheet: %s\n", names.size(), totalMs, failures,
              sheetPath.c_str());
  font.reset();
  TTF_Quit();
  return failures ? 1 : 0;
}
