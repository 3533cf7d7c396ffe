/*
 * Turns a prize level into what the panels show: words and amounts by the kind of prize, balls by
 * the match its id names. The three text methods sort the level through KindOf, so they agree on
 * its kind. ShowMatch relies on MatchOf to read the id and changes nothing when that fails.
 */
#include "games/lotto/LettoLevels.h"

#include <charconv>

#include "scene/Node.h"
#include "wire/AccountRecords.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

// Limits both the blue count an id may name and the balls ShowMatch looks for.
constexpr int MAX_BLUE = 5;

}  // namespace

AssetType LettoLevels::KindOf(const AssetsData& level, const std::string& cashCode) {
  // Without the check for an empty `cashCode`, a level with no currency code would count as money
  // whenever the visitor's currency is unknown.
  if (level.currencyCode == ASSET_CODE_MONEY || (!cashCode.empty() && level.currencyCode == cashCode)) {
    return AssetType::Money;
  }
  if (level.currencyCode == ASSET_CODE_COIN) return AssetType::Coin;
  return AssetType::LuckSlot;
}

std::string LettoLevels::HowText(const AssetsData& level, const std::string& cashCode) {
  switch (KindOf(level, cashCode)) {
    case AssetType::Money: return "match  =  $" + GeneralText(level.amount);
    case AssetType::Coin: return "match  =  " + GeneralText(level.amount) + " coins";
    default: return "match  =  " + GeneralText(level.amount) + " tokens";
  }
}

std::string LettoLevels::TypeText(const AssetsData& level, const std::string& cashCode) {
  switch (KindOf(level, cashCode)) {
    case AssetType::Money: return CASH;
    case AssetType::Coin: return COINS;
    default: return TOKENS;
  }
}

std::string LettoLevels::AmountText(const AssetsData& level, const std::string& cashCode) {
  switch (KindOf(level, cashCode)) {
    case AssetType::Money: return "$" + GeneralText(level.amount);
    case AssetType::Coin: return GroupedText(level.amount);
    default: return GeneralText(level.amount);
  }
}

std::optional<LettoLevels::Match> LettoLevels::MatchOf(const std::string& id) {
  const size_t plus = id.find('+');
  if (plus == std::string::npos) return std::nullopt;
  int blue = -1;
  int red = -1;
  const char* begin = id.data();
  const char* end = id.data() + id.size();
  const auto b = std::from_chars(begin, begin + plus, blue);
  const auto r = std::from_chars(begin + plus + 1, end, red);
  // Each number must fill its whole side of the plus. "3+1" gives three blue and the red, while
  // "3x+1" stops short of the plus and "+1" has no blue digits, so both give nothing.
  if (b.ec != std::errc() || b.ptr != begin + plus || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  if (blue < 0 || blue > MAX_BLUE || (red != 0 && red != 1)) return std::nullopt;
  return Match{blue, red == 1};
}

void LettoLevels::ShowMatch(Node* pattern, const AssetsData& level) {
  const std::optional<Match> match = MatchOf(level.id);
  if (!pattern || !match) return;
  for (int i = 0; i < MAX_BLUE; ++i) {
    // Set both ways, so a pattern filled before loses its extra balls: for "3+0", b0 to b2 are
    // shown, b3 and b4 hidden.
    if (Node* ball = pattern->Find("b" + std::to_string(i))) ball->SetActive(i < match->blue);
  }
  if (Node* red = pattern->Find("r")) red->SetActive(match->red);
}

}  // namespace glorvin
