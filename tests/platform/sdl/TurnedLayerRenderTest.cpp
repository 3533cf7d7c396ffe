// A turned subtree is drawn upright into a layer of its own and shown as one turned picture. It
// must look like its graphics drawn turned one by one: the two sample their pictures differently
// (a scaled picture is stretched smoothly into the layer, then the layer is sampled at the nearest
// texel), so pixels on an edge may take the colour of the pixel beside them, and no more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "render/FrameSource.h"
#include "scene/CanvasGroup.h"
#include "scene/RenderListBuilder.h"
#include "scene/Text.h"
#include "scene/UIImage.h"

namespace glorvin::test {
namespace {

class TurnedLayer : public RenderTest {
 protected:
  // A card over a backdrop: a striped picture, a soft halo hanging over its edge, a
  // half-transparent band over both, and an outlined label.
  void Build() {
    Sprite("backdrop", SolidImage(8, 8, 30, 60, 150), {540, 960}, {1080, 1920});
    card = &Plain("card", {0.95f, 0.95f, 0.9f, 1}, {540, 960}, {640, 420});
    Sprite("stripes", Stripes(160, 100), {500, 980}, {420, 260}, card);
    Sprite("halo", Halo(64), {800, 1120}, {220, 220}, card);
    Plain("band", {0.1f, 0.7f, 0.3f, 0.5f}, {560, 900}, {560, 90}, card);
    Node& label = card->CreateChild("label");
    auto& text = label.AddComponent<Text>();
    text.text = "WIN 500";
    text.fontSize = 64;
    text.alignment = TextAnchor::MiddleCenter;
    text.outlineWidth = 3;
    text.shadowOffset = {4, -4};
    label.SetSizeDelta({500, 100});
    label.SetWorldPosition({540, 800, 0});
  }

  // The frame drawn as it is, then with every graphic drawn by itself.
  Difference LayerAgainstOneByOne() {
    FrameSource& frames = rt.runtime().Get<FrameSource>();
    RenderList list;
    frames.Describe(list);
    EXPECT_EQ(list.layers.size(), 1u) << "the card is drawn as a layer";
    Draw();
    const Image layered = pixels;
    const auto scenes = frames.describe;
    RenderListBuilder oneByOne;
    oneByOne.SetTurnedLayers(false);
    frames.describe = [this, &oneByOne](RenderList& out) { oneByOne.Build(scene, out); };
    Draw();
    frames.describe = scenes;
    return Compare(layered, pixels);
  }

  Node* card = nullptr;
};

TEST_F(TurnedLayer, LooksLikeItsGraphicsTurnedOneByOne) {
  const struct {
    const char* what;
    float degrees;
    float scale;
    float alpha;
  } cases[] = {
      {"leaving, turned by 45 degrees", 45, 1, 1},
      {"a little turned, shrunk, off the pixel grid", 7.5f, 0.83f, 1},
      {"turned back the other way", -30, 1.1f, 1},
      {"faded by a canvas group", 20, 1, 0.55f},
  };
  Build();
  auto& group = card->AddComponent<CanvasGroup>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    card->SetLocalRotation(c.degrees);
    card->SetLocalScale({c.scale, c.scale, 1});
    card->SetWorldPosition({540.4f, 960.7f, 0});
    group.alpha = c.alpha;
    const Difference d = LayerAgainstOneByOne();
    EXPECT_LT(d.mean, 1.5) << "unmatched " << d.unmatched;
    EXPECT_LT(d.unmatched, 0.003) << "mean " << d.mean;
  }
}

// A turned picture by itself is drawn straight into the target too, where SDL would fill two
// textured triangles; a target of another byte order keeps SDL's way, to compare with.
TEST_F(TurnedLayer, ATurnedPictureLooksAsSdlDrawsIt) {
  Sprite("backdrop", SolidImage(8, 8, 30, 60, 150), {540, 960}, {1080, 1920});
  Node& stripes = Sprite("stripes", Stripes(160, 100), {450, 1100}, {420, 260});
  stripes.SetLocalRotation(33);
  Node& halo = Sprite("halo", Halo(64), {650, 700}, {300, 300});
  halo.SetLocalRotation(-12);
  halo.GetComponent<UIImage>()->color = {0.5f, 1, 0.8f, 0.7f};
  OffscreenTarget sdl(rt.runtime(), 540, 960, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_TRUE(sdl.Ok());
  Draw();
  sdl.Render();
  auto bySdl = sdl.ReadPixels();
  ASSERT_TRUE(bySdl);
  const Difference d = Compare(pixels, *bySdl);
  EXPECT_LT(d.mean, 0.5) << "unmatched " << d.unmatched;
  EXPECT_LT(d.unmatched, 0.001) << "mean " << d.mean;
}

}  // namespace
}  // namespace glorvin::test
