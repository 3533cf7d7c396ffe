#include "sdk/ExceptionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppConfig.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/NativeMethods.h"
#include "wire/Json.h"

namespace glorvin {
namespace {

using test::SdkFixture;

class ErrorReporter : public SdkFixture {
 protected:
  using ScriptedSdkCall = test::ScriptedSdk::NativeCall;
  ErrorReporter() { Kiv::Init(KivConfig{}); }
  std::vector<ScriptedSdkCall> Reports() const {
    std::vector<ScriptedSdkCall> found;
    for (const auto& call : sdk->CallsOf(native_method::TRACK_EVENT)) {
      if (std::get<std::string>(call.args.at(0)) == ExceptionHandler::EVENT_NAME) found.push_back(call);
    }
    return found;
  }
};

TEST_F(ErrorReporter, AnErrorLineGoesOutAsFailExecuteWithItsStack) {
  t.log().Error("Something broke");
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const NativeArgs& args = reports[0].args;
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(std::get<std::string>(args[1]), "403");
  EXPECT_EQ(std::get<std::string>(args[2]), "0");
  EXPECT_EQ(std::get<std::string>(args[3]), "");
  const auto extras = ParseJson(std::get<std::string>(args[4]));
  ASSERT_TRUE(extras && extras->is_object());
  ASSERT_EQ(extras->size(), 2u);
  EXPECT_EQ(extras->begin().key(), "strategy_error");
  EXPECT_EQ((*extras)["strategy_error"], "Something broke");
  ASSERT_TRUE((*extras)["stack_errors"].is_string());
#if __has_include(<execinfo.h>)
  EXPECT_FALSE((*extras)["stack_errors"].get<std::string>().empty());
#endif
}

TEST_F(ErrorReporter, OnlyErrorsOfAStartedReleaseBuildAreReported) {
  t.log().Debug("just a note");
  EXPECT_TRUE(Reports().empty());

  Get<AppConfig>().IS_DEBUG = true;
  t.log().Error("debug build error");
  EXPECT_TRUE(Reports().empty());
  Get<AppConfig>().IS_DEBUG = false;

  test::TestRuntime fresh;
  auto& scripted = fresh.runtime().Install<NativeSdk>(std::make_unique<test::ScriptedSdk>());
  fresh.runtime().Get<Kiv>();
  fresh.log().Error("before the SDK started");
  EXPECT_EQ(scripted.CountOf(native_method::TRACK_EVENT), 0u);
}

TEST_F(ErrorReporter, FaultsInsideTheBridgeAreReportedToo) {
  Get<EventTracker>().Track("Not_an_event");
  controller().loginSuccess = [](const std::string&, const std::string&) {};
  sdk->Send("LoginSuccess", "{broken");
  Frame();
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(std::get<std::string>(reports[0].args[4]).find("Not_an_event"), std::string::npos);
  EXPECT_NE(std::get<std::string>(reports[1].args[4]).find("LoginSuccess"), std::string::npos);
}

}  // namespace
}  // namespace glorvin
