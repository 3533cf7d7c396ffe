/*
 * Writes small recipe files into a folder of its own and checks what a SpriteLibrary makes of
 * them: painting on first use, painting ahead on workers, errors, registered sprites and pixels
 * that are released and made again. Find and Get give the result and log a line when there is
 * none; PaintAhead only queues work, and IsReady tells when a job is done. Tests of the workers
 * paint the same names in a second library on first use and compare pixels. The runtime's error
 * list is shared by the libraries of one test, so its counts depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "art/SpriteLibrary.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own per test, holding Art/*.json files.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("glorvin-sprites-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Art");
    // "twice" draws "dot" two times, the two loops draw each other, "broken" has an unknown op,
    // and "uses/broken" fails only through the sprite it draws. The borders of "dot" all differ,
    // so a mix-up between sides shows.
    Write("base.json", R"({"sprites": {
      "dot": {"size": [16, 8], "border": {"left": 4, "right": 5, "top": 1, "bottom": 2}, "ops": [
        {"op": "fill", "shape": {"type": "circle", "center": [8, 4], "radius": 3}, "paint": "#ff0000"}]},
      "twice": {"size": [32, 8], "ops": [
        {"op": "sprite", "name": "dot", "rect": [0, 0, 16, 8]}, {"op": "sprite", "name": "dot", "rect": [16, 0, 16, 8]}]},
      "loop/a": {"size": [4, 4], "ops": [{"op": "sprite", "name": "loop/b", "rect": [0, 0, 4, 4]}]},
      "loop/b": {"size": [4, 4], "ops": [{"op": "sprite", "name": "loop/a", "rect": [0, 0, 4, 4]}]},
      "broken": {"size": [4, 4], "ops": [{"op": "splash"}]},
      "uses/broken": {"size": [4, 4], "ops": [{"op": "sprite", "name": "broken", "rect": [0, 0, 4, 4]}]}
    }})");
    // Slow enough that a job is still queued or running when it is asked for.
    std::string slow = R"({"sprites": {)";
    for (int i = 0; i < SLOW; ++i) {
      // The radius grows with i from 60 to 130, so no two slow sprites have the same pixels and a
      // result handed out under the wrong name would be noticed.
      slow += std::string(i ? "," : "") + R"("slow/)" + std::to_string(i) + R"(": {"size": [400, 400], "ops": [
        {"op": "shadow", "shape": {"type": "circle", "center": [200, 200], "radius": )" +
              std::to_string(60 + 10 * i) +
              R"(}, "blur": 30},
        {"op": "fill", "shape": {"type": "star", "center": [200, 200], "outer": 150, "inner": 70},
         "paint": {"radial": [200, 200, 150], "stops": ["#ffd700", "#a0522d"]}}]})";
    }
    Write("slow.json", slow + "}}");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / "Art" / name) << text; }

  // The runtime's own library, pointed at this test's folder. Setting the folder makes the library
  // forget its work, so a test calls this once and keeps the reference.
  SpriteLibrary& Library() {
    auto& lib = t_.runtime().Get<SpriteLibrary>();
    lib.SetAssetsFolder(folder_.string());
    return lib;
  }
  // Counts lines holding the text; a line that holds it twice still counts once.
  size_t ErrorsMentioning(const std::string& text) const {
    size_t n = 0;
    for (const auto& e : t_.errors) n += e.find(text) != std::string::npos;
    return n;
  }

  // SetUp writes this many slow recipes and SlowNames lists as many, so the names always match the
  // file.
  static constexpr int SLOW = 8;
  static std::vector<std::string> SlowNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SLOW; ++i) names.push_back("slow/" + std::to_string(i));
    return names;
  }

  test::TestRuntime t_;
  fs::path folder_;
};

// A missing sprite or image gives an empty vector, so a failed painting compares as unequal
// instead of crashing the test.
std::vector<uint8_t> PixelsOf(const Sprite* sprite) {
  return sprite && sprite->image ? sprite->image->rgba : std::vector<uint8_t>();
}

TEST_F(SpriteLibraryTest, PaintsOnFirstUseAndKeepsTheResult) {
  SpriteLibrary& lib = Library();
  const Sprite* first = lib.Find("dot");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->image, nullptr);
  EXPECT_EQ(first->image->width, 16);
  EXPECT_EQ(first->image->height, 8);
  EXPECT_EQ(first->image->Pixel(8, 4)[0], 255);
  EXPECT_EQ((std::array{first->borderLeft, first->borderRight, first->borderTop, first->borderBottom}),
            (std::array{4, 5, 1, 2}));
  // The same pointer, not just equal pixels: the second call hands out the kept sprite.
  EXPECT_EQ(lib.Find("dot"), first);
  EXPECT_EQ(lib.Get("dot"), first->image);
  EXPECT_TRUE(t_.errors.empty());
}

TEST_F(SpriteLibraryTest, MissingNamesGiveNullAndOneErrorLineEach) {
  SpriteLibrary& lib = Library();
  EXPECT_EQ(lib.Find("no/such/sprite"), nullptr);
  EXPECT_EQ(t_.errors.size(), 1u);
  EXPECT_EQ(ErrorsMentioning("no/such/sprite"), 1u);
  EXPECT_EQ(lib.Get("no/such/sprite"), nullptr);
  EXPECT_EQ(t_.errors.size(), 2u);
  EXPECT_FALSE(lib.Has("no/such/sprite"));
  EXPECT_EQ(t_.errors.size(), 2u);  // asking whether it exists is not an error
}

TEST_F(SpriteLibraryTest, ABrokenRecipeIsReportedWithItsFileAndFailsQuietlyAfter) {
  SpriteLibrary& lib = Library();
  EXPECT_EQ(lib.Find("broken"), nullptr);
  // Ends the test when the count is wrong, since the next lines read the first entry.
  ASSERT_EQ(t_.errors.size(), 1u);
  EXPECT_NE(t_.errors[0].find("base.json: sprite 'broken'"), std::string::npos) << t_.errors[0];
  EXPECT_NE(t_.errors[0].find("splash"), std::string::npos) << t_.errors[0];
  EXPECT_EQ(lib.Find("broken"), nullptr);
  EXPECT_EQ(t_.errors.size(), 2u);      // one line per request, without painting again
  EXPECT_NE(lib.Find("dot"), nullptr);  // the other recipes are fine
}

TEST_F(SpriteLibraryTest, SpritesMayDrawOtherSpritesButNotThemselves) {
  SpriteLibrary& lib = Library();
  const Sprite* twice = lib.Find("twice");
  ASSERT_NE(twice, nullptr);
  // (8, 4) is the centre of the first dot, and the second is drawn 16 further right, so its centre
  // is at 24.
  EXPECT_EQ(twice->image->Pixel(8, 4)[0], 255);
  EXPECT_EQ(twice->image->Pixel(24, 4)[0], 255);
  EXPECT_EQ(lib.Find("loop/a"), nullptr);  // ends, with an error, instead of recursing forever
  EXPECT_GE(ErrorsMentioning("loop/"), 1u);
}

TEST_F(SpriteLibraryTest, RegisteredSpritesNeedNoRecipeAndHideOne) {
  SpriteLibrary& lib = Library();
  auto img = std::make_shared<Image>(3, 3);
  lib.Register("code/made", img);
  // "dot" has a recipe too. The registered image wins, and the name must still be listed once, not
  // once for each source.
  lib.Register("dot", Sprite{img, 1, 1, 1, 1});
  EXPECT_EQ(lib.Get("code/made"), img);
  ASSERT_NE(lib.Find("dot"), nullptr);
  EXPECT_EQ(lib.Find("dot")->image, img);
  EXPECT_EQ(lib.Find("dot")->borderLeft, 1);
  const auto names = lib.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "dot"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "code/made"), 1);
  EXPECT_TRUE(t_.errors.empty());
}

TEST_F(SpriteLibraryTest, ABadFileIsLoggedAndTheOthersStillLoad) {
  // The size has one number instead of two, which spoils this file; base.json must load all the
  // same.
  Write("zz-bad.json", R"({"sprites": {"x": {"size": [4]}}})");
  SpriteLibrary& lib = Library();
  EXPECT_NE(lib.Find("dot"), nullptr);
  EXPECT_EQ(ErrorsMentioning("zz-bad.json"), 1u);
}

TEST_F(SpriteLibraryTest, ChangingTheFolderForgetsPaintedSprites) {
  SpriteLibrary& lib = Library();
  // "dot" has to be painted before the folder changes, or its absence afterwards would not show
  // that painted sprites are forgotten.
  ASSERT_NE(lib.Find("dot"), nullptr);
  const fs::path other = folder_ / "other";
  fs::create_directories(other / "Art");
  std::ofstream(other / "Art" / "o.json") << R"({"sprites": {"only": {"size": [2, 2], "ops": [
      {"op": "fill", "shape": {"type": "rect", "rect": [0, 0, 2, 2]}, "paint": "#fff"}]}}})";
  lib.SetAssetsFolder(other.string());
  EXPECT_NE(lib.Find("only"), nullptr);
  EXPECT_EQ(lib.Find("dot"), nullptr);
}

TEST_F(SpriteLibraryTest, WithoutAFolderOnlyRegisteredSpritesExist) {
  // Taken straight from the runtime, because Library() would set a folder.
  SpriteLibrary& lib = t_.runtime().Get<SpriteLibrary>();
  EXPECT_EQ(lib.Find("dot"), nullptr);
  EXPECT_GE(t_.errors.size(), 1u);
  lib.Register("mine", std::make_shared<Image>(1, 1));
  EXPECT_NE(lib.Find("mine"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Painting ahead on the workers.

TEST_F(SpriteLibraryTest, PaintedAheadGivesThePixelsBordersAndErrorsOfAPaintOnFirstUse) {
  // Good sprites, one that draws another, a slow one and the kinds of failure: unknown op, failure
  // through a drawn sprite, a loop and an unknown name. IsReady has to turn true for the failed
  // and unknown ones as well, or the wait below would not end.
  const std::vector<std::string> names{"dot", "twice", "slow/3", "broken", "uses/broken", "loop/a", "no/such"};
  SpriteLibrary& ahead = Library();
  ahead.PaintAhead(names);
  EXPECT_TRUE(t_.errors.empty());  // failures are told when the sprite is asked for
  // Each is asked for after every job is done, so that none is painted here.
  for (const std::string& name : names) {
    while (!ahead.IsReady(name)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<const Sprite*> found;
  for (const std::string& name : names) found.push_back(ahead.Find(name));
  // Takes the lines out and leaves the list empty, so that the second library's errors can be
  // compared on their own. Both libraries are asked in the same order, since the comparison covers
  // the order of the lines too.
  const std::vector<std::string> aheadErrors = std::exchange(t_.errors, {});

  SpriteLibrary onUse(t_.runtime(), folder_.string());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Sprite* expected = onUse.Find(names[i]);
    // Either both libraries have the sprite or neither does; failed names have no pixels to
    // compare and are skipped next.
    ASSERT_EQ(found[i] != nullptr, expected != nullptr);
    if (!expected) continue;
    EXPECT_EQ(PixelsOf(found[i]), PixelsOf(expected));
    EXPECT_EQ((std::array{found[i]->borderLeft, found[i]->borderRight, found[i]->borderTop, found[i]->borderBottom}),
              (std::array{expected->borderLeft, expected->borderRight, expected->borderTop, expected->borderBottom}));
  }
  EXPECT_EQ(aheadErrors, t_.errors);
  // One line each for broken, uses/broken, loop/b and loop/a, no/such.
  EXPECT_EQ(aheadErrors.size(), 5u) << ::testing::PrintToString(aheadErrors);
  // A failure learnt on a worker is remembered like one learnt here: asked again, it is not
  // painted again.
  const size_t paints = ahead.PaintsRun();
  EXPECT_EQ(ahead.Find("broken"), nullptr);
  EXPECT_EQ(ahead.PaintsRun(), paints);
}

TEST_F(SpriteLibraryTest, ASpriteAskedForWhileItsJobIsQueuedOrRunningIsPaintedOnce) {
  SpriteLibrary& lib = Library();
  std::vector<std::string> names = SlowNames();
  lib.PaintAhead(names);
  // The last ones are still queued behind the first ones, which the workers have taken.
  std::vector<const Sprite*> found;
  // Asking from the back reaches jobs that no worker is likely to have started, and going on to
  // the front meets running or finished ones.
  for (auto it = names.rbegin(); it != names.rend(); ++it) found.push_back(lib.Find(*it));
  // Exactly one painting per name: a sprite asked for early must not be painted both here and on a
  // worker.
  EXPECT_EQ(lib.PaintsRun(), names.size());
  lib.PaintAhead(names);  // painted already: nothing to do
  SpriteLibrary onUse(t_.runtime(), folder_.string());
  for (size_t i = 0; i < names.size(); ++i) {
    // `found` was filled from the back, so entry 0 belongs to "slow/7".
    const std::string& name = names[names.size() - 1 - i];
    SCOPED_TRACE(name);
    ASSERT_NE(found[i], nullptr);
    EXPECT_TRUE(lib.IsReady(name));
    EXPECT_EQ(lib.Find(name), found[i]);
    EXPECT_EQ(PixelsOf(found[i]), PixelsOf(onUse.Find(name)));
  }
  EXPECT_EQ(lib.PaintsRun(), names.size());
  EXPECT_TRUE(t_.errors.empty()) << ::testing::PrintToString(t_.errors);
}

TEST_F(SpriteLibraryTest, ASpriteDrawingANameRegisteredAfterItsJobStartedShowsTheRegisteredOne) {
  SpriteLibrary& lib = Library();
  // The job paints the red "dot" of the recipe. Its result is finished but not yet handed out when
  // the name is registered below.
  lib.PaintAhead({"twice"});
  while (!lib.IsReady("twice")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto green = std::make_shared<Image>(16, 8);
  // Sets green and alpha of each pixel to 255, so the drawn dot can be told from the red one by
  // either channel.
  for (size_t i = 0; i < green->rgba.size(); i += 4) green->rgba[i + 1] = green->rgba[i + 3] = 255;
  lib.Register("dot", green);
  const Sprite* twice = lib.Find("twice");
  ASSERT_NE(twice, nullptr);
  // Green here means the finished job was not used as it stood, since that one drew the red dot.
  EXPECT_EQ(twice->image->Pixel(8, 4)[1], 255);
  EXPECT_EQ(twice->image->Pixel(8, 4)[0], 0);
  // Its pixels cannot be made from the recipes alone, so they stay.
  EXPECT_FALSE(twice->image->remake);
  // Without a way to make them again, letting the pixels go would lose them, so Release must leave
  // them in place.
  twice->image->Release();
  EXPECT_FALSE(twice->image->Released());
}

TEST_F(SpriteLibraryTest, GoingWithJobsQueuedAndRunningDropsThemWithoutWaitingForTheQueue) {
  // Round 0 ends the library right after queueing, round 1 after one sprite has been fetched, and
  // round 2 after the folder was set again. The library is local, so each round destroys it while
  // jobs may still be queued or running.
  for (int round = 0; round < 3; ++round) {
    SpriteLibrary lib(t_.runtime(), folder_.string());
    lib.PaintAhead(SlowNames());
    if (round == 1) (void)lib.Find("slow/0");
    if (round == 2) lib.SetAssetsFolder(folder_.string());  // forgets the jobs, then goes
  }
  EXPECT_TRUE(t_.errors.empty()) << ::testing::PrintToString(t_.errors);
}

// The game's own recipes, several at once on the workers: defs, scatter, gradients, clips,
// shadows and sprites drawing sprites come out as they do painted one by one here.
TEST(SpriteLibraryAhead, TheGamesArtPaintedTogetherOnTheWorkersEqualsArtPaintedHere) {
  test::TestRuntime t;
  const std::string assets = std::string(GLORVIN_SOURCE_DIR) + "/assets";
  const std::vector<std::string> names{"main/tile_scratch", "scratch/theme3/symbol3", "slot/symbol0",
                                       "main/tab_slot",     "scratch/theme1/symbol3", "wheel/segment_last"};
  SpriteLibrary ahead(t.runtime(), assets);
  ahead.PaintAhead(names);
  // Waiting for every job first means that Find below hands out what the workers painted instead
  // of painting it here.
  for (const std::string& name : names) {
    while (!ahead.IsReady(name)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SpriteLibrary here(t.runtime(), assets);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Sprite* expected = here.Find(name);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(PixelsOf(ahead.Find(name)), PixelsOf(expected));
  }
  EXPECT_TRUE(t.errors.empty()) << ::testing::PrintToString(t.errors);
}

// ---------------------------------------------------------------------------------------------
// Released pixels are painted again.

TEST_F(SpriteLibraryTest, ReleasedPixelsAreMadeAgainTheSameUntilTheLibraryIsGone) {
  // Held by a pointer so that it can be ended in the middle of the test while the images live on.
  auto lib = std::make_unique<SpriteLibrary>(t_.runtime(), folder_.string());
  // "slow/1" is painted by a job and the other two on first use, so both kinds are released and
  // made again.
  lib->PaintAhead({"slow/1"});
  // The image pointer keeps the image alive past the library, and `pixels` is a copy that Release
  // cannot touch.
  struct Case {
    const char* name;
    ImagePtr image;
    std::vector<uint8_t> pixels;
  };
  std::vector<Case> cases;
  for (const char* name : {"dot", "twice", "slow/1"}) {
    ImagePtr image = lib->Get(name);
    ASSERT_NE(image, nullptr) << name;
    cases.push_back({name, image, image->rgba});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t version = c.image->version;
    c.image->Release();
    EXPECT_TRUE(c.image->Released());
    EXPECT_TRUE(c.image->EnsurePixels());
    EXPECT_EQ(c.image->rgba, c.pixels);
    // The pixels are the same as before, so the version must not move; a new one would mark the
    // image as changed.
    EXPECT_EQ(c.image->version, version);
  }
  // A sprite drawing a released one reads its pixels, made again.
  {
    SpriteLibrary other(t_.runtime(), folder_.string());
    const ImagePtr dot = other.Get("dot");
    dot->Release();
    ASSERT_TRUE(dot->Released());
    // Entry 1 is "twice". Had the released dot been read as it was, its pixels would be missing
    // from this sprite.
    EXPECT_EQ(PixelsOf(other.Find("twice")), cases[1].pixels);
  }
  // Released after the library is gone, they cannot be made: transparent then.
  lib.reset();
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.image->Release();
    EXPECT_FALSE(c.image->EnsurePixels());
    // The buffer has its full size again, filled with zeros, so code that reads width times height
    // pixels stays inside it.
    EXPECT_EQ(c.image->rgba, std::vector<uint8_t>(c.pixels.size(), 0));
  }
}

TEST_F(SpriteLibraryTest, DesaturateReadsReleasedPixelsAndItsCopyKeepsItsOwn) {
  SpriteLibrary& lib = Library();
  ImagePtr dot = lib.Get("dot");
  ASSERT_NE(dot, nullptr);
  const Image before = Desaturate(*dot);
  dot->Release();
  const Image grey = Desaturate(*dot);
  EXPECT_EQ(grey.rgba, before.rgba);
  // Two blank images would also be equal, so the centre of the dot must have some lightness.
  EXPECT_GT(grey.Pixel(8, 4)[0], 0);
  // Were the grey copy to take over the way the original is made again, releasing it would bring
  // back the coloured pixels.
  EXPECT_FALSE(grey.remake);
}

TEST(Desaturate, KeepsLightnessAndAlphaAndDropsColour) {
  Image img(3, 1);
  // Two pure colours of different lightness and a reddish one, with full, half and zero alpha.
  // Even the fully transparent pixel has to come out grey.
  const uint8_t px[3][4] = {{0, 255, 0, 255}, {0, 0, 255, 128}, {200, 40, 40, 0}};
  for (int i = 0; i < 3; ++i) std::copy(px[i], px[i] + 4, img.rgba.data() + i * 4);
  const Image grey = Desaturate(img);
  for (int i = 0; i < 3; ++i) {
    const uint8_t* g = grey.Pixel(i, 0);
    EXPECT_EQ(g[0], g[1]) << i;
    EXPECT_EQ(g[1], g[2]) << i;
    EXPECT_EQ(g[3], px[i][3]) << i;
  }
  EXPECT_GT(grey.Pixel(0, 0)[0], grey.Pixel(1, 0)[0]);  // green reads lighter than blue
  // The grey image has other pixels, so it needs a version of its own to be told from its source.
  EXPECT_NE(grey.version, img.version);
}

}  // namespace
}  // namespace glorvin
