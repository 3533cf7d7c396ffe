#pragma once
// Faults for tests, per request path: a delay, an HTTP status, a garbage body, a reply sealed
// under the wrong key, or an envelope with a chosen code. Anything but a delay replaces the
// reply and leaves the request unprocessed; a delay alone only holds the request back. Shared by
// the handler threads, the embedding test and the /admin/faults endpoint.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "wire/Record.h"

namespace glorvin::server {

struct Fault {
  std::string path;  // "/api/v1/game/start"; a "?..." suffix is ignored
  int32_t delayMs = 0;
  int32_t status = 0;                          // non-zero: an HTTP status with a short plain body
  bool garbage = false;                        // a body that is neither Base64 nor JSON
  bool wrongKey = false;                       // an error envelope sealed under another key
  std::optional<int32_t> code = std::nullopt;  // an envelope with this code, message "injected fault"
  int32_t times = -1;                          // requests it applies to; -1: until cleared
  GLORVIN_RECORD(Fault, GV_FIELD(path), GV_FIELD(delayMs), GV_FIELD(status), GV_FIELD(garbage), GV_FIELD(wrongKey),
                 GV_FIELD(code), GV_FIELD(times))

  bool ReplacesReply() const { return status != 0 || garbage || wrongKey || code.has_value(); }
};

class FaultInjector {
 public:
  // A fault with no effect, or a bad status or count, is refused.
  Result<void> Set(Fault fault);
  void Clear(std::string_view path);
  void ClearAll();
  std::vector<Fault> List() const;

  // The fault for one request to `path`, counted against its `times`.
  std::optional<Fault> Take(std::string_view path);

  static std::string PathKey(std::string_view path);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Fault, std::less<>> faults_;
};

}  // namespace glorvin::server
