#pragma once
// The interstitial gate: one rule per game class, and a stored count per game and local day of
// the gate queries made (key: the game's class name + "_" + today's local date text). Every query
// counts, whatever it answers; a new day starts the count again at 1.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/InsBase.h"

namespace glorvin {

class Runtime;

class InsAdManager {
 public:
  // Registers the slot machine, the scratch cards and the wheel, each with start 0 and interval 0.
  explicit InsAdManager(Runtime& runtime);
  InsAdManager(const InsAdManager&) = delete;
  InsAdManager& operator=(const InsAdManager&) = delete;
  static InsAdManager& Instance();

  void Register(std::string_view gameName);
  void UpdateRule(std::string_view gameName, int32_t start, int32_t interval);
  // Whether this reward of `gameName` is followed by an interstitial. An unregistered game never is.
  bool NeedShowAd(std::string_view gameName);

  template <class T>
  void Register() {
    Register(T::TYPE_NAME);
  }
  template <class T>
  bool NeedShowAd() {
    return NeedShowAd(T::TYPE_NAME);
  }

  std::string CounterKey(std::string_view gameName) const;
  const InsBase* Rule(std::string_view gameName) const;

 private:
  InsBase* FindRule(std::string_view gameName);

  Runtime& runtime_;
  std::vector<std::unique_ptr<InsBase>> pool_;
};

}  // namespace glorvin
