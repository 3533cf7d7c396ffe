#pragma once
// Game-server reply records: a round's data, its awards and balances, the advertising
// instructions, and each game's own member of `extensions` (named after its game code; only the
// played game's member is filled).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/AssetType.h"
#include "wire/BaseResponse.h"
#include "wire/Record.h"

namespace glorvin {

struct GameServerAdData {
  bool video = false;
  bool interstitial = false;
  bool natives = false;
  GLORVIN_RECORD(GameServerAdData, GV_FIELD(video), GV_FIELD(interstitial), GV_FIELD(natives))
};

// `cache`: kinds to preload now; `actual`: kinds to show now; `expect`: kinds expected next.
struct GameServerAds {
  GameServerAdData cache;
  GameServerAdData expect;
  GameServerAdData actual;
  GLORVIN_RECORD(GameServerAds, GV_FIELD(cache), GV_FIELD(expect), GV_FIELD(actual))
};

// An award or a balance.
struct GameServerAward {
  int32_t awardType = 0;  // an AssetType number
  std::string currency;
  float amount = 0;
  int32_t day = 0;  // sign-in calendar day
  std::string id;
  bool hit = false;  // the big prize of a scratch card
  GLORVIN_RECORD(GameServerAward, GV_FIELD(awardType), GV_FIELD(currency), GV_FIELD(amount), GV_FIELD(day),
                 GV_FIELD(id), GV_FIELD(hit))

  AssetType GetAssetsType() const { return AssetTypeOf(awardType); }
};

struct GameServerRegister {
  GameServerAward award;
  bool taked = false;  // the registration reward has been taken
  GLORVIN_RECORD(GameServerRegister, GV_FIELD(award), GV_FIELD(taked))
};

struct GameServerSingin {
  std::vector<GameServerAward> awards;  // one per calendar day
  int32_t currentDay = 0;               // 1-based
  bool signToday = false;
  GLORVIN_RECORD(GameServerSingin, GV_FIELD(awards), GV_FIELD(currentDay), GV_FIELD(signToday))
};

struct GameServerLuckyScratch {
  GameServerAward award;     // the big prize, `hit` when won
  GameServerAward awardExt;  // the small prize
  GLORVIN_RECORD(GameServerLuckyScratch, GV_FIELD(award), GV_FIELD(awardExt))

  float GetAllAmount() const { return award.hit ? award.amount : awardExt.amount; }
  AssetType GetBigAwardType() const { return AssetTypeOf(award.currency); }
  AssetType GetSmallAwardType() const { return AssetTypeOf(awardExt.currency); }
  AssetType GetAwardType() const { return award.hit ? GetBigAwardType() : GetSmallAwardType(); }
};

struct GameServerTurntable {
  std::vector<GameServerAward> awards;
  GLORVIN_RECORD(GameServerTurntable, GV_FIELD(awards))
};

struct GameServerLuckySlotTicket {
  std::string type;
  int32_t cost = 0;
  int32_t countdown = 0;
  GLORVIN_RECORD(GameServerLuckySlotTicket, GV_FIELD(type), GV_FIELD(cost), GV_FIELD(countdown))
};

struct GameServerLuckySlot {
  std::vector<GameServerAward> awards;
  std::vector<GameServerLuckySlotTicket> tickets;
  GLORVIN_RECORD(GameServerLuckySlot, GV_FIELD(awards), GV_FIELD(tickets))
};

struct GameServerWall {
  int32_t id = 0;
  std::string appName;
  std::string icon;
  std::string description;
  std::string url;
  int32_t type = 0;
  GameServerAward award;
  GLORVIN_RECORD(GameServerWall, GV_FIELD(id), GV_FIELD(appName), GV_FIELD(icon), GV_FIELD(description), GV_FIELD(url),
                 GV_FIELD(type), GV_FIELD(award))
};

struct GameServerAppwall {
  std::vector<GameServerWall> walls;
  GLORVIN_RECORD(GameServerAppwall, GV_FIELD(walls))
};

struct GameServerExtends {
  std::optional<GameServerRegister> GameRegister;
  std::optional<GameServerSingin> GameSignin;
  std::optional<GameServerLuckyScratch> GameLuckyScratch;
  std::optional<std::string> GameOpenbox;  // box data, passed through
  std::optional<GameServerTurntable> GameTurnTable;
  std::optional<GameServerLuckySlot> GameLuckySlot;
  std::optional<GameServerAppwall> GameAppwall;
  GLORVIN_RECORD(GameServerExtends, GV_FIELD(GameRegister), GV_FIELD(GameSignin), GV_FIELD(GameLuckyScratch),
                 GV_FIELD(GameOpenbox), GV_FIELD(GameTurnTable), GV_FIELD(GameLuckySlot), GV_FIELD(GameAppwall))
};

struct GameServerData {
  std::string versionId;  // the game's strategy version on the server
  std::optional<GameServerAds> ads;
  int32_t totalLevel = 0;    // rounds today (scratch: cards in the day's deck)
  int32_t currentLevel = 0;  // the current round
  int32_t countdown = 0;     // seconds until the next round
  bool doubled = false;      // the reward can be doubled with a video
  std::optional<GameServerExtends> extensions;
  std::vector<GameServerAward> awards;
  std::vector<GameServerAward> balances;
  GLORVIN_RECORD(GameServerData, GV_FIELD(versionId), GV_FIELD(ads), GV_FIELD(totalLevel), GV_FIELD(currentLevel),
                 GV_FIELD(countdown), GV_FIELD(doubled), GV_FIELD(extensions), GV_FIELD(awards), GV_FIELD(balances))
};

using GameServerResponse = DataResponse<GameServerData>;

}  // namespace glorvin
