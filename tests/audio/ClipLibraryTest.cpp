/*
 * Loads sound recipes from a temporary folder on disk and checks which paths give a clip, which
 * are refused and which failures reach the log. The fixture makes a new folder with an Audio
 * subfolder for each test and removes it afterwards. A separate test reads an encoded WAV header
 * back field by field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/ClipLibrary.h"
#include "platform/WavFile.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running side by side do not
    // share files. Leftovers of an aborted run are removed before use.
    folder = std::filesystem::temp_directory_path() /
             ("glorvin-clips-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Audio");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be loaded at once.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / "Audio" / name) << text; }

  // The smallest useful recipe: an empty voice that relies on defaults. The duration sets the
  // length, not the shorter note: 0.1 * 44100 = 4410 frames.
  static constexpr const char* TONE =
      R"({ "duration": 0.1, "voices": { "v": {} }, "notes": [{ "voice": "v", "length": 0.05 }] })";

  test::TestRuntime t;
  std::filesystem::path folder;
};

TEST_F(ClipLibraryTest, RendersTheRecipeAtAPath) {
  Write("beep.json", TONE);
  Write("two words.json", TONE);
  const ClipLibrary library(folder.string(), &t.log());
  const ClipPtr clip = library.Load("Audio/beep");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Path(), "Audio/beep");
  EXPECT_EQ(clip->Name(), "beep");
  EXPECT_EQ(clip->FrameCount(), 4410u);
  EXPECT_TRUE(library.Load("Audio/two words")) << "names may hold spaces";
  EXPECT_TRUE(library.Loader()("Audio/beep")) << "the loader handed to a device loads the same";
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(ClipLibraryTest, MissingIsQuietBrokenIsLoggedOutsideIsRefused) {
  Write("broken.json", R"({ "duration": 1, "voices": { "v": { "wave": "sin" } } })");
  Write("notjson.json", "RIFF....");
  // A valid recipe just outside Audio, so that "Audio/../secret" fails because of its path and not
  // for want of a file.
  std::ofstream(folder / "secret.json") << TONE;
  const ClipLibrary library(folder.string(), &t.log());
  struct Case {
    const char* path;
    bool logged;
  };
  // Only the first entry names its type; that is enough for the list's element type to be deduced.
  for (const Case c : {Case{"Audio/none", false},
                       {"Audio/broken", true},
                       {"Audio/notjson", true},
                       {"Audio/../secret", false},
                       {"/etc/passwd", false},
                       {"", false},
                       {"Audio//beep", false},
                       {"Audio\\beep", false}}) {
    t.errors.clear();
    EXPECT_FALSE(library.Load(c.path)) << c.path;
    EXPECT_EQ(t.errors.size(), c.logged ? 1u : 0u) << c.path;
  }
  // Load gives only an empty clip on failure; LoadRecipe also carries the reason as text.
  const auto broken = library.LoadRecipe("Audio/broken");
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.ErrorText().find("\"sin\" is not sine"), std::string::npos) << broken.ErrorText();
}

TEST_F(ClipLibraryTest, ListsItsRecipesSorted) {
  Write("b.json", TONE);
  Write("a b.json", TONE);
  Write("notes.txt", "not a recipe");
  // A folder whose name ends in .json must not be listed as a recipe.
  std::filesystem::create_directories(folder / "Audio" / "sub.json");
  EXPECT_EQ(ClipLibrary(folder.string()).Paths(), (std::vector<std::string>{"Audio/a b", "Audio/b"}));
  EXPECT_TRUE(ClipLibrary((folder / "nowhere").string()).Paths().empty());
}

TEST(WavFile, HeaderDescribesSixteenBitPcmAndDataFollowsLittleEndian) {
  // Four samples on two channels make two frames and 8 bytes of data. 0x1234 shows the byte order,
  // and the negative values show two's complement: -2 is stored as 0xFFFE.
  const AudioClip clip("Audio/x", 44100, 2, {1, -2, 0x1234, -32768});
  const std::string wav = WavFile::Encode(clip);
  ASSERT_EQ(wav.size(), WavFile::HEADER_BYTES + 8);
  auto u16 = [&](size_t at) {
    // Each char goes through uint8_t first, because a signed char of 0x80 or more would spread its
    // sign into the upper bits.
    return static_cast<unsigned>(static_cast<uint8_t>(wav[at]) | static_cast<uint8_t>(wav[at + 1]) << 8);
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out the tag and the size field itself, 8 bytes in all.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1u) << "PCM";
  EXPECT_EQ(u16(22), 2u) << "channels";
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(28), 44100u * 4) << "bytes per second";
  EXPECT_EQ(u16(32), 4u) << "bytes per frame";
  EXPECT_EQ(u16(34), 16u) << "bits";
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 8u);
  EXPECT_EQ(u16(44), 1u);
  EXPECT_EQ(u16(46), 0xFFFEu);
  EXPECT_EQ(u16(48), 0x1234u);
  EXPECT_EQ(u16(50), 0x8000u);
}

}  // namespace
}  // namespace glorvin
