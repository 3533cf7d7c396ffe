/*
 * Draws small scenes offscreen and checks the pixels that come out, from tint, alpha and slicing
 * to masks, text, layer order and letterboxing. A test builds its nodes, calls Draw, then reads
 * colours with At, in canvas units with y upwards, or with AtPixel, in window pixels with y
 * downwards; after a change it draws again before it reads again. The canvas is 1080 x 1920 units,
 * and the OffscreenRender tests see it at half size, so two units make one pixel. Expected values
 * follow from the geometry given to each node.
 */
#include <cmath>

#include "RenderFixture.h"
#include "platform/Screen.h"
#include "render/RasterMask.h"
#include "scene/Canvas.h"
#include "scene/CanvasGroup.h"
#include "scene/RawImage.h"
#include "scene/RectMask.h"
#include "scene/SpriteRenderer.h"
#include "scene/Text.h"
#include "scene/templates/TemplateLibrary.h"

namespace glorvin::test {
namespace {

using OffscreenRender = RenderTest;

TEST_F(OffscreenRender, TintMultipliesTheSprite) {
  Sprite("white", SolidImage(8, 8, 255, 255, 255), {270, 960}, {400, 400}).GetComponent<UIImage>()->color = {1, 0, 0,
                                                                                                             1};
  // Each channel is multiplied on its own: grey 128 times {0, 1, 1} gives {0, 128, 128}.
  Sprite("grey", SolidImage(8, 8, 128, 128, 128), {810, 960}, {400, 400}).GetComponent<UIImage>()->color = {0, 1, 1, 1};
  Plain("plain", {0, 0, 1, 1}, {540, 300}, {300, 200});
  Draw();
  ExpectRgb(At({270, 960}), {255, 0, 0});
  ExpectRgb(At({810, 960}), {0, 128, 128});
  ExpectRgb(At({540, 300}), {0, 0, 255});
  ExpectRgb(At({540, 1700}), {0, 0, 0});
}

TEST_F(OffscreenRender, AlphaMultipliesDownTheGroups) {
  Node& group = canvas.CreateChild("group");
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  Node& inner = group.CreateChild("inner");
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Plain("half", {1, 1, 1, 0.5f}, {270, 960}, {300, 300});
  Plain("group", {1, 1, 1, 1}, {810, 960}, {300, 300}, &group);
  // Three halves multiply here, the outer group's, the inner group's and the colour's own: 0.125 x
  // 255 is about 32. The other two squares have one half each, which gives 128.
  Plain("both", {1, 1, 1, 0.5f}, {810, 400}, {300, 300}, &inner);
  Draw();
  ExpectRgb(At({270, 960}), {128, 128, 128});
  ExpectRgb(At({810, 960}), {128, 128, 128});
  ExpectRgb(At({810, 400}), {32, 32, 32});
}

TEST_F(OffscreenRender, SlicedSpriteKeepsItsBorders) {
  // 30 x 30: a 10-pixel red frame around a blue centre.
  auto image = SolidImage(30, 30, 255, 0, 0);
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) {
      uint8_t* p = image->Pixel(x, y);
      // Green is already 0, so changing two bytes turns red into blue.
      p[0] = 0, p[2] = 255;
    }
  }
  Node& panel = Sprite("frame", image, {540, 960}, {600, 300}, nullptr, 10);
  panel.GetComponent<UIImage>()->type = UIImage::Type::Sliced;
  // The same image with no type set, to compare: all of it is stretched, so a frame of 10 out of
  // 30 pixels becomes 200 out of 600 units.
  Node& plain = Sprite("stretched", image, {540, 400}, {600, 300});
  (void)plain;
  Draw();
  // Sliced: the frame stays 10 units wide (5 pixels here) on a 600 x 300 panel.
  ExpectRgb(At({240 + 4, 960}), {255, 0, 0}, 40);
  // The panel's left edge is at 540 - 300 = 240. A point 4 units in is on the frame and one 16
  // units in is past it; were the frame stretched, it would reach 200 units in and this point
  // would be red.
  ExpectRgb(At({240 + 16, 960}), {0, 0, 255}, 40);
  ExpectRgb(At({540, 960 + 150 - 4}), {255, 0, 0}, 40);
  ExpectRgb(At({540, 960 + 150 - 16}), {0, 0, 255}, 40);
  ExpectRgb(At({540, 960}), {0, 0, 255});
  // Simple: the frame is stretched with the rest, a third of the width.
  ExpectRgb(At({240 + 150, 400}), {255, 0, 0}, 40);
}

