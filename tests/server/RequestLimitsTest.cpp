// Requests past the shapes the server speaks are refused after a bounded look, and do not hold
// up anyone else.

#include <gtest/gtest.h>

#include <future>

#include "server/ServerFixture.h"
#include "wire/Crypto.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

class ServerRequestLimitsTest : public ServerFixture {
 protected:
  void SetUp() override { Start(); }
};

// Distinct short names, so that a body of many members still fits the size limit.
std::string Name(int i) {
  static constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name;
  do {
    name += DIGITS[i % DIGITS.size()];
    i /= static_cast<int>(DIGITS.size());
  } while (i > 0);
  return name;
}

std::string WideLogin(int members) {
  std::string text = R"({"country":"US")";
  for (int i = 0; i < members; ++i) text += ",\"" + Name(i) + "\":0";
  return text + "}";
}

std::string ManyPairs(int pairs) {
  std::string text;
  for (int i = 0; i < pairs; ++i) text += Name(i) + "=v&";
  return text;
}

TEST_F(ServerRequestLimitsTest, OversizedBodiesAndFormsAreRefusedByTheirShape) {
  const Session session = Login("gaid-1");
  struct Case {
    const char* name;
    Reply reply;
    const char* msg;
  } cases[] = {
      {"login of 60,000 members", Post(paths::LOGIN, WideLogin(60000), ""),
       "request: more than 64 members in one object"},
      {"login nested 100,000 deep", Post(paths::LOGIN, std::string(100000, '[') + std::string(100000, ']'), ""),
       "request: nested deeper than 8 levels"},
      {"account query of 40 pairs", Get(paths::ACCOUNT, ManyPairs(40), session.token), "request: more than 32 pairs"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.reply.code, 1004) << c.name;
    EXPECT_EQ(c.reply.msg, c.msg) << c.name;
  }

  // Under another content type than the form's, the HTTP library leaves the body's size alone.
  auto client = Client();
  auto withdrawal = client->Post(paths::WITHDRAW, {{"Authorization", session.token}}, ManyPairs(100000), "text/plain");
  ASSERT_TRUE(withdrawal);
  EXPECT_NE(withdrawal->body.find("withdrawal: more than 32 pairs"), std::string::npos)
      << withdrawal->status << " " << withdrawal->body;
}

TEST_F(ServerRequestLimitsTest, AHostileRequestDoesNotHoldUpOtherVisitors) {
  const Session other = Login("gaid-other");
  const std::string wide = WideLogin(60000);
  std::vector<std::future<Reply>> hostile;
  for (int i = 0; i < 4; ++i) {
    hostile.push_back(std::async(std::launch::async, [&] { return Post(paths::LOGIN, wide, ""); }));
  }
  EXPECT_EQ(Balance(other.token, "GOLD"), 0.0f);
  for (auto& reply : hostile) EXPECT_EQ(reply.get().code, 1004);
}

}  // namespace
}  // namespace glorvin::server::test
