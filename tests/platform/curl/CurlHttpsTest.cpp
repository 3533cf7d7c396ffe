#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/curl/CurlHttpClient.h"
#include "platform/curl/LocalHttpServer.h"
#include "platform/curl/PollUntil.h"
#include "platform/curl/TestCertificates.h"

namespace glorvin {
namespace {

// Each case gets a fresh CA, so no trust can carry over from one to the next.
TEST(CurlHttps, ServerIsTrustedOnlyThroughTheGivenCaAndForItsOwnNames) {
  struct Case {
    const char* name;
    const char* certifiedNames;
    bool trustTestCa;
    const char* host;
    bool ok;
  };
  const Case cases[] = {
      {"test CA, address in the certificate", "IP:127.0.0.1,DNS:localhost", true, "127.0.0.1", true},
      {"test CA, host name in the certificate", "IP:127.0.0.1,DNS:localhost", true, "localhost", true},
      {"system CAs only", "IP:127.0.0.1,DNS:localhost", false, "127.0.0.1", false},
      {"test CA, certificate for another name", "DNS:other.example", true, "127.0.0.1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestCertificates certificates(c.certifiedNames);
    ASSERT_EQ(certificates.error(), "");
    test::LocalHttpServer server(
        std::make_unique<httplib::SSLServer>(certificates.certPath().c_str(), certificates.keyPath().c_str()), "https");
    std::atomic<int> served = 0;
    server.server().Post("/secure", [&](const httplib::Request& req, httplib::Response& res) {
      ++served;
      res.set_content("got " + req.body, "text/plain");
    });
    ASSERT_TRUE(server.Start());

    CurlHttpClient::Options options;
    if (c.trustTestCa) options.caInfoPath = certificates.caPath();
    CurlHttpClient client(options);
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/secure", c.host);
    request.body = "sésame";
    std::optional<HttpResponse> answer;
    client.Send(request, [&](HttpResponse response) { answer = std::move(response); });
    ASSERT_TRUE(test::PollUntil(client, [&] { return answer.has_value(); }));

    EXPECT_EQ(answer->ok, c.ok) << answer->error;
    EXPECT_FALSE(answer->timedOut);
    if (c.ok) {
      EXPECT_EQ(answer->status, 200);
      EXPECT_EQ(answer->body, "got sésame");
      EXPECT_EQ(served, 1);
    } else {
      EXPECT_EQ(answer->status, 0);
      EXPECT_NE(answer->error.find("SSL"), std::string::npos) << answer->error;
      EXPECT_EQ(served, 0) << "the request reached a server that was not verified";
    }
  }
}

}  // namespace
}  // namespace glorvin
