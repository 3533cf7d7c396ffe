#include "net/NetworkManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "core/AppConfig.h"
#include "core/Util.h"
#include "net/DataScript.h"
#include "net/FixedArchive.h"
#include "net/NetFixture.h"
#include "wire/NumberText.h"

namespace glorvin {
namespace {

using test::ACCOUNT_URL;
using test::FakeHttpClient;

class AccountChannel : public test::NetFixture {
 protected:
  NetworkManager& net() { return Get<NetworkManager>(); }
  std::string Now() const { return std::to_string(const_cast<AccountChannel*>(this)->t.clock().UtcMilliseconds()); }
};

// ---- what goes on the wire ----

TEST_F(AccountChannel, EncryptedGetsCarryTheSealedQueryAsCdataAndSignThePlainText) {
  struct Case {
    const char* name;
    std::function<void(NetworkManager&)> start;
    const char* api;
    std::string query;
  };
  const std::string ms = Now();
  const std::vector<Case> cases = {
      {"all balances", [](NetworkManager& n) { n.FetchAccount(-1, [](bool, auto&, auto&) {}); },
       "/api/v1/account?cdata=", "currencies=&random=" + ms + "&"},
      {"coins", [](NetworkManager& n) { n.FetchAccount(0, [](bool, auto&, auto&) {}); },
       "/api/v1/account?cdata=", "currencies=GOLD&random=" + ms + "&"},
      {"tokens", [](NetworkManager& n) { n.FetchAccount(2, [](bool, auto&, auto&) {}); },
       "/api/v1/account?cdata=", "currencies=LUCKY_SLOT&random=" + ms + "&"},
      {"cash list", [](NetworkManager& n) { n.FetchWithdrawList(8, [](bool, auto&, float, auto&) {}); },
       "/api/v1/withdrawals/amountType?cdata=",
       "assetType=8&paymentTypeCode=&paymentAccount=&paymentAmount=0&random=" + ms + "&"},
      {"history", [](NetworkManager& n) { n.FetchWithdrawHistory(0, [](bool, auto&, float, auto&) {}); },
       "/api/v1/withdrawals?cdata=", "assetType=0&paymentTypeCode=&paymentAccount=&paymentAmount=0&random=" + ms + "&"},
      {"lotto pages", [](NetworkManager& n) { n.FetchLettoHistory(20, 3, [](bool, auto&, auto&) {}); },
       "/api/v1/luckylotto?cdata=", "pageSize=20&pageNum=3&random=" + ms + "&"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(net());
    const HttpRequest& sent = http->LastRequest();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.body, "");
    const std::string cdata = sent.url.substr(std::string(ACCOUNT_URL).size() + std::string(c.api).size());
    EXPECT_EQ(cdata.find_first_of("+/="), std::string::npos) << cdata;
    EXPECT_EQ(OpenQuery(sent, ACCOUNT_URL, c.api), c.query);
    EXPECT_EQ(Header(sent, "sign"), Util::md5(c.query));
  }
}

TEST_F(AccountChannel, GetWithABareBaseRecordSendsOnlyRandom) {
  BaseRequestModel model{"1700000000000"};
  net().Request<BaseResponse>(&model, "/api/v1/x?cdata=", nullptr, "GET", true);
  EXPECT_EQ(OpenQuery(http->LastRequest(), ACCOUNT_URL, "/api/v1/x?cdata="), "random=1700000000000&");
  EXPECT_EQ(Header(http->LastRequest(), "sign"), Md5Hex("random=1700000000000&"));
}

TEST_F(AccountChannel, HeadersGoOutInTheirOrderWithTokenAndChannelAsBuilt) {
  net().token_new = "tok-1";
  Get<DataScript>().channel = "store";
  net().FetchAccount(-1, [](bool, auto&, auto&) {});
  const HttpRequest sent = http->LastRequest();
  net().token_new = "tok-2";
  Get<DataScript>().channel = "other";

  const HttpHeaders expected = {{"Content-Type", "application/json"},
                                {"Authorization", "tok-1"},
                                {"productversionname", "1.4.0"},
                                {"productversioncode", "3"},
                                {"channel", "store"},
                                {"sign", Util::md5(OpenQuery(sent, ACCOUNT_URL, "/api/v1/account?cdata="))},
                                {"apiversion", "1"}};
  EXPECT_EQ(sent.headers, expected);
}

TEST_F(AccountChannel, RequestsBeforeLoginCarryAnEmptyTokenAndTheUnknownChannel) {
  net().FetchNow([](bool, auto&, int64_t) {});
  EXPECT_EQ(Header(http->LastRequest(), "Authorization"), "");
  EXPECT_EQ(Header(http->LastRequest(), "channel"), "unknown");
}

TEST_F(AccountChannel, PlainPostSendsTheJsonWithNullsAndNoSign) {
  LettoRequest model;  // period and blueNumbers absent
  net().Request<BaseResponse>(&model, "/api/v1/plain", nullptr, "POST", false);
  const HttpRequest& sent = http->LastRequest();
  EXPECT_EQ(sent.url, std::string(ACCOUNT_URL) + "/api/v1/plain");
  EXPECT_EQ(sent.body, "{\"type\":0,\"period\":null,\"redNumber\":0,\"blueNumbers\":null}");
  EXPECT_EQ(HeaderNames(sent), (std::vector<std::string>{"Content-Type", "Authorization", "productversionname",
                                                         "productversioncode", "channel", "apiversion"}));
}

TEST_F(AccountChannel, PostWithoutRecordHasAnEmptyBodyAndAnEmptySign) {
  net().Request<BaseResponse>(static_cast<const BaseRequestModel*>(nullptr), "/api/v1/none", nullptr, "POST", true);
  EXPECT_EQ(Open(http->LastRequest().body), "");
  EXPECT_EQ(Header(http->LastRequest(), "sign"), "");
}

TEST_F(AccountChannel, EncryptedPostBodiesAreStandardBase64OfTheSignedJson) {
  net().FetchLetto(0, std::nullopt, "", [](bool, auto&, auto&) {});
  const HttpRequest& sent = http->LastRequest();
  EXPECT_EQ(sent.url, std::string(ACCOUNT_URL) + "/api/v1/ua/tracking/");
  const std::string plain = Open(sent.body);
  EXPECT_EQ(plain,
            "{\"activityId\":60,\"uaStatus\":\"{\\\"type\\\":0,\\\"period\\\":null,\\\"redNumber\\\":0,"
            "\\\"blueNumbers\\\":null}\",\"random\":\"" +
                Now() + "\"}");
  EXPECT_EQ(Header(sent, "sign"), Md5Hex(plain));
}

TEST_F(AccountChannel, LottoTicketAndClaimFillOnlyTheirMembers) {
  LettoNumber ticket{"", 7, {1, 2, 3, 4, 5}};
  net().FetchLetto(1, ticket, "ignored", [](bool, auto&, auto&) {});
  auto body = ParseRecord<LettoRequestModel>(Open(http->LastRequest().body));
  ASSERT_TRUE(body.Ok());
  EXPECT_EQ(body->uaStatus, "{\"type\":1,\"period\":null,\"redNumber\":7,\"blueNumbers\":[1,2,3,4,5]}");
  net().FetchLetto(2, ticket, "20240510", [](bool, auto&, auto&) {});
  body = ParseRecord<LettoRequestModel>(Open(http->LastRequest().body));
  ASSERT_TRUE(body.Ok());
  EXPECT_EQ(body->uaStatus, "{\"type\":2,\"period\":\"20240510\",\"redNumber\":0,\"blueNumbers\":null}");
}

TEST_F(AccountChannel, BalanceChangeCarriesNonceSecretArchiveAndTheVisitorsCurrency) {
  Get<AppConfig>().CURRENCY = "BRL";
  runtime().Install<ArchiveSource>(std::make_unique<test::FixedArchive>("{\"day\":3}"));
  struct Case {
    float amount;
    const char* type;
    const char* code;
    const char* wireAmount;
    const char* wireType;
    const char* eventName;
  };
  for (const Case& c :
       {Case{0.5f, "USD", "20101", "0.5", "BRL", "大转盘"},
        Case{-5, "LUCKY_SLOT", "20301", "-5", "LUCKY_SLOT", "老虎机"}, Case{0, "GOLD", "00000", "0", "GOLD", "存储"}}) {
    SCOPED_TRACE(c.code);
    net().FetchAssetsResult(c.amount, c.type, c.code, [](bool, auto&, auto&) {});
    const std::string plain = Open(http->LastRequest().body);
    auto body = ParseRecord<AssetRequestModel>(plain);
    ASSERT_TRUE(body.Ok());
    EXPECT_EQ(body->amount, c.wireAmount);
    EXPECT_EQ(body->assetType, c.wireType);
    EXPECT_EQ(body->transactionType, c.code);
    EXPECT_EQ(body->eventName, c.eventName);
    EXPECT_EQ(body->extensions, "{\"day\":3}");
    ASSERT_GT(body->rd.size(), Now().size());
    EXPECT_EQ(body->rd.substr(0, Now().size()), Now());
    EXPECT_LE(body->rd.size(), Now().size() + 6);
    EXPECT_EQ(body->secret, Md5Hex(std::string(test::TEST_ASSET_KEY) + body->rd + test::TEST_ASSET_KEY));
    EXPECT_EQ(body->random, Now());
    // random comes last in the body.
    EXPECT_EQ(plain.rfind("\"random\""), plain.find("\"random\""));
    EXPECT_GT(plain.find("\"random\""), plain.find("\"extensions\""));
    EXPECT_EQ(Header(http->LastRequest(), "sign"), Md5Hex(plain));
  }
}

TEST_F(AccountChannel, WithoutAnArchiveSourceABalanceChangeCarriesAnEmptyArchive) {
  net().FetchAssetsResult(5, "GOLD", "20101", [](bool, auto&, auto&) {});
  auto body = ParseRecord<AssetRequestModel>(Open(http->LastRequest().body));
  ASSERT_TRUE(body.Ok());
  EXPECT_EQ(body->extensions, "");
}

TEST_F(AccountChannel, LoginCompletesTheDescriptionAndKeepsItBeforeSending) {
  t.clock().SetLocalOffsetSeconds(8 * 3600);
  net().Login(R"({"country":"BR","gaid":"g-1","aid":"a-1","is_vpn":true,"timezone":"x","appkey":"y"})",
              [](bool, auto&, auto&) {});
  ASSERT_EQ(http->Requests().size(), 1u);
  auto body = ParseRecord<LoginRequestModel>(Open(http->LastRequest().body));
  ASSERT_TRUE(body.Ok());
  EXPECT_EQ(body->country, "BR");
  EXPECT_EQ(body->appkey, "app-key-1");
  EXPECT_EQ(body->timezone, "GMT+08:00");
  EXPECT_EQ(body->random, Now());
  EXPECT_TRUE(body->is_vpn);
  ASSERT_TRUE(Get<AppConfig>().baseRequestInfo);
  EXPECT_EQ(Get<AppConfig>().baseRequestInfo->gaid, "g-1");
  EXPECT_EQ(Get<AppConfig>().baseRequestInfo->appkey, "app-key-1");
}

// ---- replies ----

TEST_F(AccountChannel, CallbacksRunOnceFromTheFramesPollNotFromTheCall) {
  int calls = 0;
  net().FetchNow([&](bool, auto&, int64_t) { ++calls; });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(Seal(R"({"code":0,"data":"2023-11-14 22:13:20"})"))));
  EXPECT_EQ(calls, 0);
  t.Step();
  EXPECT_EQ(calls, 1);
  t.Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(AccountChannel, SuspendedAccountFailsWithTheRecordAndOpensTheAlertOncePerRun) {
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    net().Request<BaseResponse>(
        static_cast<const BaseRequestModel*>(nullptr), "/api/v1/x",
        [&](bool ok, auto reply) {
          ASSERT_TRUE(reply);
          seen.push_back(std::string(ok ? "ok" : "failed") + ":" + std::to_string(reply->code) + ":" + reply->msg);
          // The alert opens after the caller has had its answer.
          seen.push_back("alerts=" + std::to_string(alerts));
        },
        "POST", true);
    ReplySealed(R"({"code":9,"msg":"x"})");
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"failed:9:x", "alerts=0", "failed:9:x", "alerts=1", "failed:9:x", "alerts=1"}));
  EXPECT_EQ(alerts, 1);
  EXPECT_TRUE(Get<AccountEvents>().SuspendedReported());
}

