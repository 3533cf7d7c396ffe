#pragma once
// A visitor as the server stores it; found again by its device ids at login and by its session
// token afterwards.

#include <cstdint>
#include <optional>
#include <string>

namespace glorvin::server {

struct Visitor {
  int64_t id = 0;
  std::string uid;  // shown to the player and named in operator commands
  std::string gaid;
  std::string aid;
  std::string country;
  std::string timezone;
  std::string currency;
  std::string extensions;  // the client's progress archive, as last sent
  int64_t createdMs = 0;
  bool suspended = false;
  std::optional<int64_t> registrationTakenMs;
};

}  // namespace glorvin::server
