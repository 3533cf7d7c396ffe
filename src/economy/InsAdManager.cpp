#include "economy/InsAdManager.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/DateTime.h"
#include "economy/GameManager.h"
#include "platform/Settings.h"

namespace glorvin {

InsAdManager::InsAdManager(Runtime& runtime) : runtime_(runtime) {
  Register(GameManager::SLOT_GAME);
  Register(GameManager::SCRATCH_GAME);
  Register(GameManager::TURNTABLE_GAME);
}

InsAdManager& InsAdManager::Instance() { return Runtime::Current().Get<InsAdManager>(); }

InsBase* InsAdManager::FindRule(std::string_view gameName) {
  for (auto& rule : pool_) {
    if (rule->name == gameName) return rule.get();
  }
  return nullptr;
}

const InsBase* InsAdManager::Rule(std::string_view gameName) const {
  return const_cast<InsAdManager*>(this)->FindRule(gameName);
}

void InsAdManager::Register(std::string_view gameName) {
  if (FindRule(gameName)) return;
  pool_.push_back(std::make_unique<InsBase>(std::string(gameName)));
}

void InsAdManager::UpdateRule(std::string_view gameName, int32_t start, int32_t interval) {
  if (InsBase* rule = FindRule(gameName)) {
    rule->startIndex = start;
    rule->interval = interval;
  }
}

std::string InsAdManager::CounterKey(std::string_view gameName) const {
  const int64_t localMs = runtime_.Get<Clock>().LocalMilliseconds();
  const int64_t seconds = localMs >= 0 ? localMs / 1000 : (localMs - 999) / 1000;
  return std::string(gameName) + "_" + DateTime::FromSeconds(seconds).Date().ToString();
}

bool InsAdManager::NeedShowAd(std::string_view gameName) {
  const InsBase* rule = FindRule(gameName);
  if (!rule) {
    runtime_.Get<Log>().Error("No interstitial rule for " + std::string(gameName));
    return false;
  }
  Settings& settings = runtime_.Get<Settings>();
  const std::string key = CounterKey(gameName);
  const int32_t count = settings.HasKey(key) ? settings.GetInt(key) : 1;
  settings.SetInt(key, count + 1);
  return rule->Answers(count);
}

}  // namespace glorvin