TEST_F(AccountChannel, TheAlertDefaultsToOneLogLine) {
  alertSeen.Disconnect();
  for (int i = 0; i < 2; ++i) {
    net().FetchNow([](bool, auto&, int64_t) {});
    ReplySealed(R"({"code":9})");
  }
  int lines = 0;
  for (const auto& line : t.debugLines) lines += line.find("suspended") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(AccountChannel, ReplyWithoutDataIsASuccessOfTheChannel) {
  std::optional<bool> ok;
  bool hadData = true;
  net().Request<AccountResponse>(
      static_cast<const BaseRequestModel*>(nullptr), "/api/v1/x",
      [&](bool success, std::optional<AccountResponse> reply) {
        ok = success;
        hadData = reply && reply->data;
      },
      "POST", true);
  ReplySealed(R"({"code":0})");
  EXPECT_EQ(ok, true);
  EXPECT_FALSE(hadData);
}

TEST_F(AccountChannel, TimingEventsFollowTheElapsedMilliseconds) {
  struct Case {
    int ms;
    const char* event;
  };
  for (const Case c : {Case{0, "Trans_time_200"},
                       {199, "Trans_time_200"},
                       {200, "Trans_time_500"},
                       {499, "Trans_time_500"},
                       {500, "Trans_time_1000"},
                       {999, "Trans_time_1000"},
                       {1000, "Trans_time_1000+"},
                       {4000, "Trans_time_1000+"}}) {
    events.clear();
    net().FetchNow([](bool, auto&, int64_t) {});
    ASSERT_TRUE(http->ReplyLast(FakeHttpClient::Ok(Seal(R"({"code":0,"data":"2023-11-14 22:13:20"})"))));
    t.Step(c.ms / 1000.0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{c.event}) << c.ms;
  }
}

TEST_F(AccountChannel, NoTimingEventForTransportFailuresOrTheFormPost) {
  net().FetchNow([](bool, auto&, int64_t) {});
  ReplyWith(FakeHttpClient::TransportError());
  net().FetchNow([](bool, auto&, int64_t) {});
  ReplyWith(FakeHttpClient::Status(502));
  net().FetchWithdrawResult(8, "Paypal", "a@b.c", 5, [](bool, auto&, auto&) {});
  ReplyPlain(R"({"code":0,"data":{"amount":5}})");
  EXPECT_TRUE(events.empty());
}

// Every operation's callback, for a good reply, a server failure and a transport failure.
TEST_F(AccountChannel, OperationsReportSuccessAndFailureAsTheirCallersExpect) {
  struct Case {
    const char* name;
    std::function<void(NetworkManager&, std::vector<std::string>&)> start;
    std::string good;  // reply JSON
    std::string onGood;
    std::string bad;
    std::string onBad;
    std::string onTransport;
    bool plainReply = false;
  };
  auto text = [](bool ok, const std::string& msg, const std::string& rest) {
    return std::string(ok ? "true" : "false") + "|" + msg + "|" + rest;
  };
  const std::vector<Case> cases = {
      {"Login",
       [&](NetworkManager& n, auto& out) {
         n.Login(R"({"gaid":"g"})", [&, text](bool ok, const std::string& msg, const std::optional<UserInfo>& info) {
           out.push_back(text(ok, msg, info ? info->uid : "none"));
         });
       },
       R"({"code":0,"data":{"token":"T","userInfo":{"uid":"u7","currency":"BRL"}}})", "true||u7",
       R"({"code":2,"msg":"refused"})", "false|2|none", "false||none"},
      {"FetchAccount",
       [&](NetworkManager& n, auto& out) {
         n.FetchAccount(-1, [&, text](bool ok, const std::string& msg, const auto& list) {
           out.push_back(text(ok, msg, list ? std::to_string(list->size()) : "none"));
         });
       },
       R"({"code":0,"data":{"list":[{"assetType":0,"amount":5},{"assetType":8,"amount":1.5}]}})", "true||2",
       R"({"code":1001,"msg":"m"})", "false|1001|none", "false||none"},
      {"FetchAssetsResult",
       [&](NetworkManager& n, auto& out) {
         n.FetchAssetsResult(100, "GOLD", "20101", [&, text](bool ok, const std::string& msg, const auto& data) {
           out.push_back(text(ok, msg, data ? GeneralText(data->amount) : "none"));
         });
       },
       R"({"code":0,"data":{"assetType":0,"amount":1100}})", "true||1100", R"({"code":2001,"msg":"low"})",
       "false|2001low|none", "false||none"},
      {"FetchWithdrawList",
       [&](NetworkManager& n, auto& out) {
         n.FetchWithdrawList(8, [&, text](bool ok, const std::string& msg, float total, const auto& list) {
           out.push_back(text(ok, msg, GeneralText(total) + "," + (list ? std::to_string(list->size()) : "none")));
         });
       },
       R"({"code":0,"data":[{"amount":5,"paymentType":"Paypal"}]})", "true||0,1", R"({"code":3})", "false|3|0,none",
       "false||0,none"},
      {"FetchWithdrawHistory",
       [&](NetworkManager& n, auto& out) {
         n.FetchWithdrawHistory(8, [&, text](bool ok, const std::string& msg, float total, const auto& list) {
           out.push_back(text(ok, msg, GeneralText(total) + "," + (list ? std::to_string(list->size()) : "none")));
         });
       },
       R"({"code":0,"data":{"withdrawTotal":12.5,"list":[{"billStatus":3},{"billStatus":2}]}})", "true||12.5,2",
       R"({"code":4,"msg":"m"})", "false|4|0,none", "false||0,none"},
      {"FetchWithdrawResult",
       [&](NetworkManager& n, auto& out) {
         n.FetchWithdrawResult(8, "Paypal", "a@b.c", 5, [&, text](bool ok, const std::string& msg, const auto& data) {
           out.push_back(text(ok, msg, data ? data->paymentTypeCode : "none"));
         });
       },
       R"({"code":0,"data":{"amount":5,"paymentTypeCode":"Paypal"}})", "true||Paypal", R"({"code":20008,"msg":"m"})",
       "false|20008|none", "false||none", true},
      {"FetchNow",
       [&](NetworkManager& n, auto& out) {
         n.FetchNow([&, text](bool ok, const std::string& msg, int64_t seconds) {
           out.push_back(text(ok, msg, std::to_string(seconds)));
         });
       },
       R"({"code":0,"data":"2023-11-14 22:13:20"})", "true||1700000000", R"({"code":5,"msg":"m"})", "false||0",
       "false||0"},
      {"FetchLetto",
       [&](NetworkManager& n, auto& out) {
         n.FetchLetto(0, std::nullopt, "", [&, text](bool ok, const std::string& msg, const auto& data) {
           out.push_back(text(ok, msg, data ? std::to_string(data->activityId) : "none"));
         });
       },
       R"({"code":0,"data":{"activityId":60,"uaStatus":"{\"countdown\":30}"}})", "true||60",
       R"({"code":30200,"msg":"drawing"})", "false|30200|none", "false||none"},
      {"FetchLettoHistory",
       [&](NetworkManager& n, auto& out) {
         n.FetchLettoHistory(10, 1, [&, text](bool ok, const std::string& msg, const auto& list) {
           out.push_back(text(ok, msg, list ? std::to_string(list->size()) : "none"));
         });
       },
       R"({"code":0,"data":{"list":[{"period":"p1"}]}})", "true||1", R"({"code":6,"msg":"busy"})", "false|busy|none",
       "false||none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> out;
    auto reply = [&](const std::string& json) { c.plainReply ? ReplyPlain(json) : ReplySealed(json); };
    c.start(net(), out);
    reply(c.good);
    c.start(net(), out);
    reply(c.bad);
    c.start(net(), out);
    ReplyWith(FakeHttpClient::TransportError());
    EXPECT_EQ(out, (std::vector<std::string>{c.onGood, c.onBad, c.onTransport}));
  }
  EXPECT_TRUE(t.errors.empty());
}

