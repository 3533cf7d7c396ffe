// The renderer redraws only the rects that changed; every frame must still be, pixel for pixel,
// what a full redraw of the same scene gives. Two targets watch one scene: one draws frame after
// frame as the game does, the other is invalidated before each frame so it always draws it all.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "render/RasterMask.h"
#include "scene/CanvasGroup.h"
#include "scene/RawImage.h"
#include "scene/RectMask.h"
#include "scene/SpriteRenderer.h"
#include "scene/Text.h"

namespace glorvin::test {
namespace {

ImagePtr Gradient(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image->Pixel(x, y);
      p[0] = static_cast<uint8_t>(255 * x / w), p[1] = static_cast<uint8_t>(255 * y / h), p[2] = 90, p[3] = 255;
    }
  }
  return image;
}

// A disc fading to transparent at its rim: blends with whatever lies under it.
ImagePtr SoftDisc(int size, uint8_t r, uint8_t g, uint8_t b) {
  auto image = std::make_shared<Image>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
      uint8_t* p = image->Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(255 * std::clamp(1.2f - d, 0.0f, 1.0f));
    }
  }
  return image;
}

struct Stage {
  Stage(int width, int height) : incremental(rt.runtime(), width, height), fresh(rt.runtime(), width, height) {}

  Node& Picture(const std::string& name, ImagePtr image, Vec2 at, Vec2 size, Node* parent = nullptr, int border = 0) {
    Sprite s;
    s.image = std::move(image);
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = border;
    sprites.Register("dirty/" + name, s);
    Node& n = (parent ? *parent : canvas).CreateChild(name);
    auto& ui = n.AddComponent<UIImage>();
    ui.SetSprite("dirty/" + name);
    if (border) ui.type = UIImage::Type::Sliced;
    n.SetSizeDelta(size);
    n.SetWorldPosition({at.x, at.y, 0});
    return n;
  }
  Node& Plain(const std::string& name, Color color, Vec2 at, Vec2 size, Node* parent = nullptr) {
    return PlainRect(parent ? *parent : canvas, name, color, at, size);
  }
  Text& Label(const std::string& text, Vec2 at, Node* parent = nullptr) {
    Node& n = (parent ? *parent : canvas).CreateChild("label");
    auto& t = n.AddComponent<Text>();
    t.text = text;
    t.fontSize = 56;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = {1, 1, 1, 0.8f};
    t.outlineWidth = 2;
    t.shadowOffset = {3, -3};
    n.SetSizeDelta({700, 90});
    n.SetWorldPosition({at.x, at.y, 0});
    return t;
  }

  // Draws the frame both ways; the pixels must agree everywhere.
  void Frame(const std::string& what) {
    SCOPED_TRACE(what);
    incremental.Render();
    fresh.Renderer().Invalidate();
    fresh.Render();
    auto a = incremental.ReadPixels();
    auto b = fresh.ReadPixels();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->rgba.size(), b->rgba.size());
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < a->rgba.size(); ++i) {
      if (a->rgba[i] != b->rgba[i] && wrong++ == 0) first = i / 4;
    }
    EXPECT_EQ(wrong, 0u) << "first at (" << first % a->width << ", " << first / a->width << ")";
  }

  TestRuntime rt;
  Scene& scene = rt.runtime().Get<Scene>();
  SpriteLibrary& sprites = rt.runtime().Get<SpriteLibrary>();
  OffscreenTarget incremental;
  OffscreenTarget fresh;
  Node& canvas = scene.RootCanvas();
};

