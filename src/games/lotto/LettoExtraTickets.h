#pragma once
// Which periods' extra ticket the player has unlocked by video: "<period>LOTTO_MORE" = 1 in the
// stored settings. Every key written is also listed under "LOTTO_MORE_PERIODS" (periods joined
// with ','), so that the keys of periods that are over can be dropped instead of piling up.

#include <string>
#include <string_view>
#include <vector>

namespace glorvin {

class Settings;

class LettoExtraTickets {
 public:
  static constexpr const char* KEY = "LOTTO_MORE";
  static constexpr const char* PERIODS_KEY = "LOTTO_MORE_PERIODS";

  explicit LettoExtraTickets(Settings& settings) : settings_(settings) {}

  static std::string KeyOf(std::string_view period) { return std::string(period) + KEY; }

  bool Unlocked(std::string_view period);
  void Unlock(std::string_view period);
  // Drops the key of every listed period but `openPeriod` (the periods move only forward).
  void ForgetAllBut(std::string_view openPeriod);

 private:
  std::vector<std::string> Listed();
  void List(const std::vector<std::string>& periods);

  Settings& settings_;
};

}  // namespace glorvin
