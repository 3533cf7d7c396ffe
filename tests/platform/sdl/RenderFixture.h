#pragma once
// An offscreen target over a fresh scene, with helpers to make sprites and read pixels back.
// Every test saves what it drew under <build>/render/ for people to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "art/SpriteLibrary.h"
#include "platform/Screen.h"
#include "platform/sdl/OffscreenTarget.h"
#include "render/Image.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"
#include "support/TestRuntime.h"

namespace glorvin::test {

struct Rgb {
  int r, g, b;
};

inline ImagePtr SolidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  }
  return image;
}

// Stripes across a gradient: where a picture was sampled shows at its edges.
inline ImagePtr Stripes(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->Pixel(x, y);
      const bool band = (x / 8 + y / 8) % 2 == 0;
      p[0] = band ? 230 : 40, p[1] = static_cast<uint8_t>(255 * y / h), p[2] = 120, p[3] = 255;
    }
  }
  return image;
}

// Soft-edged, so straight alpha and the blending of what lies under it are seen.
inline ImagePtr Halo(int size) {
  auto image = std::make_shared<Image>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
      uint8_t* p = image->Pixel(x, y);
      p[0] = 255, p[1] = 200, p[2] = 40, p[3] = static_cast<uint8_t>(255 * std::clamp(1.1f - d, 0.0f, 1.0f));
    }
  }
  return image;
}

// A plain rect of `color` under `parent`, `size` big, centred at `at`.
inline Node& PlainRect(Node& parent, const std::string& name, Color color, Vec2 at, Vec2 size) {
  Node& n = parent.CreateChild(name);
  n.AddComponent<UIImage>().color = color;
  n.SetSizeDelta(size);
  n.SetWorldPosition({at.x, at.y, 0});
  return n;
}

// How far two pictures of the same size are apart.
struct Difference {
  double mean = 0;  // per channel, over the whole target
  // Share of pixels outside what the other image has within one pixel of them (each channel
  // between the lowest and the highest there, give or take NEAR): a picture moved, missing or
  // wrongly blended, rather than sampled a pixel aside or smoothed across an edge.
  double unmatched = 0;
  static constexpr int NEAR = 24;
};

inline Difference Compare(const Image& a, const Image& b) {
  double sum = 0;
  size_t unmatched = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      bool inside = true;
      for (int c = 0; c < 3; ++c) {
        const int value = a.Pixel(x, y)[c];
        sum += std::abs(value - b.Pixel(x, y)[c]);
        int lo = 255, hi = 0;
        for (int v = std::max(0, y - 1); v <= std::min(a.height - 1, y + 1); ++v) {
          for (int u = std::max(0, x - 1); u <= std::min(a.width - 1, x + 1); ++u) {
            lo = std::min<int>(lo, b.Pixel(u, v)[c]), hi = std::max<int>(hi, b.Pixel(u, v)[c]);
          }
        }
        inside = inside && value >= lo - Difference::NEAR && value <= hi + Difference::NEAR;
      }
      unmatched += !inside;
    }
  }
  const double pixels = static_cast<double>(a.width) * a.height;
  return {sum / (pixels * 3), unmatched / pixels};
}

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(int width = 540, int height = 960) : target(rt.runtime(), width, height) {}

  void SetUp() override { ASSERT_TRUE(target.Ok()) << target.ErrorText(); }

  // Draws the frame as the Render stage would and keeps the pixels.
  void Draw() {
    scene.UpdateLayout();
    target.Render();
    auto read = target.ReadPixels();
    ASSERT_TRUE(read) << read.ErrorText();
    pixels = std::move(*read);
    const std::filesystem::path dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
    std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name
    auto saved = target.SaveScreenshot((dir / name).string());
    EXPECT_TRUE(saved) << saved.ErrorText();
  }
  // The colour at a point of the screen (1080 x 1920 units, y up).
  Rgb At(Vec2 screen) const {
    const Vec2 w = scene.GetRuntime().Get<Screen>().Mapping().ScreenToWindow(screen);
    return AtPixel(static_cast<int>(w.x), static_cast<int>(w.y));
  }
  Rgb AtPixel(int x, int y) const {
    const uint8_t* p = pixels.Pixel(x, y);
    return {p[0], p[1], p[2]};
  }
  // Registers a sprite and puts an image of it, `size` big, centred at `at`.
  Node& Sprite(const std::string& name, ImagePtr image, Vec2 at, Vec2 size, Node* parent = nullptr, int border = 0) {
    glorvin::Sprite s;
    s.image = std::move(image);
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = border;
    sprites.Register("test/" + name, s);
    Node& n = (parent ? *parent : canvas).CreateChild(name);
    n.AddComponent<UIImage>().SetSprite("test/" + name);
    n.SetSizeDelta(size);
    n.SetWorldPosition({at.x, at.y, 0});
    return n;
  }
  Node& Plain(const std::string& name, Color color, Vec2 at, Vec2 size, Node* parent = nullptr) {
    return PlainRect(parent ? *parent : canvas, name, color, at, size);
  }

  TestRuntime rt;
  Scene& scene = rt.runtime().Get<Scene>();
  SpriteLibrary& sprites = rt.runtime().Get<SpriteLibrary>();
  OffscreenTarget target;
  Node& canvas = scene.RootCanvas();
  Image pixels;
};

inline void ExpectRgb(Rgb actual, Rgb expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace glorvin::test