TEST_F(AccountChannel, SuccessfulLoginSetsTokenCurrencyAndOfferWallId) {
  std::string offerWall;
  Connection sessionSeen =
      Get<AccountEvents>().onSessionStarted.Connect([&](const std::string& id) { offerWall = id; });
  net().Login(R"({"gaid":"g"})", [](bool, auto&, auto&) {});
  ReplySealed(R"({"code":0,"data":{"token":"T-9","userInfo":{"uid":"u","currency":"EUR"}}})");
  EXPECT_EQ(net().token_new, "T-9");
  EXPECT_EQ(offerWall, "T-9");
  EXPECT_EQ(Get<AppConfig>().CURRENCY, "EUR");
  net().FetchAccount(-1, [](bool, auto&, auto&) {});
  EXPECT_EQ(Header(http->LastRequest(), "Authorization"), "T-9");
}

TEST_F(AccountChannel, LoginWithoutADescriptionFailsInALaterFrameWithoutSending) {
  int calls = 0;
  bool success = true;
  net().Login("", [&](bool ok, auto&, auto&) {
    ++calls;
    success = ok;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(http->Requests().empty());
  t.Step();
  t.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(success);
  EXPECT_EQ(t.errors.size(), 1u);
}

TEST_F(AccountChannel, FetchAccountWithoutCallbackSendsNothing) {
  net().FetchAccount(-1, nullptr);
  EXPECT_TRUE(http->Requests().empty());
}

TEST_F(AccountChannel, FetchNowMovesTheServerClockButNotTheServerDayStart) {
  // The device's local wall clock reads 2023-11-14 22:13:20.
  AppConfig& app = Get<AppConfig>();
  app.DATA_SECONDS = 42;
  app.REGISTER_DAY = 3;
  struct Case {
    const char* now;
    int32_t offset;
  };
  for (const Case c : {Case{"2023-11-14 22:14:05", 45},
                       {"2023-11-14 22:13:49", 0},
                       {"2023-11-14 22:12:40", -40},
                       {"2023-11-15 00:00:10", 6410}}) {
    SCOPED_TRACE(c.now);
    int64_t seconds = -1;
    net().FetchNow([&](bool ok, auto&, int64_t s) {
      EXPECT_TRUE(ok);
      seconds = s;
    });
    ReplySealed(std::string(R"({"code":0,"data":")") + c.now + "\"}");
    const auto expected = DateTime::Parse(c.now);
    ASSERT_TRUE(expected);
    EXPECT_EQ(seconds, expected->Seconds());
    EXPECT_EQ(app.TIME_OFFSET, c.offset);
    EXPECT_EQ(app.DATE_TIME, expected->Date());
  }
  EXPECT_EQ(app.DATA_SECONDS, 42);
  EXPECT_EQ(app.REGISTER_DAY, 3);
}

TEST_F(AccountChannel, LottoRepliesFillRewardsAndProgressFromTheirTexts) {
  std::optional<LettoResponse> got;
  auto start = [&] {
    got.reset();
    net().FetchLetto(2, std::nullopt, "p9", [&](bool ok, auto&, const std::optional<LettoResponse>& data) {
      EXPECT_TRUE(ok);
      got = data;
    });
  };
  start();
  ReplySealed(R"({"code":0,"data":{"curStatus":"","uaStatus":"{\"countdown\":\"90\",\"drawStatus\":1,)"
              R"(\"current\":{\"period\":\"p10\",\"list\":[{\"redNumber\":3,\"blueNumbers\":[1,2,3,4,5]}]},)"
              R"(\"levels\":[{\"amount\":5},{\"amount\":500}]}"}})");
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->rewards);
  ASSERT_TRUE(got->progress);
  EXPECT_EQ(got->progress->countdown, 90);
  EXPECT_EQ(got->progress->drawStatus, 1);
  ASSERT_TRUE(got->progress->current);
  EXPECT_EQ(got->progress->current->list.at(0).blueNumbers, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(got->progress->history);
  EXPECT_EQ(got->progress->levels.size(), 2u);

  start();
  ReplySealed(R"({"code":0,"data":{"curStatus":"[{\"assetType\":8,\"amount\":0.5}]","uaStatus":"{}"}})");
  ASSERT_TRUE(got && got->rewards);
  ASSERT_EQ(got->rewards->size(), 1u);
  EXPECT_FLOAT_EQ(got->rewards->front().amount, 0.5f);
}

TEST_F(AccountChannel, LottoReplyWithABrokenProgressTextFails) {
  int calls = 0;
  net().FetchLetto(0, std::nullopt, "", [&](bool ok, auto&, const auto& data) {
    ++calls;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(data);
  });
  ReplySealed(R"({"code":0,"data":{"uaStatus":"{not json"}})");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t.errors.size(), 1u);
}

TEST_F(AccountChannel, AnExceptionInACallbackIsLoggedAndLaterCompletionsStillRun) {
  bool second = false;
  net().FetchNow([](bool, auto&, int64_t) { throw std::runtime_error("boom"); });
  http->ReplyLast(FakeHttpClient::Ok(Seal(R"({"code":5})")));
  net().FetchNow([&](bool, auto&, int64_t) { second = true; });
  http->ReplyLast(FakeHttpClient::Ok(Seal(R"({"code":5})")));
  t.Step();
  EXPECT_TRUE(second);
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_NE(t.errors[0].find("boom"), std::string::npos);
}

// ---- the mended faults ----

TEST_F(AccountChannel, WithdrawalFormPercentEncodesEveryValue) {
  net().token_new = "tok";
  net().FetchWithdrawResult(8, "Pay pal", "x&paymentAmount=999@y.com", 5.5f, [](bool, auto&, auto&) {});
  const HttpRequest& sent = http->LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url, std::string(ACCOUNT_URL) + "/api/v1/withdrawals");
  EXPECT_EQ(sent.body,
            "assetType=8&paymentTypeCode=Pay+pal&paymentAccount=x%26paymentAmount%3D999%40y.com&"
            "paymentAmount=5.5&random=" +
                Now() + "&");
  const HttpHeaders expected = {{"Content-Type", "application/x-www-form-urlencoded"},
                                {"Authorization", "tok"},
                                {"productversionname", "1.4.0"},
                                {"productversioncode", "3"},
                                {"channel", "unknown"}};
  EXPECT_EQ(sent.headers, expected);
}