// The nine pieces of a sliced panel meet without a seam, whatever fractional pixels its
// borders land on.
TEST_F(OffscreenRender, SlicedPiecesMeetWithoutASeam) {
  // Sizes and centres that put edges between pixels: the second panel's left edge is at 301 -
  // 166.5 = 134.5 units, which is pixel 67.25 at half size.
  const struct {
    Vec2 at, size;
    int border;
  } cases[] = {{{540, 960}, {600, 101}, 10}, {{301, 401}, {333, 77}, 7}, {{777, 1501}, {251, 203}, 13}};
  int n = 0;
  for (const auto& c : cases) {
    Node& panel =
        Sprite("white" + std::to_string(n++), SolidImage(31, 31, 255, 255, 255), c.at, c.size, nullptr, c.border);
    panel.GetComponent<UIImage>()->type = UIImage::Type::Sliced;
  }
  Draw();
  for (const auto& c : cases) {
    // The corners are pulled in by 2 units, one pixel here, so that the panel's own outer edge
    // isn't taken for a seam. The signs of y differ because window rows run downwards: lo is the
    // upper left corner and hi the lower right one.
    const Vec2 lo = scene.GetRuntime().Get<Screen>().Mapping().ScreenToWindow(
        {c.at.x - c.size.x / 2 + 2, c.at.y + c.size.y / 2 - 2});
    const Vec2 hi = scene.GetRuntime().Get<Screen>().Mapping().ScreenToWindow(
        {c.at.x + c.size.x / 2 - 2, c.at.y - c.size.y / 2 + 2});
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y) {
      for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x) {
        const Rgb px = AtPixel(x, y);
        // The pieces are white over black, so a gap or a half-covered joint darkens the pixel.
        // ASSERT stops at the first one instead of reporting a whole row of them.
        ASSERT_GT(px.r, 200) << "seam at pixel " << x << "," << y << " of the panel at " << c.at.x << "," << c.at.y;
      }
    }
  }
}

TEST_F(OffscreenRender, RotationAndScaleTurnTheQuad) {
  Node& bar = Plain("bar", {0, 1, 0, 1}, {540, 960}, {600, 60});
  bar.SetLocalRotation(90);
  Node& small = Plain("small", {1, 1, 0, 1}, {200, 300}, {100, 100});
  small.SetLocalScale({2, 0.5f, 1});
  Draw();
  // Turned by 90 degrees, the 600 x 60 bar covers y 660 to 1260 but only x 510 to 570, so 250
  // units up is green and 250 units to the right is empty.
  ExpectRgb(At({540, 960 + 250}), {0, 255, 0});
  ExpectRgb(At({540 + 250, 960}), {0, 0, 0});
  // The scale makes the square 200 x 50, reaching 100 units sideways and 25 upwards. Unscaled it
  // would reach 50 both ways, and both this sample and the next would come out the other way
  // round.
  ExpectRgb(At({200 + 90, 300}), {255, 255, 0});
  ExpectRgb(At({200, 300 + 40}), {0, 0, 0});
}

TEST_F(OffscreenRender, GreyMaterialDesaturates) {
  Node& n = Sprite("red", SolidImage(8, 8, 220, 40, 40), {540, 960}, {300, 300});
  n.GetComponent<UIImage>()->material = ImageMaterial::Grey;
  Draw();
  const Rgb c = At({540, 960});
  // The exact grey is left open: the channels must agree and lie strictly between the old 40 and
  // 220.
  EXPECT_NEAR(c.r, c.g, 2);
  EXPECT_NEAR(c.g, c.b, 2);
  EXPECT_GT(c.r, 40);
  EXPECT_LT(c.r, 220);
}

