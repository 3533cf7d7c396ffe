// The sealed channel: what every account and game path checks before it does anything.

#include <gtest/gtest.h>

#include "server/ServerFixture.h"
#include "wire/Crypto.h"

namespace glorvin::server::test {
namespace {

namespace paths = server_paths;

// One sealed request per path, with a body the path accepts.
struct SealedPath {
  const char* name;
  const char* path;
  bool get;
  std::string plain;
};

std::vector<SealedPath> SealedPaths() {
  GameServerRequest game;
  game.gameCode = paths::GAME_CODE_SIGNIN;
  GameServerRequest stat = game;
  stat.stat = GameServerAdStat{1, 0, 1};
  LettoRequestModel letto;
  letto.uaStatus = ToJsonText(LettoRequest{});
  WithdrawRequestModel offers;
  offers.assetType = 8;
  LettoHistoryRequest history;
  history.pageSize = 10;
  history.pageNum = 1;
  return {
      {"account", paths::ACCOUNT, true, ToQueryText(AssetsRequestModel{})},
      {"now", paths::NOW, false, ToJsonText(BaseRequestModel{})},
      {"offers", paths::WITHDRAW_LIST, true, ToQueryText(offers)},
      {"withdrawals", paths::WITHDRAW_HISTORY, true, ToQueryText(offers)},
      {"lotto", paths::LETTO, false, ToJsonText(letto)},
      {"lotto history", paths::LETTO_HISTORY, true, ToQueryText(history)},
      {"game start", paths::GAME_INFO, false, ToJsonText(game)},
      {"game finished", paths::GAME_REWARD, false, ToJsonText(game)},
      {"game doubled", paths::GAME_DOUBLE, false, ToJsonText(game)},
      {"stat", paths::GAME_AD, false, ToJsonText(stat)},
  };
}

class ServerChannelTest : public ServerFixture {
 protected:
  void SetUp() override { Start(); }

