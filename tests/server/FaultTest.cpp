// Fault injection: each kind, set from the embedding test and through /admin/faults.

#include <gtest/gtest.h>

#include "server/ServerFixture.h"
#include "wire/Crypto.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

class ServerFaultTest : public ServerFixture {
 protected:
  void SetUp() override {
    Start();
    session = Login("gaid-1");
  }

  Reply Now() { return Post(paths::NOW, ToJsonText(BaseRequestModel{}), session.token); }

  FaultInjector& Faults() { return *server().Faults(); }

  Session session;
};

TEST_F(ServerFaultTest, EachKindReplacesTheReply) {
  struct Case {
    const char* name;
    Fault fault;
    void (*check)(const Reply&);
  } cases[] = {
      {"status", Fault{.path = paths::NOW, .status = 503},
       [](const Reply& r) {
         EXPECT_EQ(r.status, 503);
         EXPECT_FALSE(r.envelope);
       }},
      {"garbage", Fault{.path = paths::NOW, .garbage = true},
       [](const Reply& r) {
         EXPECT_EQ(r.status, 200);
         EXPECT_FALSE(Base64Decode(r.body));
         EXPECT_FALSE(ParseJson(r.body));
       }},
      {"wrong key", Fault{.path = paths::NOW, .wrongKey = true},
       [](const Reply& r) {
         EXPECT_EQ(r.status, 200);
         ASSERT_TRUE(Base64Decode(r.body)) << "still looks like a sealed reply";
         EXPECT_FALSE(r.envelope) << "but does not open with the shared key";
       }},
      {"code", Fault{.path = paths::NOW, .code = 7},
       [](const Reply& r) {
         EXPECT_EQ(r.status, 200);
         EXPECT_EQ(r.code, 7);
         EXPECT_EQ(r.msg, "injected fault");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Faults().Set(c.fault));
    c.check(Now());
    c.check(Now());  // until cleared
    Faults().Clear(paths::NOW);
    EXPECT_EQ(Now().code, 0);
  }
}

TEST_F(ServerFaultTest, AFaultCountsItsRequestsAndTouchesOnlyItsPath) {
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::NOW, .code = 7, .times = 2}));
  EXPECT_EQ(Now().code, 7);
  EXPECT_EQ(Balance(session.token, "GOLD"), 0) << "another path is served normally";
  EXPECT_EQ(Now().code, 7);
  EXPECT_EQ(Now().code, 0);
  EXPECT_TRUE(Faults().List().empty());
}

TEST_F(ServerFaultTest, AFaultedRequestIsNotProcessed) {
  Advance(60);
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::GAME_REWARD, .code = 0, .times = 1}));
  EXPECT_EQ(Game(paths::GAME_REWARD, paths::GAME_CODE_BOX, session.token).code, 0);
  EXPECT_EQ(Balance(session.token, "GOLD") + Balance(session.token, "LUCKY_SLOT"), 0);
  EXPECT_EQ(Game(paths::GAME_INFO, paths::GAME_CODE_BOX, session.token).As<GameServerData>().countdown, 0);
}

TEST_F(ServerFaultTest, ADelayHoldsTheReplyBackButKeepsIt) {
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::NOW, .delayMs = 400, .times = 1}));
  auto impatient = Client();
  impatient->set_read_timeout(0, 50 * 1000);
  const std::string plain = ToJsonText(BaseRequestModel{});
  Result<std::string> cipher = Aes128CbcEncrypt(plain, AES_KEY, AES_IV);
  httplib::Result lost = impatient->Post(paths::NOW, {{"Authorization", session.token}, {"sign", Md5Hex(plain)}},
                                         Base64Encode(*cipher), "application/json");
  EXPECT_FALSE(lost) << "the reply came before the client gave up";
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::NOW, .delayMs = 100, .times = 1}));
  EXPECT_EQ(Now().code, 0);
}

TEST_F(ServerFaultTest, PlainPathsGetPlainFaults) {
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::STRATEGY, .code = 8}));
  Reply gateway = Gateway("{}", "");
  EXPECT_EQ(gateway.code, 8);
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::WITHDRAW, .code = 20008}));
  Reply withdrawal = Form(WithdrawRequestModel{}, session.token);
  EXPECT_EQ(withdrawal.code, 20008);
}

TEST_F(ServerFaultTest, MeaninglessFaultsAreRefused) {
  EXPECT_FALSE(Faults().Set(Fault{.path = paths::NOW}));
  EXPECT_FALSE(Faults().Set(Fault{.path = "", .code = 1}));
  EXPECT_FALSE(Faults().Set(Fault{.path = paths::NOW, .status = 42}));
  EXPECT_FALSE(Faults().Set(Fault{.path = paths::NOW, .delayMs = -1}));
  EXPECT_FALSE(Faults().Set(Fault{.path = paths::NOW, .code = 1, .times = 0}));
  // The client's path constants name their route.
  ASSERT_TRUE(Faults().Set(Fault{.path = paths::ACCOUNT, .code = 3, .times = 1}));
  EXPECT_EQ(Faults().List().at(0).path, "/api/v1/account");
}

TEST_F(ServerFaultTest, TheAdminEndpointSetsListsAndClearsFaults) {
  Reply set = Raw("POST", "/admin/faults", R"({"path": "/api/v1/now", "code": 11})", {}, false);
  EXPECT_EQ(set.status, 200);
  EXPECT_EQ(Now().code, 11);
  Reply listed = Raw("GET", "/admin/faults", "", {}, false);
  ASSERT_TRUE(listed.envelope && listed.envelope->is_array());
  ASSERT_EQ(listed.envelope->size(), 1u);
  EXPECT_EQ((*listed.envelope)[0]["path"], "/api/v1/now");

  EXPECT_EQ(Raw("POST", "/admin/faults", R"({"path": "/api/v1/now"})", {}, false).status, 400);
  EXPECT_EQ(Raw("POST", "/admin/faults", "nonsense", {}, false).status, 400);

  ASSERT_TRUE(Faults().Set(Fault{.path = paths::GAME_INFO, .status = 500}));
  EXPECT_EQ(Raw("DELETE", "/admin/faults?path=%2Fapi%2Fv1%2Fnow", "", {}, false).status, 200);
  EXPECT_EQ(Now().code, 0);
  EXPECT_EQ(Faults().List().size(), 1u);
  EXPECT_EQ(Raw("DELETE", "/admin/faults", "", {}, false).status, 200);
  EXPECT_TRUE(Faults().List().empty());
}

TEST_F(ServerFaultTest, WithoutFaultsThereIsNoInjectionAndNoEndpoint) {
  Stop();
  options.faults = false;
  Start();
  EXPECT_EQ(server().Faults(), nullptr);
  EXPECT_EQ(Raw("POST", "/admin/faults", R"({"path": "/api/v1/now", "code": 11})", {}, false).status, 404);
  EXPECT_EQ(Raw("GET", "/admin/faults", "", {}, false).status, 404);
}

}  // namespace
}  // namespace glorvin::server::test
