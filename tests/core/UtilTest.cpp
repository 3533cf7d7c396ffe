#include "core/Util.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/AppConfig.h"
#include "core/ColorConfig.h"
#include "core/Configuration.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

TEST(Util, Md5OfEmptyOrAbsentIsEmptyAndOtherwiseLowerCaseHex) {
  EXPECT_EQ(Util::md5(std::nullopt), "");
  EXPECT_EQ(Util::md5(""), "");
  EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::md5("random=1700000000000&"), "ef608a68da3ef4715f99bbd48c098150");
}

TEST(Util, TimeStampRoundsHalvesToEven) {
  struct Case {
    int64_t localMs;
    const char* text;
  };
  for (const Case c : {Case{10'500, "10"},
                       {11'500, "12"},
                       {10'499, "10"},
                       {10'501, "11"},
                       {0, "0"},
                       {1'700'000'000'500, "1700000000"},
                       {1'700'000'001'500, "1700000002"}}) {
    EXPECT_EQ(Util::TimeStampFromLocalMilliseconds(c.localMs), c.text) << c.localMs;
  }
}

TEST(Util, TimeStampIsLocalWallTime) {
  test::TestRuntime t;
  t.clock().SetUtcMilliseconds(1'000'000'000'000);
  t.clock().SetLocalOffsetSeconds(8 * 3600);
  EXPECT_EQ(Util::GetTime(), 1'000'000'000'000);
  EXPECT_EQ(Util::GetTimeStamp(), std::to_string(1'000'000'000 + 8 * 3600));
}

TEST(Util, HexToColorReadsRgbaInEitherCase) {
  const Color c = Util::HexToColor("62E07Aff");
  EXPECT_FLOAT_EQ(c.r, 0x62 / 255.0f);
  EXPECT_FLOAT_EQ(c.g, 0xE0 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0x7A / 255.0f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_FLOAT_EQ(Util::HexToColor("62e07a00").a, 0.0f);
  EXPECT_EQ(Util::HexToColor("62e07aFF"), c);
  EXPECT_THROW(Util::HexToColor("62e07a"), std::invalid_argument);
  EXPECT_THROW(Util::HexToColor("62e07agg"), std::invalid_argument);
  EXPECT_EQ(ColorConfig::cardColors[2], ColorConfig::cardColors[6]);
  EXPECT_EQ(ColorConfig::white, (Color{1, 1, 1, 1}));
}

TEST(Util, EmailCheck) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"player@example.com", true},
      {"  player@example.com\t", true},
      {"first.last@mail.example.org", true},
      {"a_b-c@x.io", true},
      {"first.lást@exámple.com", true},  // \w takes letters beyond ASCII after a dot
      {"user@localhost", false},         // no dot in the domain
      {"user@example.c", false},         // last label of one character
      {"user@example.museum", false},    // six characters
      {"user@example.abcde", true},
      {".user@example.com", false},
      {"user.@example.com", false},
      {"us er@example.com", false},
      {"user@@example.com", false},
      {"user@exa-mple.com", false},  // \w has no hyphen
      {"first.la-st@example.com", false},
      {"", false},
      {"@example.com", false},
      {"user@.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::IsEmail(c.text), c.ok) << c.text;
}

TEST(Util, TrimSpaceTakesOffTheSpaceTheAddressCheckAllows) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"  a@b.com\t", "a@b.com"},
      {"\xC2\xA0"
       "a@b.com\xE3\x80\x80",
       "a@b.com"},                 // no-break and ideographic spaces
      {"a b@c.com", "a b@c.com"},  // inside stays
      {" \n ", ""},
      {"", ""},
      {"\xFF a@b.com ", "\xFF a@b.com "},  // not UTF-8: as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Util::TrimSpace(c.text), c.trimmed);
    if (Util::IsEmail(c.text)) {
      EXPECT_TRUE(Util::IsEmail(Util::TrimSpace(c.text)));
    }
  }
}

TEST(Util, SupportMailCarriesVersionTitleAndUserId) {
  test::TestRuntime t;
  Configuration& config = t.runtime().Get<Configuration>();
  config.Set("support_email", std::string("help@glorvin.test"));
  config.Set("version_name", std::string("1.4.0"));
  AppConfig& app = t.runtime().Get<AppConfig>();
  app.userInfo = UserInfo{};
  app.userInfo->uid = "u 42&x";
  Util::SendEmail("Contact_us");
  ASSERT_EQ(t.host().openedUrls.size(), 1u);
  EXPECT_EQ(t.host().openedUrls[0],
            "mailto:help%40glorvin.test?subject=Glorvin_V1.4.0_Contact_us&body=User%20ID%3Au%2042%26x");
  Util::CopyToClipboard("ID:abc");
  EXPECT_EQ(t.host().clipboard, "ID:abc");
  EXPECT_TRUE(Util::SendEmail("Contact_us"));
  t.host().opensUrls = false;
  EXPECT_FALSE(Util::SendEmail("Contact_us")) << "a host without a mail handler says so";
}

TEST(Util, NumberRollingEndsExactlyOnTheTarget) {
  test::TestRuntime t;
  std::vector<int32_t> up;
  Util::NumberRolling(0, 100, 1.0f, [&](int32_t v) { up.push_back(v); });
  std::vector<float> down;
  Util::NumberRolling(100.0f, 0.0f, 0.5f, [&](float v) { down.push_back(v); });
  t.Run(1.5);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.back(), 100);
  for (size_t i = 1; i < up.size(); ++i) EXPECT_LE(up[i - 1], up[i]);
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(down.back(), 0.0f);
  for (size_t i = 1; i < down.size(); ++i) EXPECT_GE(down[i - 1], down[i]);
}

}  // namespace
}  // namespace glorvin
