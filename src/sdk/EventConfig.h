#pragma once
// The analytics event table: every event name the game records, with its number, and for the
// events of one game the index of that game's strategy. `versionList` holds the version id of the
// strategy in force per game; it is the server layer's list (net/StrategyVersions.h), which the
// strategy gateway and the game-server replies write.

#include <array>
#include <string>
#include <unordered_map>

namespace glorvin {

class Log;
class StrategyVersions;
class Runtime;

class EventConfig {
 public:
  explicit EventConfig(Runtime& runtime);
  static EventConfig& Instance();

  // Fills eventDict from the fixed table; the constructor does it already.
  void Init();
  // The entry under `key` (an event name or a game event's number), or nullptr.
  const std::string* Find(const std::string& key) const;

  std::array<std::string, 4>& versionList();

  std::unordered_map<std::string, std::string> eventDict;

 private:
  Log& log_;
  StrategyVersions& versions_;
};

}  // namespace glorvin