TEST_F(OffscreenRender, FilledImagesShowTheirShare) {
  auto& h = *Sprite("h", SolidImage(8, 8, 255, 255, 255), {300, 1400}, {400, 200}).GetComponent<UIImage>();
  h.type = UIImage::Type::Filled;
  h.fillMethod = UIImage::FillMethod::Horizontal;
  h.fillAmount = 0.25f;
  auto& r = *Sprite("r", SolidImage(8, 8, 255, 255, 255), {540, 600}, {400, 400}).GetComponent<UIImage>();
  r.type = UIImage::Type::Filled;
  r.fillMethod = UIImage::FillMethod::Radial360;
  r.fillOrigin = 2;  // from the top, clockwise
  r.fillAmount = 0.25f;
  Draw();
  // The image spans x 100 to 500, and a quarter of it ends at 200: 120 is drawn, 280 is not.
  ExpectRgb(At({300 - 180, 1400}), {255, 255, 255});
  ExpectRgb(At({300 - 20, 1400}), {0, 0, 0});
  // A quarter from twelve o'clock clockwise: the upper-right quadrant only.
  ExpectRgb(At({540 + 100, 600 + 100}), {255, 255, 255});
  ExpectRgb(At({540 - 100, 600 + 100}), {0, 0, 0});
  ExpectRgb(At({540 + 100, 600 - 100}), {0, 0, 0});
}

TEST_F(OffscreenRender, RawImageIsRevealedThroughItsMask) {
  Plain("under", {0, 0, 1, 1}, {540, 960}, {800, 500});
  Node& card = canvas.CreateChild("cover");
  auto& raw = card.AddComponent<RawImage>();
  raw.texture = SolidImage(64, 32, 230, 180, 30);
  auto mask = std::make_shared<RasterMask>(40, 20);
  // With 40 mask columns over 800 units, a column is 20 units wide, so columns 0 to 19 uncover x
  // 140 to 540.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) mask->SetPixel(x, y, 255);  // the left half scratched
  }
  raw.mask = mask;
  card.SetSizeDelta({800, 500});
  card.SetWorldPosition({540, 960, 0});
  Draw();
  ExpectRgb(At({540 - 300, 960}), {0, 0, 255});     // revealed: what lies under
  ExpectRgb(At({540 + 300, 960}), {230, 180, 30});  // still covered

  // A new stroke is seen in the next frame, without any call but the stamp.
  for (int y = 0; y < 20; ++y) {
    // Columns 30 to 39 are x 740 to 940. The sample at 890 opens up, while the one at 640 falls in
    // column 25 and stays covered.
    for (int x = 30; x < 40; ++x) mask->SetPixel(x, y, 255);
  }
  Draw();
  ExpectRgb(At({540 + 350, 960}), {0, 0, 255});
  ExpectRgb(At({540 + 100, 960}), {230, 180, 30});
}

TEST_F(OffscreenRender, TextIsDrawnInsideItsRect) {
  Node& label = canvas.CreateChild("label");
  auto& text = label.AddComponent<Text>();
  text.text = "Hello Glorvin";
  text.fontSize = 80;
  text.alignment = TextAnchor::MiddleCenter;
  label.SetSizeDelta({900, 200});
  label.SetWorldPosition({540, 960, 0});
  Draw();
  int lit = 0, outside = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Rgb c = AtPixel(x, y);
      // The background and faint glyph edges count for neither side.
      if (c.r + c.g + c.b < 200) continue;
      // The label's rect at half size: x 90 to 990 becomes columns 45 to 495, and y 860 to 1060
      // becomes rows 430 to 530.
      const bool inRect = x >= 45 && x < 495 && y >= 430 && y < 530;
      (inRect ? lit : outside)++;
    }
  }
  EXPECT_GT(lit, 1500);
  EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRender, TextOutlineAndShadowDrawUnderneath) {
  Node& label = canvas.CreateChild("label");
  auto& text = label.AddComponent<Text>();
  text.text = "WIN";
  text.fontSize = 160;
  text.bold = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = {1, 1, 0, 1};
  text.outlineColor = {1, 0, 0, 1};
  text.outlineWidth = 8;
  text.shadowColor = {0, 0, 1, 1};
  text.shadowOffset = {16, -16};
  label.SetSizeDelta({1000, 400});
  label.SetWorldPosition({540, 960, 0});
  Draw();
  int yellow = 0, red = 0, blue = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Rgb c = AtPixel(x, y);
      // Each condition adds 0 or 1. A pixel can meet only one of the three, and a blend such as
      // yellow at half strength over black meets none.
      yellow += c.r > 200 && c.g > 200 && c.b < 60;
      red += c.r > 200 && c.g < 60 && c.b < 60;
      blue += c.b > 200 && c.r < 60 && c.g < 60;
    }
  }
  // These are lower bounds only: outline and shadow lie under the fill, so just the parts that
  // stick out from it can be counted.
  EXPECT_GT(yellow, 500);
  EXPECT_GT(red, 300);
  EXPECT_GT(blue, 100);
}