// At the game's size the canvas maps one to one, at half size every sprite is scaled: both ways
// many quads are scaled copies, cut by the dirty rects.
class DirtyRects : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DirtyRects, EveryFrameEqualsAFullRedraw) {
  Stage s(GetParam().first, GetParam().second);
  ASSERT_TRUE(s.incremental.Ok() && s.fresh.Ok());
  // Stretched over the whole target at the game's size, like the game's own background.
  s.Picture("bg", Gradient(540, 960), {540, 960}, {1080, 1920});
  Node& panel = s.Picture("panel", SolidImage(30, 30, 240, 235, 220, 200), {540, 1300}, {900, 500}, nullptr, 10);
  Node& disc = s.Picture("disc", SoftDisc(64, 250, 60, 40), {300, 1300}, {150, 150});
  Node& halo = s.Plain("halo", {0.2f, 0.4f, 1, 0.5f}, {420, 1250}, {260, 180});
  Text& title = s.Label("Lucky 7", {540, 1450});
  Node& card = s.canvas.CreateChild("card");
  auto& raw = card.AddComponent<RawImage>();
  raw.texture = Gradient(97, 61);
  auto mask = std::make_shared<RasterMask>(50, 30);
  raw.mask = mask;
  card.SetSizeDelta({701, 401});
  card.SetWorldPosition({540.3f, 700.6f, 0});
  Node& coin = s.Picture("coin", SoftDisc(40, 255, 210, 40), {700, 700}, {90, 90});
  Node& window = s.Plain("window", {0.1f, 0.1f, 0.1f, 0.7f}, {540, 250}, {600, 200});
  window.AddComponent<RectMask>();
  Node& strip = s.Plain("strip", {1, 0, 0, 1}, {540, 250}, {1000, 60}, &window);
  // A tile whose picture and label turn as one (drawn as a layer while turned).
  Node& tile = s.Plain("tile", {0.9f, 0.8f, 0.3f, 1}, {820, 1000}, {300, 200});
  Node& badge = s.Picture("badge", SoftDisc(48, 40, 200, 90), {780, 1030}, {120, 120}, &tile);
  s.Label("x2", {840, 980}, &tile);
  Node& ball = s.scene.CreateNode("ball");
  s.sprites.Register("dirty/ball", SolidImage(50, 30, 255, 0, 255));
  auto& ballSprite = ball.AddComponent<SpriteRenderer>();
  ballSprite.SetSprite("dirty/ball");
  ball.SetAnchoredPosition({150, 400});
  Node* cover = nullptr;
  Node* prize = nullptr;

