#pragma once
// The calls the server layer makes into the layers above it (the SDK bridge, the economy, the
// screens), which it may not include. Each slot is named after what the caller needs; an empty
// slot keeps the behaviour of a run without the SDK. The layers that own the real behaviour fill
// the slots when they are set up.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glorvin {

class Log;
class Runtime;

// Analytics extras: text keys and values, sent in insertion order.
using TrackExtras = std::vector<std::pair<std::string, std::string>>;

class NetSeams {
 public:
  explicit NetSeams(Runtime& runtime);
  static NetSeams& Instance();

  // The account alert of a suspended account. Default: one log line.
  std::function<void()> openAccountAlert;
  // Analytics. Default: nothing is sent.
  std::function<void(const std::string& eventName, const std::string& eventValue,
                     const std::optional<TrackExtras>& extras)>
      track;
  std::function<void(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
                     const std::string& configVersionId, const std::optional<TrackExtras>& extras)>
      trackWithId;
  // Advertisements ready in the SDK's cache. Default: 0.
  std::function<int32_t()> interstitialCount;
  std::function<int32_t()> rewardedCount;
  std::function<int32_t()> nativeCount;
  // Advertisement preloads asked for by the game server. Default: nothing.
  std::function<void()> preloadReward;
  std::function<void()> preloadIns;
  std::function<void()> preloadNativeAd;
  // The session token handed to the offer wall after login. Default: nothing.
  std::function<void(const std::string& userId)> setOfferWallUserId;
  // The game managers are rebuilt from the strategies after every accepted document. Default: nothing.
  std::function<void()> rebuildGameManagers;
  // The progress archive text sent with every balance change. Default: the empty text.
  std::function<std::string()> archiveText;
  // The main screen's balance labels (asset type 0 coins, 2 tokens, 8 cash). Default: nothing.
  std::function<void(int32_t assetType, const std::string& text)> setBalanceLabel;

  // The strategy version in force per game, until the SDK layer takes it over.
  static constexpr size_t VERSION_SCRATCH = 0;
  static constexpr size_t VERSION_TURNTABLE = 1;
  static constexpr size_t VERSION_BOX = 2;
  static constexpr size_t VERSION_SLOT = 3;
  std::array<std::string, 4> versionList;
  // The versionList slot a game-server reply writes: scratch 0, wheel 1, box 2, slot 3, others 0.
  static size_t VersionIndexOfGame(std::string_view gameCode);

  // Opens the account alert unless it was opened before in this run.
  void ShowAccountAlert();
  bool AccountAlertShown() const { return accountAlertShown_; }

  void Track(const std::string& eventName, const std::string& eventValue = {},
             const std::optional<TrackExtras>& extras = std::nullopt);
  void Track(const std::string& eventName, const std::string& eventId, const std::string& eventValue,
             const std::string& configVersionId, const std::optional<TrackExtras>& extras);
  int32_t GetInterstitialCount() const;
  int32_t GetRewardedCount() const;
  int32_t GetNativeCount() const;
  void PreloadReward();
  void PreloadIns();
  void PreloadNativeAd();
  void SetOfferWallUserId(const std::string& userId);
  void RebuildGameManagers();
  std::string GetArchiveText() const;
  void SetBalanceLabel(int32_t assetType, const std::string& text);

 private:
  Log& log_;
  bool accountAlertShown_ = false;
};

}  // namespace glorvin