TEST_F(AccountChannel, AccountTimeOutIsASettingAndEndsAsATransportFailure) {
  net().FetchNow([](bool, auto&, int64_t) {});
  EXPECT_EQ(http->LastRequest().timeoutMs, 30000);
  net().FetchWithdrawResult(8, "Paypal", "a@b.c", 5, [](bool, auto&, auto&) {});
  EXPECT_EQ(http->LastRequest().timeoutMs, 30000);

  test::TestRuntime other;
  auto& fake = other.runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>());
  Configure(other.runtime().Get<Configuration>());
  other.runtime().Get<Configuration>().Set("account_timeout_ms", std::string("2500"));
  Connection otherPoll = other.runtime().OnFrame(FrameStage::Http, [&] { fake.Poll(); });
  std::vector<std::string> out;
  other.runtime().Get<NetworkManager>().FetchAccount(-1, [&](bool ok, const std::string& msg, const auto& list) {
    out.push_back(std::string(ok ? "ok" : "failed") + "|" + msg + "|" + (list ? "list" : "none"));
  });
  ASSERT_EQ(fake.Requests().size(), 1u);
  EXPECT_EQ(fake.LastRequest().timeoutMs, 2500);
  fake.ReplyLast(FakeHttpClient::TimedOut());
  other.Step();
  EXPECT_EQ(out, std::vector<std::string>{"failed||none"});
  EXPECT_TRUE(other.errors.empty());
}

