#pragma once
// The server mirror of the day's counters, sent as JSON text in the `extensions` field of every
// balance change. The four game records are always present: a reply that leaves one out (or
// sends null) keeps a fresh record rather than a hole.

#include <cstdint>
#include <optional>
#include <string>

#include "wire/Record.h"

namespace glorvin {

struct GameArchive {
  std::optional<std::string> name;  // never set: written as null
  int32_t index = 0;                // the day's count
  GLORVIN_RECORD(GameArchive, GV_FIELD(name), GV_FIELD(index))
};

struct RemoteArchive {
  static constexpr int32_t FORMAT_VERSION = 3;

  int32_t version = FORMAT_VERSION;
  std::optional<std::string> date;  // the day text of the day the counters belong to
  int32_t times_withdraw = 0;       // coin redemptions so far; not reset daily
  int32_t times_withdraw_cash = 0;  // cash withdrawals so far; not reset daily
  GameArchive slotArchive;
  GameArchive scratchArchive;
  GameArchive boxArchive;
  GameArchive turntableArchive;
  GLORVIN_RECORD(RemoteArchive, GV_FIELD(version), GV_FIELD(date), GV_FIELD(times_withdraw),
                 GV_FIELD(times_withdraw_cash), GV_FIELD(slotArchive), GV_FIELD(scratchArchive), GV_FIELD(boxArchive),
                 GV_FIELD(turntableArchive))
};

}  // namespace glorvin