TEST_F(OffscreenRender, RectMaskClipsWhatIsBelowIt) {
  Node& window = Plain("window", {0.2f, 0.2f, 0.2f, 1}, {540, 960}, {400, 400});
  window.AddComponent<RectMask>();
  Plain("wide", {1, 0, 0, 1}, {540, 960}, {1000, 100}, &window);
  Draw();
  // The window spans x 340 to 740 and the strip 40 to 1040, so 690 shows the strip, while 840,
  // which the strip would reach, is clipped.
  ExpectRgb(At({540 + 150, 960}), {255, 0, 0});
  ExpectRgb(At({540 + 300, 960}), {0, 0, 0});
  // The node that carries the mask still draws itself: 0.2 x 255 = 51.
  ExpectRgb(At({540, 960 + 150}), {51, 51, 51});
}

TEST_F(OffscreenRender, LayersDrawBySortingOrder) {
  Node& overlay = scene.CreateNode("Overlay");
  // Only the overlay's order changes in this test, from below the root canvas to above it.
  overlay.AddComponent<Canvas>().sortingOrder = -1;
  scene.UpdateLayout();
  Plain("below", {0, 1, 0, 1}, {540, 960}, {300, 300}, &overlay);
  Plain("above", {1, 0, 0, 1}, {540, 960}, {200, 200});
  Draw();
  ExpectRgb(At({540, 960}), {255, 0, 0});
  // From the centre the red square reaches 100 units and the green one 150, so at 125 only the
  // green one is there.
  ExpectRgb(At({540 + 125, 960}), {0, 255, 0});
  overlay.GetComponent<Canvas>()->sortingOrder = 1;
  Draw();
  ExpectRgb(At({540, 960}), {0, 255, 0});
}

TEST_F(OffscreenRender, AnIdleFrameDrawsNothing) {
  Node& n = Plain("box", {1, 1, 1, 1}, {540, 960}, {300, 300});
  auto& label = canvas.CreateChild("label").AddComponent<Text>();
  label.text = "Idle";
  // Render is called directly because its result matters here: true when a frame was drawn, false
  // when nothing had changed and the frame was skipped.
  EXPECT_TRUE(target.Render());
  EXPECT_FALSE(target.Render());
  EXPECT_FALSE(target.Render());
  EXPECT_EQ(target.Renderer().SkippedFrames(), 2u);
  n.GetComponent<UIImage>()->color = {1, 0, 0, 1};
  EXPECT_TRUE(target.Render());
  EXPECT_FALSE(target.Render());
  label.text = "Busy";
  EXPECT_TRUE(target.Render());
  // A shift of one unit, just half a pixel here, already counts as a change.
  n.SetAnchoredPosition(n.AnchoredPosition() + Vec2{1, 0});
  EXPECT_TRUE(target.Render());
  // An image changed in place (same object, new version) is drawn again.
  auto image = SolidImage(4, 4, 0, 255, 0);
  auto& raw = canvas.CreateChild("raw").AddComponent<RawImage>();
  raw.texture = image;
  EXPECT_TRUE(target.Render());
  EXPECT_FALSE(target.Render());
  image->Pixel(0, 0)[0] = 255;
  // A write through the pixel pointer is followed by Touch to announce it, unlike the mask's
  // SetPixel, which needs no further call.
  image->Touch();
  EXPECT_TRUE(target.Render());
}

