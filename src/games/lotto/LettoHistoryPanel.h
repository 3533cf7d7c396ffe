#pragma once
// The past winning numbers, newest first: the first page of ten, asked for once per lotto view
// (the next openings show the same list). Rows are pooled: a shorter list puts rows back in the
// pool, a longer one takes them out again before it makes new ones from the row template `ori`
// under `parent`, whose layout stacks them in sibling order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/lotto/LettoSlidePanel.h"
#include "wire/LettoRecords.h"

namespace glorvin {

class LettoHistoryItem;
class Node;
class PropertyReader;

class LettoHistoryPanel final : public LettoSlidePanel {
 public:
  static constexpr const char* TYPE_NAME = "LettoHistoryPanel";

  // Set in the template: the row template's path, and the rows' container.
  std::string ori;
  Node* parent = nullptr;
  Node* moreBtn = nullptr;
  // Shown while the list is empty (no period has been drawn yet).
  Node* emptyObj = nullptr;

  std::vector<LettoHistoryItem*> historyItems;
  std::vector<LettoHistoryItem*> useItems;
  std::optional<std::vector<LettoNumber>> lettoNumbers;
  int32_t size = 10;
  int32_t page = 1;

  void Show() override;
  void FetchPage();
  void Layout();

  static void ReadProperties(LettoHistoryPanel& panel, PropertyReader& reader);

 private:
  bool fetching_ = false;
};

}  // namespace glorvin
