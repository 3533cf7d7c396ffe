#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/scene/SpriteLibrary.h"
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
    Write("base.json", R"({"sprites": {
      "dot": {"size": [16, 8], "border": {"left": 4, "right": 5, "top": 1, "bottom": 2}, "ops": [
        {"op": "fill", "shape": {"type": "circle", "center": [8, 4], "radius": 3}, "paint": "#ff0000"}]},
      "twice": {"size": [32, 8], "ops": [
        {"op": "sprite", "name": "dot", "rect": [0, 0, 16, 8]}, {"op": "sprite", "name": "dot", "rect": [16, 0, 16, 8]}]},
      "loop/a": {"size": [4, 4], "ops": [{"op": "sprite", "name": "loop/b", "rect": [0, 0, 4, 4]}]},
      "loop/b": {"size": [4, 4], "ops": [{"op": "sprite", "name": "loop/a", "rect": [0, 0, 4, 4]}]},
      "broken": {"size": [4, 4], "ops": [{"op": "splash"}]}
    }})");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / "Art" / name) << text; }

  SpriteLibrary& Library() {
    auto& lib = t_.runtime().Get<SpriteLibrary>();
    lib.SetAssetsFolder(folder_.string());
    return lib;
  }
  size_t ErrorsMentioning(const std::string& text) const {
    size_t n = 0;
    for (const auto& e : t_.errors) n += e.find(text) != std::string::npos;
    return n;
  }

  test::TestRuntime t_;
  fs::path folder_;
};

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
  EXPECT_EQ(twice->image->Pixel(8, 4)[0], 255);
  EXPECT_EQ(twice->image->Pixel(24, 4)[0], 255);
  EXPECT_EQ(lib.Find("loop/a"), nullptr);  // ends, with an error, instead of recursing forever
  EXPECT_GE(ErrorsMentioning("loop/"), 1u);
}

TEST_F(SpriteLibraryTest, RegisteredSpritesNeedNoRecipeAndHideOne) {
  SpriteLibrary& lib = Library();
  auto img = std::make_shared<Image>(3, 3);
  lib.Register("code/made", img);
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
  Write("zz-bad.json", R"({"sprites": {"x": {"size": [4]}}})");
  SpriteLibrary& lib = Library();
  EXPECT_NE(lib.Find("dot"), nullptr);
  EXPECT_EQ(ErrorsMentioning("zz-bad.json"), 1u);
}

TEST_F(SpriteLibraryTest, ChangingTheFolderForgetsPaintedSprites) {
  SpriteLibrary& lib = Library();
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
  SpriteLibrary& lib = t_.runtime().Get<SpriteLibrary>();
  EXPECT_EQ(lib.Find("dot"), nullptr);
  EXPECT_GE(t_.errors.size(), 1u);
  lib.Register("mine", std::make_shared<Image>(1, 1));
  EXPECT_NE(lib.Find("mine"), nullptr);
}

TEST(Desaturate, KeepsLightnessAndAlphaAndDropsColour) {
  Image img(3, 1);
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
  EXPECT_NE(grey.version, img.version);
}

}  // namespace
}  // namespace glorvin
