/*
 * Answers Unlocked from a period's flag alone; the stored list serves only to find the flags again
 * when they are to be deleted. Unlock and ForgetAllBut both change the flag first and the list
 * after it. The object holds no copy of either, so one made on the spot, as LettoGame::Route does,
 * works on the same data as any other.
 */
#include "games/lotto/LettoExtraTickets.h"

#include <algorithm>

#include "platform/Settings.h"

namespace glorvin {

bool LettoExtraTickets::Unlocked(std::string_view period) { return settings_.HasKey(KeyOf(period)); }

void LettoExtraTickets::Unlock(std::string_view period) {
  settings_.SetInt(KeyOf(period), 1);
  std::vector<std::string> periods = Listed();
  if (std::find(periods.begin(), periods.end(), period) == periods.end()) {
    periods.emplace_back(period);
    List(periods);
  }
}

void LettoExtraTickets::ForgetAllBut(std::string_view openPeriod) {
  std::vector<std::string> periods = Listed();
  // With "a,b,c" listed and "b" open, the flags of a and c are deleted on the way and only b is
  // left to list.
  const auto over = std::remove_if(periods.begin(), periods.end(), [&](const std::string& period) {
    if (period == openPeriod) return false;
    settings_.DeleteKey(KeyOf(period));
    return true;
  });
  if (over == periods.end()) return;
  periods.erase(over, periods.end());
  List(periods);
}

std::vector<std::string> LettoExtraTickets::Listed() {
  const std::string text = settings_.GetString(PERIODS_KEY);
  std::vector<std::string> periods;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces are skipped, so "a,,b" gives a and b.
    if (end > start) periods.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return periods;
}

void LettoExtraTickets::List(const std::vector<std::string>& periods) {
  if (periods.empty()) {
    settings_.DeleteKey(PERIODS_KEY);
    return;
  }
  std::string text;
  for (const std::string& period : periods) text += (text.empty() ? "" : ",") + period;
  settings_.SetString(PERIODS_KEY, text);
}

}  // namespace glorvin