  s.Frame("first frame");
  s.Frame("nothing changed");
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"a disc moves over the panel",
       [&] {
         disc.SetWorldPosition({340.5f, 1310.25f, 0});
       }},
      {"it moves again, half out of the panel",
       [&] {
         disc.SetWorldPosition({130, 1050, 0});
       }},
      {"the halo is recoloured",
       [&] {
         halo.GetComponent<UIImage>()->color = {1, 0.3f, 0.1f, 0.35f};
       }},
      {"the title changes", [&] { title.text = "Lucky 77"; }},
      {"the title's colour changes",
       [&] {
         title.color = {1, 0.9f, 0.2f, 1};
       }},
      {"the cover is scratched",
       [&] {
         for (int y = 5; y < 15; ++y) {
           for (int x = 3; x < 20; ++x) mask->SetPixel(x, y, 255);
         }
       }},
      {"scratched further",
       [&] {
         for (int y = 12; y < 30; ++y) mask->SetPixel(40, y, 160), mask->SetPixel(41, y, 255);
       }},
      {"a coin bounces over the card",
       [&] {
         coin.SetLocalScale({1.13f, 1.13f, 1});
       }},
      {"and back",
       [&] {
         coin.SetLocalScale({0.87f, 0.91f, 1});
       }},
      {"a new sparkle appears",
       [&] {
         s.Picture("sparkle", SoftDisc(32, 255, 255, 255), {610, 780}, {70, 70});
       }},
      {"the halo goes away", [&] { halo.SetActive(false); }},
      {"it comes back", [&] { halo.SetActive(true); }},
      {"the panel grows",
       [&] {
         panel.SetSizeDelta({920, 520});
       }},
      {"the clipped strip slides",
       [&] {
         strip.SetWorldPosition({400, 260, 0});
       }},
      {"the sprite renderer flips and moves",
       [&] {
         ballSprite.flipX = true;
         ball.SetAnchoredPosition({170, 410});
       }},
      {"the whole card fades", [&] { card.AddComponent<CanvasGroup>().alpha = 0.6f; }},
      {"the coin spins", [&] { coin.SetLocalRotation(17); }},
      {"the tile turns", [&] { tile.SetLocalRotation(30); }},
      {"it turns further, moving and shrinking",
       [&] {
         tile.SetLocalRotation(41.5f);
         tile.SetWorldPosition({800.5f, 1020.25f, 0});
         tile.SetLocalScale({0.8f, 0.8f, 1});
       }},
      {"its badge fades as it turns",
       [&] {
         badge.GetComponent<UIImage>()->color = {1, 1, 1, 0.5f};
       }},
      {"it comes to rest", [&] { tile.SetLocalRotation(0); }},
      // A scaled picture is stretched straight into the target at a size seen first, and from a
      // copy once the size held for a frame: the two must give the same pixels.
      {"the coin grows and holds its size",
       [&] {
         coin.SetLocalScale({1.27f, 1.27f, 1});
       }},
      {"the halo, away from the coin, is recoloured",
       [&] {
         halo.GetComponent<UIImage>()->color = {0.3f, 1, 0.4f, 0.5f};
       }},
      {"a glint crosses the coin",
       [&] {
         s.Plain("glint", {1, 1, 1, 0.4f}, {690, 705}, {30, 30});
       }},
      {"the coin fades as it grows",
       [&] {
         coin.GetComponent<UIImage>()->color = {1, 0.9f, 0.8f, 0.6f};
         coin.SetLocalScale({1.33f, 1.31f, 1});
       }},
      {"the title pops",
       [&] {
         title.GetNode().SetLocalScale({1.18f, 1.18f, 1});
       }},
      // A full-screen view: what an opaque one covers is not drawn; under a translucent one the
      // screen is kept while it holds still.
      {"a full-screen view covers everything",
       [&] {
         cover = &s.Plain("cover", {0.1f, 0.05f, 0.25f, 1}, {540, 960}, {1080, 1920});
         prize = &s.Picture("prize", SoftDisc(64, 255, 200, 60), {540, 900}, {240, 240});
       }},
      {"the disc moves under it",
       [&] {
         disc.SetWorldPosition({300, 1200, 0});
       }},
      {"the prize on it pulses",
       [&] {
         prize->SetLocalScale({1.1f, 1.1f, 1});
       }},
      {"the view turns translucent",
       [&] {
         cover->GetComponent<UIImage>()->color = {0.1f, 0.05f, 0.25f, 0.7f};
       }},
      {"the prize pulses over the screen under it",
       [&] {
         prize->SetLocalScale({1.2f, 1.2f, 1});
       }},
      {"and again",
       [&] {
         prize->SetLocalScale({1.05f, 1.15f, 1});
       }},
      {"the disc moves under the translucent view",
       [&] {
         disc.SetWorldPosition({330, 1180, 0});
       }},
      {"the prize pulses",
       [&] {
         prize->SetLocalScale({0.9f, 0.9f, 1});
       }},
      {"and again, over the screen held still",
       [&] {
         prize->SetLocalScale({1.0f, 0.95f, 1});
       }},
      {"the view goes away",
       [&] {
         cover->SetActive(false);
         prize->SetActive(false);
       }},
  };
  for (const auto& step : steps) {
    step.change();
    s.Frame(step.what);
  }
  EXPECT_GT(s.incremental.Renderer().PartialFrames(), 0u);
  EXPECT_EQ(s.fresh.Renderer().PartialFrames(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DirtyRects, ::testing::Values(std::make_pair(1080, 1920), std::make_pair(540, 960)));

}  // namespace
}  // namespace glorvin::test