TEST_F(OffscreenRender, BusyScreenIsNotBlank) {
  Plain("background", {0.1f, 0.3f, 0.6f, 1}, {540, 960}, {1080, 1920});
  Node& panel = Plain("panel", {0.95f, 0.95f, 0.9f, 1}, {540, 1000}, {800, 900});
  auto& title = panel.CreateChild("title").AddComponent<Text>();
  title.text = "Daily reward";
  title.fontSize = 72;
  title.bold = true;
  title.alignment = TextAnchor::MiddleCenter;
  title.color = {0.2f, 0.2f, 0.2f, 1};
  title.GetNode().SetSizeDelta({700, 120});
  title.GetNode().SetAnchoredPosition({0, 300});
  Plain("button", {0.2f, 0.7f, 0.3f, 1}, {540, 700}, {400, 140});
  Draw();
  int distinct = 0;
  Rgb last{-1, -1, -1};
  for (int y = 0; y < pixels.height; y += 7) {
    for (int x = 0; x < pixels.width; x += 7) {
      const Rgb c = AtPixel(x, y);
      // This counts changes from one sample to the next, not different colours, so a colour that
      // comes back counts again. Starting from -1 makes the very first sample a change.
      if (c.r != last.r || c.g != last.g || c.b != last.b) ++distinct;
      last = c;
    }
  }
  // The panel is 450 pixels high here, so about 64 sampled rows cross its left and right edges,
  // with a change at each.
  EXPECT_GT(distinct, 50);
}

TEST_F(OffscreenRender, SpriteRenderersDrawBelowTheCanvases) {
  sprites.Register("test/ball", SolidImage(100, 60, 255, 0, 255));
  Node& ball = scene.CreateNode("ball");
  auto& renderer = ball.AddComponent<SpriteRenderer>();
  renderer.SetSprite("test/ball");
  ball.SetAnchoredPosition({300, 960});  // a root: its position is in screen pixels
  Plain("over", {0, 1, 0, 1}, {340, 960}, {40, 40});
  Draw();
  // The 100 x 60 sprite centred on 300, 960 covers x 250 to 350 and y 930 to 990, so the last
  // sample, at y 1000, is just above it.
  ExpectRgb(At({270, 960}), {255, 0, 255});  // drawn at its own size, centred
  ExpectRgb(At({340, 960}), {0, 255, 0});    // the canvas draws over it
  ExpectRgb(At({300, 1000}), {0, 0, 0});
}

TEST_F(OffscreenRender, ATemplateWithTheGamesArtRenders) {
  // The template names its art by paths such as ui/panel_popup, so the folder is set before the
  // template is made.
  sprites.SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
  auto& templates = rt.runtime().Get<TemplateLibrary>();
  auto made = templates.Instantiate(*templates
                                         .AddFromText("UIViews/RenderProbe", R"({
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "Image", "color": "#203a70"}],
    "children": [
      {"name": "Panel", "rect": {"size": [860, 700]},
       "components": [{"type": "Image", "sprite": "ui/panel_popup", "imageType": "Sliced"}],
       "children": [
         {"name": "Title", "rect": {"pos": [0, 220], "size": [760, 120]},
          "components": [{"type": "Text", "text": "Lucky Scratch", "fontSize": 70, "bold": true,
                          "alignment": "MiddleCenter", "color": "#5a3a10"}]},
         {"name": "Go", "rect": {"pos": [0, -180], "size": [480, 150]},
          "components": [{"type": "Image", "sprite": "ui/button_green", "imageType": "Sliced"}, {"type": "Button"}],
          "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                        "components": [{"type": "Text", "text": "PLAY", "fontSize": 60, "bold": true,
                                        "alignment": "MiddleCenter", "outlineWidth": 3}]}]}
       ]}
    ]
  })")
                                         ->get(),
                                    &canvas);
  ASSERT_TRUE(made) << made.ErrorText();
  // Checked before drawing, so that art which wasn't found fails here and not as an odd colour
  // later.
  ASSERT_NE((*made)->Find("Panel/Go")->GetComponent<UIImage>()->sprite, nullptr);
  Draw();
  // The panel's art, not the plain background, at its centre; the button differs from the panel.
  const Rgb panel = At({540, 960});
  // The panel's centre is clear of its children: the title starts 160 units above it and the
  // button 105 below. The button is sampled 150 units left of its middle, still 90 inside its
  // edge.
  const Rgb button = At({540 - 150, 960 - 180});
  EXPECT_NE(panel.r + panel.g + panel.b, 0x20 + 0x3a + 0x70);
  EXPECT_GT(std::abs(panel.r - button.r) + std::abs(panel.g - button.g) + std::abs(panel.b - button.b), 60);
  // The message is evaluated only on failure, when the list does have a front.
  EXPECT_TRUE(rt.errors.empty()) << rt.errors.front();
}

