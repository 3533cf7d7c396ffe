#pragma once
// The strategy gateway: HTTP basic authorization with the A/B key and secret, plain JSON, and the
// document's items for the business codes named in the request's `data` text.

#include <string_view>

#include "server/context/ServerContext.h"
#include "server/protocol/Outcome.h"

namespace glorvin::server {

class StrategyApi {
 public:
  explicit StrategyApi(const ServerContext& context) : context_(context) {}

  // POST /gateway/open/api/v1/ab/met. A wrong authorization is GATEWAY_UNAUTHORIZED, which the
  // HTTP layer answers with status 401.
  Outcome Gateway(std::string_view authorization, std::string_view json) const;

 private:
  const ServerContext& context_;
};

}  // namespace glorvin::server
