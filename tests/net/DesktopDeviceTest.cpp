#include "net/DesktopDevice.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestRuntime.h"
#include "wire/LoginRequestModel.h"

namespace glorvin {
namespace {

TEST(DesktopDevice, CountryComesFromTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* country;
  };
  for (const Case c : {Case{"", "en_US.UTF-8", "US"},
                       {"", "pt_BR.UTF-8", "BR"},
                       {"de_AT", "en_GB.UTF-8", "AT"},
                       {"", "sr_RS@latin", "RS"},
                       {"", "es_419.UTF-8", "US"},
                       {"", "C.UTF-8", "US"},
                       {"", "POSIX", "US"},
                       {"", "", "US"},
                       {"C", "fr_FR.UTF-8", "US"},
                       {"", "en_us.UTF-8", "US"},
                       {"", "ja_JP", "JP"}}) {
    EXPECT_EQ(DesktopDevice::CountryFromLocale(c.lcAll, c.lang), c.country) << c.lcAll << " / " << c.lang;
  }
}

TEST(DesktopDevice, TimezoneIsTheOffsetInHoursAndMinutes) {
  struct Case {
    int32_t offset;
    const char* text;
  };
  for (const Case c : {Case{8 * 3600, "GMT+08:00"},
                       {0, "GMT+00:00"},
                       {-3 * 3600 - 1800, "GMT-03:30"},
                       {5 * 3600 + 2700, "GMT+05:45"},
                       {14 * 3600, "GMT+14:00"},
                       {-12 * 3600, "GMT-12:00"}}) {
    EXPECT_EQ(DesktopDevice::TimezoneText(c.offset), c.text) << c.offset;
  }
}

TEST(DesktopDevice, DeviceIdIsMadeOnceAndKept) {
  test::TestRuntime t(7);
  const std::string id = DesktopDevice::DeviceId(t.runtime());
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(DesktopDevice::DeviceId(t.runtime()), id);
  EXPECT_EQ(t.settings().GetString(DesktopDevice::DEVICE_ID_KEY), id);

  test::TestRuntime other(8);
  EXPECT_NE(DesktopDevice::DeviceId(other.runtime()), id);
  other.settings().SetString(DesktopDevice::DEVICE_ID_KEY, id);
  EXPECT_EQ(DesktopDevice::DeviceId(other.runtime()), id);
}

TEST(DesktopDevice, LoginJsonDescribesTheHost) {
  test::TestRuntime t;
  t.clock().SetLocalOffsetSeconds(-4 * 3600);
  auto device = ParseRecord<LoginRequestModel>(DesktopDevice::LoginJson(t.runtime()));
  ASSERT_TRUE(device.Ok()) << device.ErrorText();
  EXPECT_EQ(device->gaid, DesktopDevice::DeviceId(t.runtime()));
  EXPECT_EQ(device->aid, device->gaid);
  EXPECT_EQ(device->timezone, "GMT-04:00");
  EXPECT_EQ(device->country.size() >= 2, true);
  EXPECT_FALSE(device->is_vpn || device->is_root || device->is_agency || device->is_debug);
}

}  // namespace
}  // namespace glorvin
