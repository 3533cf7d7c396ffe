#include "net/NetSeams.h"

#include "wire/ServerPaths.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

NetSeams::NetSeams(Runtime& runtime) : log_(runtime.Get<Log>()) {}

NetSeams& NetSeams::Instance() { return Runtime::Current().Get<NetSeams>(); }

size_t NetSeams::VersionIndexOfGame(std::string_view gameCode) {
  if (gameCode == server_paths::GAME_CODE_TURNTABLE) return VERSION_TURNTABLE;
  if (gameCode == server_paths::GAME_CODE_BOX) return VERSION_BOX;
  if (gameCode == server_paths::GAME_CODE_SLOT) return VERSION_SLOT;
  return VERSION_SCRATCH;
}

void NetSeams::ShowAccountAlert() {
  if (accountAlertShown_) return;
  accountAlertShown_ = true;
  if (openAccountAlert) {
    openAccountAlert();
  } else {
    log_.Debug("The account is suspended (code 9)");
  }
}

void NetSeams::Track(const std::string& eventName, const std::string& eventValue,
                     const std::optional<TrackExtras>& extras) {
  if (track) track(eventName, eventValue, extras);
}

void NetSeams::Track(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
                     const std::string& configVersionId, const std::optional<TrackExtras>& extras) {
  if (trackWithId) trackWithId(eventName, eventId, eventValue, configVersionId, extras);
}

int32_t NetSeams::GetInterstitialCount() const { return interstitialCount ? interstitialCount() : 0; }
int32_t NetSeams::GetRewardedCount() const { return rewardedCount ? rewardedCount() : 0; }
int32_t NetSeams::GetNativeCount() const { return nativeCount ? nativeCount() : 0; }

void NetSeams::PreloadReward() {
  if (preloadReward) preloadReward();
}
void NetSeams::PreloadIns() {
  if (preloadIns) preloadIns();
}
void NetSeams::PreloadNativeAd() {
  if (preloadNativeAd) preloadNativeAd();
}

void NetSeams::SetOfferWallUserId(const std::string& userId) {
  if (setOfferWallUserId) setOfferWallUserId(userId);
}

void NetSeams::RebuildGameManagers() {
  if (rebuildGameManagers) rebuildGameManagers();
}

std::string NetSeams::GetArchiveText() const { return archiveText ? archiveText() : std::string(); }

void NetSeams::SetBalanceLabel(int32_t assetType, const std::string& text) {
  if (setBalanceLabel) setBalanceLabel(assetType, text);
}

}  // namespace glorvin
