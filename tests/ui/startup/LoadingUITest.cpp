// The start-up screen's texts: the stage error and the progress label. The pipeline itself runs
// against the local server in tests/integration/startup.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/startup/LoadingUI.h"

namespace glorvin::test {
namespace {

TEST(LoadingUIText, StageErrorsNameTheStageAndTheServersAnswer) {
  struct Case {
    int32_t code;
    std::optional<std::string> msg;
    std::string expected;
  };
  const Case cases[] = {
      {1, "1001", "Error:1\nCode:1001"},
      {1, "", "Error:1\nCode:"},
      {1, std::nullopt, "Error:1\nCode:"},
      {4, "injected fault", "Error:4\nCode:injected fault"},
      {8, "500Internal", "Error:8\nCode:500Internal"},
      {-1, "x", "Error:-1\nCode:x"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadingUI::CreateErrorStr(c.code, c.msg), c.expected);
}

TEST(LoadingUIText, ProgressShowsOneDecimal) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0, "Loading 0.0%"},         {1.0f / 7, "Loading 14.3%"}, {3.0f / 7, "Loading 42.9%"},
      {0.9996f, "Loading 100.0%"}, {1, "Loading 100.0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadingUI::ProgressText(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace glorvin::test
