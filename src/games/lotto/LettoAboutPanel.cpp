/*
 * Fills a fixed set of template rows from the lotto's prize levels. ReadProperties collects the
 * texts and pattern node of each row into three parallel lists, and Show(levels) writes level i
 * into row i before opening the panel.
 */
#include "games/lotto/LettoAboutPanel.h"

#include <algorithm>

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "games/lotto/LettoLevels.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "wire/AccountRecords.h"

namespace glorvin {

void LettoAboutPanel::ReadProperties(LettoAboutPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.ReadNode("levelList", [&panel](Node* list) -> Result<void> {
    for (const auto& row : list->Children()) {
      Node* type = row->Find("type");
      Node* amount = row->Find("amount");
      Text* typeText = type ? type->GetComponent<Text>() : nullptr;
      Text* amountText = amount ? amount->GetComponent<Text>() : nullptr;
      // Checked before anything is added, so a bad row cannot leave the lists with different
      // lengths.
      if (!typeText || !amountText)
        return MakeError(row->Path() + ": a level row needs a \"type\" and an \"amount\" Text");
      panel.typeTexts.push_back(typeText);
      panel.amountTexts.push_back(amountText);
      // Added even when the row has no pattern node, so that index i means the same row in all
      // three lists.
      panel.patterns.push_back(row->Find("pattern"));
    }
    return {};
  });
}

void LettoAboutPanel::Show(const std::vector<AssetsData>& levels) {
  const AppConfig& config = GetRuntime().Get<AppConfig>();
  const size_t rows = LettoLevels::RowsOf(std::min(typeTexts.size(), amountTexts.size()), levels.size());
  for (size_t i = 0; i < typeTexts.size(); ++i) {
    // Rows without a level stay out of sight.
    if (Node* row = typeTexts[i]->GetNode().Parent()) row->SetActive(i < rows);
    // Rows past the count are only hidden; levels[i] may not exist for them.
    if (i >= rows) continue;
    const AssetsData& level = levels[i];
    typeTexts[i]->text = LettoLevels::TypeText(level, config.CURRENCY);
    amountTexts[i]->text = LettoLevels::AmountText(level, config.CURRENCY);
    if (LettoLevels::KindOf(level, config.CURRENCY) == AssetType::Money) amountTexts[i]->color = config.moneyColor;
    if (i < patterns.size()) LettoLevels::ShowMatch(patterns[i], level);
  }
  // The overload without arguments, from LettoSlidePanel, opens the panel once its rows are
  // filled.
  Show();
}

}  // namespace glorvin
