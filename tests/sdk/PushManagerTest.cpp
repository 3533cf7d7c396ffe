#include "sdk/PushManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestRuntime.h"

namespace glorvin {
namespace {

// A push client that answers when the test says so.
class FakePushClient final : public PushClient {
 public:
  void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) override { check = std::move(done); }
  void SubscribeToTopic(const std::string& topic, std::function<void(const PushTaskResult&)> done) override {
    topics.push_back(topic);
    subscribed = std::move(done);
  }
  void RequestNotificationPermission(std::function<void(const PushTaskResult&)> done) override {
    ++permissionRequests;
    permission = std::move(done);
  }

  std::function<void(PushDependencyStatus)> check;
  std::function<void(const PushTaskResult&)> subscribed;
  std::function<void(const PushTaskResult&)> permission;
  std::vector<std::string> topics;
  int permissionRequests = 0;
};

class Push : public ::testing::Test {
 protected:
  FakePushClient& InstallClient() { return t.runtime().Install<PushClient>(std::make_unique<FakePushClient>()); }
  test::TestRuntime t;
};

TEST_F(Push, WithoutAPushClientOneErrorIsLoggedAndNothingElseHappens) {
  PushManager& push = t.runtime().Get<PushManager>();
  EXPECT_EQ(push.dependencyStatus(), PushDependencyStatus::UnavailableOther);
  push.Start();
  push.Start();
  EXPECT_EQ(push.dependencyStatus(), PushDependencyStatus::UnavailableMissing);
  EXPECT_FALSE(push.initialized());
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("UnavailableMissing"), std::string::npos);
}

TEST_F(Push, AvailableDependenciesInstallTheHandlersAndSendTheRequests) {
  FakePushClient& client = InstallClient();
  PushManager& push = t.runtime().Get<PushManager>();
  push.Start();
  EXPECT_FALSE(push.initialized());
  EXPECT_TRUE(client.topics.empty());
  ASSERT_TRUE(client.check);
  client.check(PushDependencyStatus::Available);
  EXPECT_TRUE(push.initialized());
  EXPECT_EQ(client.topics, std::vector<std::string>{"TestTopic"});
  EXPECT_EQ(client.permissionRequests, 1);
  EXPECT_EQ(client.messageReceived.Size(), 1u);
  EXPECT_EQ(client.tokenReceived.Size(), 1u);
  // The outcomes and deliveries only go to the discarding log hook; none of them may fail.
  client.subscribed(PushTaskResult{PushTaskResult::State::Faulted, {3, 7}});
  client.permission(PushTaskResult{PushTaskResult::State::Cancelled, {}});
  client.messageReceived.Emit(PushMessage{PushNotification{"Hi", "There"}, "sender", "https://x", {{"k", "v"}}});
  client.tokenReceived.Emit("token-123");
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(Push, AFailedCheckNamesItsStatusAndInstallsNothing) {
  FakePushClient& client = InstallClient();
  PushManager& push = t.runtime().Get<PushManager>();
  push.Start();
  client.check(PushDependencyStatus::UnavailableUpdaterequired);
  EXPECT_EQ(push.dependencyStatus(), PushDependencyStatus::UnavailableUpdaterequired);
  EXPECT_FALSE(push.initialized());
  EXPECT_TRUE(client.topics.empty());
  EXPECT_EQ(client.permissionRequests, 0);
  EXPECT_TRUE(client.messageReceived.Empty());
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("UnavailableUpdaterequired"), std::string::npos);
}

TEST(PushHandlers, AreRemovedWhenTheManagerGoes) {
  test::TestRuntime t;
  auto& client = t.runtime().Install<PushClient>(std::make_unique<FakePushClient>());
  auto& fake = static_cast<FakePushClient&>(client);
  {
    PushManager push(t.runtime());
    push.Start();
    fake.check(PushDependencyStatus::Available);
    EXPECT_EQ(client.messageReceived.Size(), 1u);
  }
  EXPECT_TRUE(client.messageReceived.Empty());
  EXPECT_TRUE(client.tokenReceived.Empty());
}

TEST(PushTexts, AMessageIsDescribedByWhatItCarries) {
  struct Case {
    const char* what;
    PushMessage message;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"everything", PushMessage{PushNotification{"Title", "Body"}, "sender-1", "https://l", {{"a", "1"}, {"b", "2"}}},
       "title: Title\nbody: Body\nfrom: sender-1\nlink: https://l\ndata:\n  a: 1\n  b: 2\n"},
      {"data only", PushMessage{std::nullopt, "", std::nullopt, {{"k", "v"}}}, "data:\n  k: v\n"},
      {"nothing", PushMessage{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PushManager::DescribeMessage(c.message), c.text) << c.what;
  EXPECT_EQ(PushManager::DescribeTask("Subscribe", {PushTaskResult::State::Completed, {}}), "Subscribe completed.");
  EXPECT_EQ(PushManager::DescribeTask("Subscribe", {PushTaskResult::State::Cancelled, {}}), "Subscribe canceled.");
  EXPECT_EQ(PushManager::DescribeTask("Subscribe", {PushTaskResult::State::Faulted, {5}}),
            "Subscribe encountered an error.\nerror code 5");
}

}  // namespace
}  // namespace glorvin