class LetterboxRender : public RenderTest {
 protected:
  LetterboxRender() : RenderTest(600, 480) {}
};

TEST_F(LetterboxRender, BarsOutsideTheScreen) {
  Plain("background", {1, 1, 1, 1}, {540, 960}, {1080, 1920});
  Draw();
  // 600 x 480: the screen is 270 x 480 in the middle, bars of 165 on both sides.
  ExpectRgb(AtPixel(100, 240), {0, 0, 0});
  ExpectRgb(AtPixel(500, 240), {0, 0, 0});
  // The screen's columns run from 165 to 434, so 170 and 429 are five pixels inside its left and
  // right edges.
  ExpectRgb(AtPixel(170, 10), {255, 255, 255});
  ExpectRgb(AtPixel(429, 470), {255, 255, 255});
}

// The full-size screen, where rotated art is largest.
class FullSizeRender : public RenderTest {
 protected:
  FullSizeRender() : RenderTest(1080, 1920) {}
};

// A big texture turned a little (a card sliding in): four quadrants of their own colours must
// each land where the rotation puts them, however large the quad and its texture.
TEST_F(FullSizeRender, ALargeRotatedTextureShowsEachQuadrantInPlace) {
  struct Case {
    int textureSize;
    float quadSize;
    float degrees;
  };
  // Textures both smaller and larger than the quad they cover, turned both ways.
  const Case cases[] = {{256, 1000, 12}, {1024, 1000, 12}, {1024, 1060, -8}, {2048, 900, 30}, {1024, 400, 45}};
  const Rgb colours[4] = {{230, 40, 40}, {40, 200, 40}, {40, 40, 230}, {230, 200, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.textureSize << " px texture, " << c.quadSize << " units, " << c.degrees
                                      << " degrees");
    auto image = std::make_shared<Image>(c.textureSize, c.textureSize);
    const int half = c.textureSize / 2;
    for (int y = 0; y < c.textureSize; ++y) {
      for (int x = 0; x < c.textureSize; ++x) {
        // Image rows run top down: quadrant 0 is the upper left one on the screen.
        const Rgb& q = colours[(y < half ? 0 : 2) + (x < half ? 0 : 1)];
        uint8_t* p = image->Pixel(x, y);
        p[0] = static_cast<uint8_t>(q.r), p[1] = static_cast<uint8_t>(q.g), p[2] = static_cast<uint8_t>(q.b),
        p[3] = 255;
      }
    }
    // c is a reference into the array, so the subtraction gives the index of the case and each
    // quad gets its own name.
    Node& quad = Sprite("quad" + std::to_string(&c - cases), image, {540, 960}, {c.quadSize, c.quadSize});
    quad.SetLocalRotation(c.degrees);
    Draw();
    const float radians = c.degrees * 3.14159265f / 180;
    // A quarter of the side from the middle is the centre of a quadrant, as far from the colour
    // borders as a point can be.
    const float offset = c.quadSize / 4;
    const Vec2 local[4] = {{-offset, offset}, {offset, offset}, {-offset, -offset}, {offset, -offset}};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(::testing::Message() << "quadrant " << i);
      // Positive angles turn counterclockwise. For 1000 units and 12 degrees, quadrant 0 at (-250,
      // 250) lands on x = 540 - 244.5 - 52 = 243.5 and y = 960 - 52 + 244.5 = 1152.5.
      const Vec2 at{540 + local[i].x * std::cos(radians) - local[i].y * std::sin(radians),
                    960 + local[i].x * std::sin(radians) + local[i].y * std::cos(radians)};
      ExpectRgb(At(at), colours[i], 8);
    }
    // Destroy and flush together clear the quad away before the next case draws at the same place.
    quad.Destroy();
    scene.FlushDestroyed();
  }
}

}  // namespace
}  // namespace glorvin::test
