#pragma once
// Game-server request records. Every request carries the device and app description; nulls are
// written, so `extensions` and `stat` go out as null unless set.

#include <cstdint>
#include <optional>
#include <string>

#include "wire/BaseRequestModel.h"
#include "wire/Record.h"

namespace glorvin {

struct GameServerBiz {
  std::string productversionname;
  std::string productversioncode;
  std::string channel;
  std::string country_code_client;
  std::string white_list;  // the advertising id
  bool is_root = false;
  bool is_agency = false;
  bool is_debug = false;
  bool is_vpn = false;
  GLORVIN_RECORD(GameServerBiz, GV_FIELD(productversionname), GV_FIELD(productversioncode), GV_FIELD(channel),
                 GV_FIELD(country_code_client), GV_FIELD(white_list), GV_FIELD(is_root), GV_FIELD(is_agency),
                 GV_FIELD(is_debug), GV_FIELD(is_vpn))
};

struct GameServerRequestExtends {
  std::string ticket;
  std::string appName;
  GLORVIN_RECORD(GameServerRequestExtends, GV_FIELD(ticket), GV_FIELD(appName))
};

struct GameServerAdStat {
  int32_t video = 0;         // 1 for a reward video
  int32_t interstitial = 0;  // 1 for an interstitial
  int32_t statType = 0;      // the action; always 1 here
  GLORVIN_RECORD(GameServerAdStat, GV_FIELD(video), GV_FIELD(interstitial), GV_FIELD(statType))
};

struct GameServerRequest : BaseRequestModel {
  std::string gameCode;
  int32_t cachedInterstitial = 0;
  int32_t cachedVideo = 0;
  int32_t cachedNative = 0;
  GameServerBiz bizAction;
  std::optional<GameServerRequestExtends> extensions;
  std::optional<GameServerAdStat> stat;  // advertising statistics only
  GLORVIN_RECORD_DERIVED(GameServerRequest, BaseRequestModel, GV_FIELD(gameCode), GV_FIELD(cachedInterstitial),
                         GV_FIELD(cachedVideo), GV_FIELD(cachedNative), GV_FIELD(bizAction), GV_FIELD(extensions),
                         GV_FIELD(stat))
};

}  // namespace glorvin
