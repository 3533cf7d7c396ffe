#pragma once
// The lotto (activity 60). Periods of the plan's length follow each other with a short draw
// between them; during a draw the state still answers (drawStatus 1, countdown to the draw's
// end) while tickets and claims are refused with 30200. A period is named after the UTC time of
// its end ("20240304-100310"). A visitor's finished period with tickets stays in `history` until
// it is claimed, which pays each ticket by its matches, once.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/context/ServerContext.h"
#include "server/context/Visitor.h"
#include "server/protocol/Outcome.h"

namespace glorvin::server {

class LottoApi {
 public:
  explicit LottoApi(ServerContext& context) : context_(context) {}

  // POST /api/v1/ua/tracking/: a LettoRequestModel whose uaStatus holds the LettoRequest.
  Outcome Tracking(const Visitor& visitor, const Json& request);
  // GET /api/v1/luckylotto: "pageSize=..&pageNum=..&random=..&", past draws newest first.
  Outcome History(const Visitor& visitor, const Json& request);

 private:
  struct Period {
    std::string name;
    int64_t startMs = 0;
    int64_t endMs = 0;
    int64_t drawEndMs = 0;
  };

  Period PeriodAt(int64_t index) const;
  int64_t IndexAt(int64_t utcMs) const;
  void EnsurePeriod(const Period& period);
  // Creates the periods that ended since the last request and draws every finished one.
  void Draw(int64_t now);
  Outcome Reply(const Visitor& visitor, int64_t now, std::string curStatus);
  Outcome Ticket(const Visitor& visitor, int64_t now, const std::optional<std::vector<int32_t>>& blue, int32_t red);
  Outcome Claim(const Visitor& visitor, int64_t now, const std::string& period);

  ServerContext& context_;
};

}  // namespace glorvin::server
