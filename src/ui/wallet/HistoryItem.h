#pragma once
// One past request in the history: "Cash out" or "Redeem Coins", the amount, the date it was made
// (local time) and its state, as an image and a word: under review (0 or 1), settled (3), failed
// (2 and anything else).

#include <string>

#include "scene/Component.h"
#include "wire/WithdrawRecords.h"

namespace glorvin {

class PropertyReader;
class Text;
class UIImage;

class HistoryItem final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "HistoryItem";

  Text* titleText = nullptr;
  UIImage* statuImage = nullptr;
  Text* statuText = nullptr;
  Text* dateText = nullptr;
  Text* amountText = nullptr;
  // The state images (sprite names).
  std::string statuAudit;
  std::string statuSettled;
  std::string statuFailed;
  WithdrawData data;

  void Fill(const WithdrawData& record);

  // The first ten characters of `createTime` as seconds since 1970-01-01 UTC, shown in local
  // time; empty for a time that does not start with ten digits.
  static std::string DateText(const std::string& createTime, int32_t localOffsetSeconds);

  static void ReadProperties(HistoryItem& item, PropertyReader& reader);
};

}  // namespace glorvin
