// Sprites kept on disk between runs: what is read back equals a fresh painting, and a file that
// does not belong to the recipes and build of now is painted again, never shown.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/SpriteDiskCache.h"
#include "art/SpriteLibrary.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t BUILD = 7;

// Returns the recipe file with `colour` as the first gradient stop of "glow", so that two colours
// give two files and different pixels. The four borders differ from each other, and so do width
// and height, which makes swapped values show up.
std::string Recipes(const char* colour) {
  return std::string(R"({"sprites": {
    "glow": {"size": [40, 30], "border": {"left": 3, "right": 4, "top": 5, "bottom": 6}, "ops": [
      {"op": "shadow", "shape": {"type": "circle", "center": [20, 15], "radius": 9}, "blur": 4},
      {"op": "fill", "shape": {"type": "star", "center": [20, 15], "outer": 12, "inner": 5},
       "paint": {"radial": [20, 15, 12], "stops": [")") +
         colour + R"(", "#a0522d40"]}}]},
    "dot": {"size": [8, 8], "ops": [
      {"op": "fill", "shape": {"type": "circle", "center": [4, 4], "radius": 3}, "paint": "#00ff00"}]}
  }})";
}

class SpriteDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side apart.
    folder_ = fs::temp_directory_path() / ("glorvin-sprite-cache-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "assets" / "Art");
    WriteRecipes("#ffd700");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
  // before a library reads it. An older file is overwritten.
  void WriteRecipes(const char* colour) { std::ofstream(folder_ / "assets" / "Art" / "art.json") << Recipes(colour); }
  std::string Cache() const { return (folder_ / "cache").string(); }
  // The cache asked here is made with 0, not with the build of the libraries, so the tests rely on
  // a file's place not depending on that argument.
  fs::path FileOf(const std::string& name) const { return SpriteDiskCache(Cache(), 0).PathOf(name); }

  // A library of the build `build` that keeps "glow" on disk.
  std::unique_ptr<SpriteLibrary> Library(uint64_t build = BUILD) {
    auto lib = std::make_unique<SpriteLibrary>(t_.runtime(), (folder_ / "assets").string());
    lib->KeepOnDisk(Cache(), build, {"glow"});
    return lib;
  }
  // The reference pixels: this library is never told to keep sprites on disk, so it has to paint.
  // The pixels are copied out because the library ends with the call.
  std::vector<uint8_t> Painted(const std::string& name) {
    SpriteLibrary plain(t_.runtime(), (folder_ / "assets").string());
    return plain.Get(name)->rgba;
  }

  test::TestRuntime t_;
  fs::path folder_;
};

TEST_F(SpriteDiskCacheTest, ASpriteReadFromDiskEqualsAFreshPainting) {
  const std::vector<uint8_t> fresh = Painted("glow");
  {
    auto first = Library();
    ASSERT_NE(first->Find("glow"), nullptr);
    EXPECT_EQ(first->Find("glow")->image->rgba, fresh);
    // Two calls of Find, one painting. The count is read before "dot" is asked for, which needs a
    // painting of its own.
    EXPECT_EQ(first->PaintsRun(), 1u);
    EXPECT_NE(first->Find("dot"), nullptr);
  }
  EXPECT_TRUE(fs::exists(FileOf("glow")));
  EXPECT_FALSE(fs::exists(FileOf("dot"))) << "only the sprites named are kept";

  // The first library is gone by now, so the sprite can reach this one only through the file.
  auto second = Library();
  const Sprite* glow = second->Find("glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(second->PaintsRun(), 0u) << "read, not painted";
  EXPECT_EQ(glow->image->rgba, fresh);
  EXPECT_EQ(glow->image->width, 40);
  EXPECT_EQ(glow->image->height, 30);
  EXPECT_EQ(std::vector<int>({glow->borderLeft, glow->borderRight, glow->borderTop, glow->borderBottom}),
            std::vector<int>({3, 4, 5, 6}));
  // Pixels read from disk are let go and made again from the recipe like painted ones.
  glow->image->Release();
  ASSERT_TRUE(glow->image->EnsurePixels());
  EXPECT_EQ(glow->image->rgba, fresh);
}

TEST_F(SpriteDiskCacheTest, AStaleOrDamagedFileIsPaintedAgainAndReplaced) {
  // The file header: magic (8 bytes), key (8), width and height (4 each), checksum (8).
  constexpr std::streamoff PIXELS = 32;
  // Opening for both reading and writing keeps the rest of the file and its length; opening for
  // writing alone would empty it.
  const auto patch = [](const fs::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  // Flipping the lowest bit changes the byte whatever it held. The seek before the put goes back
  // over the byte just read, and a file stream needs one between reading and writing anyway.
  const auto flip = [](const fs::path& file, std::streamoff at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    const char byte = static_cast<char>(f.get() ^ 0x01);
    f.seekp(at);
    f.put(byte);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> damage;
    uint64_t build = BUILD;
    const char* colour = "#ffd700";
  };
  // The first offset is row 15 of a 40 pixel wide image, byte 81: the green channel of pixel 20,
  // the star's centre. Offset 16 follows magic and key, so the patch turns the width from 40 into
  // 20; its length is given because the bytes hold zeros. The last two cases leave the file whole
  // and change the build or the recipe instead.
  const std::vector<Case> cases = {
      {"one bit of the pixels changed", [&](const fs::path& f) { flip(f, PIXELS + 4 * 40 * 15 + 81); }},
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 100); }},
      {"only its header", [](const fs::path& f) { fs::resize_file(f, PIXELS); }},
      {"longer than its pixels",
       [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xyz"; }},
      {"another size in the header", [&](const fs::path& f) { patch(f, 16, std::string("\x14\0\0\0", 4)); }},
      {"not a sprite file", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "{}"; }},
      {"painted by another build", [](const fs::path&) {}, BUILD + 1},
      {"painted from other recipes", [](const fs::path&) {}, BUILD, "#1e90ff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same recipe and an empty cache, so the file damaged below was
    // written in this round.
    WriteRecipes("#ffd700");
    fs::remove_all(Cache());
    const std::vector<uint8_t> before = Painted("glow");
    (void)Library()->Find("glow");
    ASSERT_TRUE(fs::exists(FileOf("glow")));
    c.damage(FileOf("glow"));
    WriteRecipes(c.colour);
    const std::vector<uint8_t> now = Painted("glow");
    // Were both colours to paint alike, a stale file could pass for a fresh one below.
    if (std::string(c.colour) != "#ffd700") ASSERT_NE(now, before) << "the recipe change shows in the pixels";

    auto lib = Library(c.build);
    const Sprite* glow = lib->Find("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->image->rgba, now);
    EXPECT_EQ(lib->PaintsRun(), 1u) << "painted again";
    // The file now holds this paint: the next launch reads it.
    auto next = Library(c.build);
    EXPECT_EQ(next->Get("glow")->rgba, now);
    EXPECT_EQ(next->PaintsRun(), 0u);
  }
  // Throwing away an unusable file is not an error: none of the cases may have logged a line.
  EXPECT_TRUE(t_.errors.empty());
}

}  // namespace
}  // namespace glorvin
