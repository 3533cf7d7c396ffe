#include "CommandLine.h"

#include <gtest/gtest.h>

namespace glorvin {
namespace {

TEST(CommandLine, ReadsGameFlagsAndConfigurationKeys) {
  auto cl = CommandLine::Parse({"--headless", "--script", "demo.txt", "--seed=7", "--manual-clock", "--size",
                                "1080x1920", "--account-url", "http://127.0.0.1:9", "--sdk-app-key=K", "--data-dir",
                                "/tmp/d", "--launch-report", "3"});
  ASSERT_TRUE(cl) << cl.ErrorText();
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->manualClock);
  EXPECT_EQ(cl->script, "demo.txt");
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->width, 1080);
  EXPECT_EQ(cl->height, 1920);
  EXPECT_EQ(cl->dataDir, "/tmp/d");
  EXPECT_EQ(cl->launchReportFd, 3);
  ASSERT_EQ(cl->settings.size(), 2u);
  EXPECT_EQ(cl->settings[0], (std::pair<std::string, std::string>{"account_url", "http://127.0.0.1:9"}));
  EXPECT_EQ(cl->settings[1], (std::pair<std::string, std::string>{"sdk.app_key", "K"}));
}

TEST(CommandLine, RejectsWhatItCannotRead) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                                    {"--script"},
                                                                                    {"--seed", "x"},
                                                                                    {"--seed", "-3"},
                                                                                    {"--size", "12"},
                                                                                    {"--size", "10x10"},
                                                                                    {"--frames"},
                                                                                    {"--launch-report"},
                                                                                    {"--launch-report", "-1"},
                                                                                    {"--launch-report", "99999"},
                                                                                    {"--account-url"},
                                                                                    {"stray"}}) {
    EXPECT_FALSE(CommandLine::Parse(args)) << args[0];
  }
}

}  // namespace
}  // namespace glorvin
