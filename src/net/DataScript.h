#pragma once
// What the client knows about the visitor during a run: the three balances, the install channel,
// the game-server data of start-up, a few flags, and a shuffled source of the numbers 1 to 10.
// The one place where balances live on the client: screens read them here, reward flows write
// them here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/AccountRecords.h"
#include "wire/GameServerResponse.h"

namespace glorvin {

class Runtime;

class DataScript {
 public:
  explicit DataScript(Runtime& runtime);
  static DataScript& Instance();
  static DataScript& ins() { return Instance(); }

  static constexpr const char* USE_CARD_KEY = "useCard";

  std::string channel = "unknown";
  float amountCoins = 0;
  float amountMoney = 0;
  int32_t slotNum = 0;
  std::optional<GameServerRegister> gameServerRegister;
  std::optional<GameServerSingin> gameServerSingin;
  std::optional<GameServerData> boxServerData;
  std::optional<GameServerData> nextScratchData;
  bool showNative = false;
  bool logged_in = false;

  // The numbers not drawn yet in this round of ten, and the one drawn last.
  std::vector<int32_t> nums;
  int32_t RandomNum = 0;

  // Asks the account server for every balance and applies the list on success; failures are ignored.
  void UpdateBalance();
  // Server balances, each announced as AccountEvents::onBalanceRefreshed for the screens to show.
  // Kinds other than coins, slot tokens and money change and announce nothing.
  void RefreshBalance(const std::vector<AssetsData>& list);
  void RefreshBalance(const AssetsData& entry);
  // Balances only (the screens animate their labels): coins and tokens truncated to whole numbers.
  void UpdateBalance(const std::vector<AssetsData>& list);
  void UpdateBalance(const AssetsData& entry);
  void UpdateBalance(const std::vector<GameServerAward>& awards);

  // A token or coin amount as a whole number: truncated toward zero, NaN as 0, out-of-range
  // amounts stopped at the int32 limits.
  static int32_t WholePart(float amount);

  // Scratch cards scratched open on this device (stored).
  int32_t useCardNum();
  void SetUseCardNum();

  // Seconds as "HH:mm:ss" within a day: 90000 gives "01:00:00". A text that is not a whole
  // number of seconds, or a negative one, counts as 0.
  static std::string GetCountDownTimeCard(std::string_view seconds);

  // The next number of the shuffle; every run of ten draws gives 1 to 10 once each.
  int32_t GetRandom();
  void InitRandom();

 private:
  Runtime& runtime_;
};

}  // namespace glorvin