TEST_F(AccountChannel, BadRepliesFailWithoutRecordAndOneErrorLine) {
  const std::string wrongKey = *EncryptionHelper::AESEncrypt(R"({"code":0})", "ffffffffffffffff", test::TEST_IV);
  struct Case {
    const char* name;
    std::string body;
  };
  for (const Case& c : {Case{"not Base64", "<html>502</html>"}, Case{"truncated ciphertext", Seal("{}").substr(0, 12)},
                        Case{"wrong key", wrongKey}, Case{"not JSON", Seal("code=0")},
                        Case{"JSON of another shape", Seal(R"({"code":0,"data":{"list":{"a":1}}})")},
                        Case{"not an object", Seal("[1,2]")}}) {
    SCOPED_TRACE(c.name);
    t.errors.clear();
    std::vector<std::string> out;
    net().FetchAccount(-1, [&](bool ok, const std::string& msg, const auto& list) {
      out.push_back(std::string(ok ? "ok" : "failed") + "|" + msg + "|" + (list ? "list" : "none"));
    });
    ReplyWith(FakeHttpClient::Ok(c.body));
    t.Step();
    // A wrong key may still pass the padding check and then fails as JSON: one line either way.
    EXPECT_EQ(out, std::vector<std::string>{"failed||none"});
    EXPECT_EQ(t.errors.size(), 1u);
    for (const auto& line : t.errors) EXPECT_EQ(line.find(c.body), std::string::npos) << "reply body in the log";
  }
}

