#include "server/api/StrategyApi.h"

#include "server/protocol/RequestShapes.h"
#include "wire/Crypto.h"
#include "wire/StrategyGateway.h"

namespace glorvin::server {
namespace {

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::vector<std::string> SplitCodes(std::string_view text) {
  std::vector<std::string> codes;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    std::string_view code = text.substr(0, comma);
    while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    if (!code.empty()) codes.emplace_back(code);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return codes;
}

}  // namespace

Outcome StrategyApi::Gateway(std::string_view authorization, std::string_view json) const {
  const ServerKeys& keys = context_.options.keys;
  const std::string expected = "Basic " + Base64Encode(keys.abTestKey + ":" + keys.abTestSecret);
  if (!SameText(authorization, expected)) {
    return Outcome::Fail(reply_code::GATEWAY_UNAUTHORIZED, "unauthorized");
  }
  Result<StrategyBody> body = ParseRecord<StrategyBody>(json, REQUEST_JSON_LIMITS);
  if (!body) return Outcome::Fail(reply_code::BAD_REQUEST, "strategy request: " + body.ErrorText());
  if (!SameText(body->app_key, keys.abTestKey))
    return Outcome::Fail(reply_code::GATEWAY_UNKNOWN_APP, "unknown app_key");
  Result<StrategyDataBody> data = ParseRecord<StrategyDataBody>(body->data, REQUEST_JSON_LIMITS);
  if (!data) return Outcome::Fail(reply_code::BAD_REQUEST, "strategy request data: " + data.ErrorText());

  StrategyListData list;
  list.items = context_.strategy.Select(SplitCodes(data->business_codes));
  BaseDataStrategy reply;
  reply.data = ToJsonText(list);
  reply.handle_type = body->handle_type;
  return Outcome::Ok(reply);
}

}  // namespace glorvin::server
