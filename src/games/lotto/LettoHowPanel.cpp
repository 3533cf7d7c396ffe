/*
 * Shows the rules with one row per prize level and remembers in the settings that they were seen.
 * ReadProperties gathers the rows, Show fills them, and Hide closes the panel for the play button,
 * the back key and LettoGame::Exit alike. The stored key decides whether Show does anything, while
 * shown_ pairs each AddEscape with one RemoveEscape.
 */
#include "games/lotto/LettoHowPanel.h"

#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "games/lotto/LettoLevels.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "scene/widgets/Toggle.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/EscapeManager.h"
#include "wire/AccountRecords.h"

namespace glorvin {

void LettoHowPanel::ReadProperties(LettoHowPanel& panel, PropertyReader& reader) {
  reader.ReadNode("levelList", [&panel](Node* list) -> Result<void> {
    for (const auto& row : list->Children()) {
      Node* text = row->Find("text");
      Text* label = text ? text->GetComponent<Text>() : nullptr;
      if (!label) return MakeError(row->Path() + ": a level row needs a \"text\" with a Text");
      panel.texts.push_back(label);
      // Pushed together with the text, even when null, so that one index serves both lists;
      // ShowMatch passes over a null pattern.
      panel.patterns.push_back(row->Find("pattern"));
    }
    return {};
  });
  reader.ReadComponent<Toggle>("showAgainToggle", panel.showAgainToggle);
  reader.ReadNode("playBtn", panel.playBtn);
}

void LettoHowPanel::Start() {
  if (showAgainToggle) {
    toggled_ = showAgainToggle->onValueChanged.Connect([this](bool on) {
      Settings& settings = GetRuntime().Get<Settings>();
      if (on) {
        settings.SetInt(SHOW_KEY, 1);
      } else {
        settings.DeleteKey(SHOW_KEY);
      }
    });
  }
  ButtonClickHelper::AddClickEvent(
      playBtn,
      [this](Node&) {
        Kiv::EventTracker().Track("Lotto_playnow");
        Hide();
      },
      Guard());
}

void LettoHowPanel::Show(const std::vector<AssetsData>& levels) {
  Settings& settings = GetRuntime().Get<Settings>();
  if (settings.HasKey(SHOW_KEY)) return;
  settings.SetInt(SHOW_KEY, 1);
  const std::string cash = GetRuntime().Get<AppConfig>().CURRENCY;
  // With seven rows and five levels, five rows are filled and two hidden; with more levels than
  // rows, the last levels are left out.
  const size_t rows = LettoLevels::RowsOf(texts.size(), levels.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    // Rows without a level stay out of sight.
    if (Node* row = texts[i]->GetNode().Parent()) row->SetActive(i < rows);
    if (i >= rows) continue;
    texts[i]->text = LettoLevels::HowText(levels[i], cash);
    if (i < patterns.size()) LettoLevels::ShowMatch(patterns[i], levels[i]);
  }
  // Matches the key stored above, since the toggle being on stands for the key being present.
  if (showAgainToggle) showAgainToggle->SetIsOn(true, false);
  GetNode().SetActive(true);
  // Reached with the panel open when the toggle was switched off, which deletes the key, and
  // another state came in. The rows are refilled, but a second back-key entry would outlive the
  // single removal in Hide.
  if (shown_) return;
  shown_ = true;
  Ref<LettoHowPanel> self(this);
  EscapeManager::AddEscape([self] {
    if (LettoHowPanel* panel = self.Get()) panel->Hide();
  });
}

void LettoHowPanel::Hide() {
  GetNode().SetActive(false);
  // RemoveEscape is not told whose entry to remove, so it must not run for a panel that has none.
  if (!shown_) return;
  shown_ = false;
  EscapeManager::RemoveEscape();
}

}  // namespace glorvin
