// Sprites painted ahead by name: their pace (a large one in a frame of its own), what is skipped,
// and the list of sprites a template names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "art/SpriteLibrary.h"
#include "scene/templates/TemplateLibrary.h"
#include "support/TestRuntime.h"
#include "ui/SpriteWarmUp.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;

class SpritePrefetchTest : public ::testing::Test {
 protected:
  SpritePrefetchTest() {
    runtime().Get<TemplateLibrary>().SetFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    runtime().Get<SpriteLibrary>().SetAssetsFolder(std::string(GLORVIN_SOURCE_DIR) + "/assets");
    for (const char* name : {"probe/a", "probe/b", "probe/c", "probe/d", "probe/e"}) {
      runtime().Get<SpriteLibrary>().Register(name, std::make_shared<Image>(4, 4));
    }
  }
  Runtime& runtime() { return rt.runtime(); }
  SpriteWarmUp& warmUp() { return runtime().Get<SpriteWarmUp>(); }
  std::vector<bool> PaintedOf(const std::vector<std::string>& names) {
    std::vector<bool> painted;
    for (const std::string& name : names) painted.push_back(warmUp().IsPainted(name));
    return painted;
  }
  // Three frames take CARD_AND_SYMBOLS in: a symbol, the card alone, then the other two.
  void ExpectTheLargeOneInAFrameOfItsOwn() {
    rt.Step();
    EXPECT_THAT(PaintedOf(CARD_AND_SYMBOLS), ElementsAre(true, false, false, false));
    rt.Step();
    EXPECT_THAT(PaintedOf(CARD_AND_SYMBOLS), ElementsAre(true, true, false, false));
    rt.Step();
    EXPECT_THAT(PaintedOf(CARD_AND_SYMBOLS), ElementsAre(true, true, true, true));
  }

  // A card face is a full-width background; the symbols are small.
  const std::vector<std::string> CARD_AND_SYMBOLS{"scratch/theme3/symbol1", "scratch/theme3/card",
                                                  "scratch/theme3/symbol2", "scratch/theme3/symbol3"};

  TestRuntime rt;
};

TEST_F(SpritePrefetchTest, NamesArePaintedAFewAFrameInTheirOrderSkippingThosePaintedAlready) {
  warmUp().MarkPainted("probe/b");
  const std::vector<std::string> names{"probe/a", "probe/b", "probe/c", "probe/d", "probe/e", "probe/a"};
  warmUp().Prefetch(names);
  EXPECT_EQ(warmUp().PendingPrefetch(), 4u);
  EXPECT_THAT(PaintedOf(names), ElementsAre(false, true, false, false, false, false));
  rt.Step();
  EXPECT_THAT(PaintedOf(names), ElementsAre(true, true, true, false, false, true));
  rt.Step();
  EXPECT_THAT(PaintedOf(names), ElementsAre(true, true, true, true, true, true));
  EXPECT_EQ(warmUp().PendingPrefetch(), 0u);
  EXPECT_NE(runtime().Get<SpriteLibrary>().Find("probe/e"), nullptr);
}

TEST_F(SpritePrefetchTest, ALargeSpriteIsPaintedInAFrameOfItsOwn) {
  warmUp().Prefetch(CARD_AND_SYMBOLS);
  ExpectTheLargeOneInAFrameOfItsOwn();
  EXPECT_TRUE(rt.errors.empty()) << ::testing::PrintToString(rt.errors);
}

// The paints start with the Prefetch, on the library's workers; the frames then take the
// sprites at the same pace as above however far the workers have got, and paint none again.
TEST_F(SpritePrefetchTest, ThePaintsStartAtOnceAndTheFramesPaceDoesNotHangOnTheWorkers) {
  SpriteLibrary& sprites = runtime().Get<SpriteLibrary>();
  warmUp().Prefetch(CARD_AND_SYMBOLS);
  for (const std::string& name : CARD_AND_SYMBOLS) {
    while (!sprites.IsReady(name)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const size_t paints = sprites.PaintsRun();
  EXPECT_GE(paints, CARD_AND_SYMBOLS.size());
  EXPECT_THAT(PaintedOf(CARD_AND_SYMBOLS), ElementsAre(false, false, false, false));
  ExpectTheLargeOneInAFrameOfItsOwn();
  EXPECT_EQ(sprites.PaintsRun(), paints);
  warmUp().Prefetch(CARD_AND_SYMBOLS);
  EXPECT_EQ(warmUp().PendingPrefetch(), 0u);
  EXPECT_TRUE(rt.errors.empty()) << ::testing::PrintToString(rt.errors);
}

TEST_F(SpritePrefetchTest, ATemplatesSpritesAreListedOnceIncludingThoseOfTheTemplatesItHolds) {
  TemplateLibrary& templates = runtime().Get<TemplateLibrary>();
  ASSERT_TRUE(templates.AddFromText("Probe/Cell", R"({"name": "Cell", "components": [
      {"type": "Image", "sprite": "probe/c"}]})"));
  // Node paths and texts are not sprites; a sprite named twice is listed once.
  ASSERT_TRUE(templates.AddFromText("Probe/Root", R"({"name": "Root", "components": [
      {"type": "Image", "sprite": "probe/a"}, {"type": "Text", "text": "probe"}],
    "children": [
      {"name": "Row", "components": [{"type": "Probe", "target": "Row/Cell", "art": ["probe/b", "probe/a"]}],
       "children": [{"template": "Probe/Cell", "name": "Cell"}]},
      {"name": "Empty", "components": [{"type": "Image", "sprite": ""}]}]})"));
  EXPECT_THAT(warmUp().SpritesOf("Probe/Root"), ElementsAre("probe/a", "probe/b", "probe/c"));
  EXPECT_TRUE(warmUp().SpritesOf("Probe/Missing").empty());
}

}  // namespace
}  // namespace glorvin::test