  Reply Send(const SealedPath& path, const std::string& token, std::optional<std::string> sign = std::nullopt) {
    return path.get ? Get(path.path, path.plain, token, sign) : Post(path.path, path.plain, token, sign);
  }
};

TEST_F(ServerChannelTest, EveryPathAnswersASealedEnvelopeToAGoodRequest) {
  const Session session = Login("device-a");
  for (const SealedPath& path : SealedPaths()) {
    SCOPED_TRACE(path.name);
    Reply reply = Send(path, session.token);
    EXPECT_EQ(reply.status, 200);
    ASSERT_TRUE(reply.envelope) << "the reply does not open with the shared key: " << reply.body;
    // The sign-in is claimed just before, so its doubling is allowed too.
    EXPECT_EQ(reply.code, 0) << reply.msg;
  }
}

TEST_F(ServerChannelTest, RefusesBodiesThatAreNotSealedWithTheSharedKey) {
  const Session session = Login("device-a");
  const std::string plain = ToJsonText(BaseRequestModel{});
  Result<std::string> foreign = Aes128CbcEncrypt(plain, "ffffffffffffffff", AES_IV);
  ASSERT_TRUE(foreign);
  struct Case {
    const char* name;
    std::string body;
  } cases[] = {
      {"not Base64", "this is not base64!"},
      {"plain JSON", plain},
      {"Base64 of the plain text", Base64Encode(plain)},
      {"sealed under another key", Base64Encode(*foreign)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reply reply = Raw("POST", paths::NOW, c.body, {{"Authorization", session.token}, {"sign", Md5Hex(plain)}}, true);
    ASSERT_TRUE(reply.envelope);
    // A foreign key may decrypt cleanly into noise; the sign then gives it away.
    EXPECT_TRUE(reply.code == 1001 || reply.code == 1002) << reply.code;
    EXPECT_FALSE(reply.msg.empty());
    EXPECT_TRUE(reply.data.is_null());
  }
}

TEST_F(ServerChannelTest, RefusesASignThatIsNotTheMd5OfThePlainText) {
  const Session session = Login("device-a");
  for (const SealedPath& path : SealedPaths()) {
    SCOPED_TRACE(path.name);
    for (const std::string& sign : {std::string(), Md5Hex(path.plain + "x"), std::string(32, '0')}) {
      Reply reply = Send(path, session.token, sign);
      EXPECT_EQ(reply.code, 1002);
      EXPECT_NE(reply.msg.find("sign"), std::string::npos) << reply.msg;
    }
  }
  // Hex digits in either case are the same digest.
  const SealedPath now = SealedPaths()[1];
  std::string upper = Md5Hex(now.plain);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(Send(now, session.token, upper).code, 0);
}

TEST_F(ServerChannelTest, GetRequestsCarryTheirTextInCdata) {
  const Session session = Login("device-a");
  const std::string query = ToQueryText(AssetsRequestModel{});
  Result<std::string> cipher = Aes128CbcEncrypt(query, AES_KEY, AES_IV);
  ASSERT_TRUE(cipher);
  httplib::Headers headers = {{"Authorization", session.token}, {"sign", Md5Hex(query)}};
  // Padding is optional in URL-safe Base64; percent-encoded characters are decoded.
  const std::string bare = Base64UrlEncode(*cipher);
  std::string padded = bare;
  for (size_t missing = (4 - bare.size() % 4) % 4; missing > 0; --missing) padded += "%3D";
  ASSERT_NE(padded, bare) << "the cipher text needs padding for this case";
  EXPECT_EQ(Raw("GET", "/api/v1/account?cdata=" + padded, "", headers, true).code, 0);
  EXPECT_EQ(Raw("GET", "/api/v1/account", "", headers, true).code, 1001);
  EXPECT_EQ(Raw("GET", "/api/v1/account?other=1", "", headers, true).code, 1001);
}

TEST_F(ServerChannelTest, EveryPathButLoginNeedsTheSessionToken) {
  const Session session = Login("device-a");
  for (const SealedPath& path : SealedPaths()) {
    SCOPED_TRACE(path.name);
    for (const std::string& token :
         {std::string(), std::string("0123456789abcdef0123456789abcdef"), "Bearer " + session.token}) {
      EXPECT_EQ(Send(path, token).code, 1003);
    }
  }
  WithdrawRequestModel form;
  form.assetType = 8;
  form.paymentTypeCode = "Paypal";
  form.paymentAccount = "a@example.com";
  form.paymentAmount = 10;
  EXPECT_EQ(Form(form, "").code, 1003);
}

TEST_F(ServerChannelTest, LoginNeedsNoTokenAndRefusesWhatIsNotADeviceDescription) {
  EXPECT_EQ(Post(paths::LOGIN, ToJsonText(LoginRequestModel{}), "").code, 0);
  EXPECT_EQ(Post(paths::LOGIN, "[1,2]", "").code, 1004);
  EXPECT_EQ(Post(paths::LOGIN, R"({"gaid": {"nested": true}})", "").code, 1004);
}

TEST_F(ServerChannelTest, ASuspendedVisitorGetsCodeNineEverywhereUntilUnsuspended) {
  const Session session = Login("device-a");
  ASSERT_TRUE(server().Admin({"suspend", session.info.uid}));
  for (const SealedPath& path : SealedPaths()) {
    SCOPED_TRACE(path.name);
    Reply reply = Send(path, session.token);
    EXPECT_EQ(reply.code, 9);
    EXPECT_TRUE(reply.data.is_null());
  }
  WithdrawRequestModel form;
  form.assetType = 8;
  EXPECT_EQ(Form(form, session.token).code, 9);
  LoginRequestModel device;
  device.gaid = "device-a";
  EXPECT_EQ(Post(paths::LOGIN, ToJsonText(device), "").code, 9);

  ASSERT_TRUE(server().Admin({"unsuspend", session.info.uid}));
  EXPECT_EQ(Send(SealedPaths()[0], session.token).code, 0);
  EXPECT_EQ(Post(paths::LOGIN, ToJsonText(device), "").code, 0);
}

}  // namespace
}  // namespace glorvin::server::test
