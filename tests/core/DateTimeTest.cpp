#include "core/DateTime.h"

#include <gtest/gtest.h>

namespace glorvin {
namespace {

TEST(DateTime, ParsesServerTextsAndWritesTheOneForm) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: rejected
  };
  const Case cases[] = {
      {"2021-03-04 10:20:30", "2021-03-04 10:20:30"},
      {"2021/3/4 1:02:03", "2021-03-04 01:02:03"},
      {"2021-03-04T10:20:30.123Z", "2021-03-04 10:20:30"},
      {"2021-03-04", "2021-03-04 00:00:00"},
      {" 2024-02-29 23:59:59 ", "2024-02-29 23:59:59"},
      {"1969-12-31 23:59:59", "1969-12-31 23:59:59"},
      {"2023-02-29 00:00:00", nullptr},
      {"2021-13-01 00:00:00", nullptr},
      {"2021-03-04 24:00:00", nullptr},
      {"2021-03-04 10:20:30 junk", nullptr},
      {"", nullptr},
      {"now", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = DateTime::Parse(c.in);
    if (!c.out) {
      EXPECT_FALSE(parsed) << c.in;
    } else {
      ASSERT_TRUE(parsed) << c.in;
      EXPECT_EQ(parsed->ToString(), c.out);
    }
  }
}

TEST(DateTime, SecondsAreWallClockSecondsFromTheEpoch) {
  EXPECT_EQ(DateTime::Parse("1970-01-02 00:00:01")->Seconds(), 86401);
  EXPECT_EQ(DateTime::Parse("2021-03-04 10:20:30")->Seconds(), 1614853230);
  EXPECT_EQ(DateTime::Parse("1969-12-31 12:00:00")->Date().ToString(), "1969-12-31 00:00:00");
  const DateTime d = DateTime::FromCivil(2024, 12, 31, 23, 0, 0);
  EXPECT_EQ(d.AddSeconds(3600).ToString(), "2025-01-01 00:00:00");
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 31);
  EXPECT_EQ(d.Hour(), 23);
}

}  // namespace
}  // namespace glorvin
