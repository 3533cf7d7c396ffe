/*
 * Shows one withdrawal record as a row. HistoryPanel takes rows from a pool and calls Fill on
 * each, so Fill sets every text and image anew from the record and keeps a copy of it; widgets the
 * template lacks are skipped.
 */
#include "ui/wallet/HistoryItem.h"

#include <charconv>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/DateTime.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "ui/wallet/WalletTexts.h"
#include "wire/NumberText.h"

namespace glorvin {

void HistoryItem::ReadProperties(HistoryItem& item, PropertyReader& reader) {
  reader.ReadComponent<Text>("titleText", item.titleText);
  reader.ReadComponent<UIImage>("statuImage", item.statuImage);
  reader.ReadComponent<Text>("statuText", item.statuText);
  reader.ReadComponent<Text>("dateText", item.dateText);
  reader.ReadComponent<Text>("amountText", item.amountText);
  reader.Read("statuAudit", item.statuAudit);
  reader.Read("statuSettled", item.statuSettled);
  reader.Read("statuFailed", item.statuFailed);
}

// For "1700000000123" the first ten characters give 1700000000, and an offset of 3600 makes that
// 1700003600 before it is formatted.
std::string HistoryItem::DateText(const std::string& createTime, int32_t localOffsetSeconds) {
  if (createTime.size() < 10) return "";
  int64_t seconds = 0;
  const char* end = createTime.data() + 10;
  auto [ptr, ec] = std::from_chars(createTime.data(), end, seconds);
  // Parsing has to use up all ten characters. "2023-11-14" stops at the first dash after reading
  // 2023, so it gives an empty text and not a wrong date.
  if (ec != std::errc() || ptr != end) return "";
  return DateTime::FromSeconds(seconds + localOffsetSeconds).ToString();
}

void HistoryItem::Fill(const WithdrawData& record) {
  data = record;
  if (titleText) titleText->text = record.fundType != 0 ? WalletTexts::CASH_OUT : WalletTexts::REDEEM_COINS;
  if (amountText) amountText->text = "+ " + GeneralText(record.amount) + " " + record.assetType;
  // The image and the word below are both chosen from these two flags, so they cannot disagree.
  const bool review = record.billStatus == 0 || record.billStatus == 1;
  const bool settled = record.billStatus == 3;
  if (statuImage) statuImage->SetSprite(review ? statuAudit : settled ? statuSettled : statuFailed);
  if (statuText) {
    statuText->text = review ? WalletTexts::UNDER_REVIEW : settled ? WalletTexts::SETTLED : WalletTexts::FAILED;
  }
  if (dateText) {
    dateText->text = DateText(record.createTime, GetScene().GetRuntime().Get<Clock>().LocalOffsetSeconds());
  }
}

}  // namespace glorvin