TEST_F(AccountChannel, AKeyOfTheWrongLengthFailsInALaterFrameWithoutSending) {
  test::TestRuntime other;
  auto& fake = other.runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>());
  Configure(other.runtime().Get<Configuration>());
  other.runtime().Get<Configuration>().Set("aes_key", std::string("short"));
  std::vector<std::string> out;
  other.runtime().Get<NetworkManager>().FetchLetto(
      0, std::nullopt, "", [&](bool ok, const std::string& msg, const auto& data) {
        out.push_back(std::string(ok ? "ok" : "failed") + "|" + msg + "|" + (data ? "data" : "none"));
      });
  EXPECT_TRUE(out.empty());
  other.Step();
  EXPECT_EQ(out, std::vector<std::string>{"failed||none"});
  EXPECT_TRUE(fake.Requests().empty());
  ASSERT_EQ(other.errors.size(), 1u);
  EXPECT_EQ(other.errors[0].find("short"), std::string::npos);
}

TEST_F(AccountChannel, ASuccessWithoutDataFailsTheOperationWithItsCode) {
  std::vector<std::string> out;
  net().FetchAccount(-1, [&](bool ok, const std::string& msg, const auto& list) {
    out.push_back(std::string(ok ? "ok" : "failed") + "|" + msg + "|" + (list ? "list" : "none"));
  });
  ReplySealed(R"({"code":0})");
  EXPECT_EQ(out, std::vector<std::string>{"failed|0|none"});
  EXPECT_EQ(t.errors.size(), 1u);
}

TEST_F(AccountChannel, SecretsStayOutOfTheLog) {
  net().token_new = "secret-token";
  net().Login(R"({"gaid":"g"})", [](bool, auto&, auto&) {});
  ReplySealed("garbage");
  net().FetchWithdrawResult(8, "Paypal", "me@mail.test", 5, [](bool, auto&, auto&) {});
  ReplyWith(FakeHttpClient::TransportError("Couldn't connect"));
  std::vector<std::string> all = t.errors;
  all.insert(all.end(), t.debugLines.begin(), t.debugLines.end());
  ASSERT_FALSE(all.empty());
  for (const auto& line : all) {
    for (const char* secret : {test::TEST_KEY, test::TEST_IV, "secret-token", "me@mail.test", "app-key-1"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace glorvin
