// What the fonts draw for characters the DejaVu faces lack: the look-alikes, only where the face
// has no glyph, and nothing else changed.

#include <gtest/gtest.h>

#include "platform/sdl/GlyphStandIns.h"

namespace glorvin {
namespace {

TEST(GlyphStandIns, OnlyMissingCharactersWithALookAlikeChange) {
  const auto noCjk = [](uint32_t cp) { return cp < 0x3000; };
  struct Case {
    const char* text;
    const char* drawn;
  } cases[] = {
      {"1、Please", "1, Please"},
      {"Email，Please", "Email, Please"},
      {"ＡＢ！", "AB!"},
      {"plain text", "plain text"},
      {"we’ll", "we’ll"},  // the face has it
      {"\xFF broken", "\xFF broken"},
      {"中", "中"},  // missing, but without a look-alike
  };
  for (const Case& c : cases) EXPECT_EQ(WithGlyphStandIns(c.text, noCjk), c.drawn) << c.text;
  EXPECT_EQ(WithGlyphStandIns("1、2", [](uint32_t) { return true; }), "1、2") << "a face that has it draws it";
}

}  // namespace
}  // namespace glorvin
