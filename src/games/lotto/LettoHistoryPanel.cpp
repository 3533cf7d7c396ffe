/*
 * Fetches the past numbers, keeps them in lettoNumbers and lays them out as pooled rows. Show asks
 * only while no list is held, FetchPage lets one request out at a time, and Layout runs when a
 * list arrives. A failed first request leaves the list unset and closes the panel, so the next
 * opening asks again.
 */
#include "games/lotto/LettoHistoryPanel.h"

#include <string>

#include "base/Ref.h"
#include "base/Runtime.h"
#include "core/StringConst.h"
#include "games/lotto/LettoHistoryItem.h"
#include "net/NetworkManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "sdk/Kiv.h"
#include "ui/TemplateManager.h"
#include "ui/dialogs/LoadingView.h"

namespace glorvin {

void LettoHistoryPanel::ReadProperties(LettoHistoryPanel& panel, PropertyReader& reader) {
  BasePanel::ReadProperties(panel, reader);
  reader.Read("ori", panel.ori);
  reader.ReadNode("parent", panel.parent);
  reader.ReadNode("moreBtn", panel.moreBtn);
  reader.ReadNode("emptyObj", panel.emptyObj);
}

void LettoHistoryPanel::Show() {
  Kiv::EventTracker().Track("Lotto_past");
  // Tests whether a list was received, not whether it has entries: an empty one is not asked for
  // again.
  if (!lettoNumbers) FetchPage();
  LettoSlidePanel::Show();
}

void LettoHistoryPanel::FetchPage() {
  // Without this, closing and reopening the panel before the reply would send a second request.
  if (fetching_) return;
  fetching_ = true;
  if (LoadingView* loading = LoadingView::Instance()) loading->Show(nullptr);
  Ref<LettoHistoryPanel> self(this);
  NetworkManager::Instance().FetchLettoHistory(
      size, page, [self](bool success, const std::string&, const std::optional<std::vector<LettoNumber>>& list) {
        if (LettoHistoryPanel* panel = self.Get()) {
          panel->fetching_ = false;
          if (success && list) {
            panel->lettoNumbers = list;
            panel->Layout();
          } else {
            Kiv::ShowToast(StringConst::NETWORK_ERROR);
            panel->Hide();
          }
        }
        if (LoadingView* loading = LoadingView::Instance()) loading->Hide();
      });
}

void LettoHistoryPanel::Layout() {
  // All rows go back to the pool first. Going from ten entries to three, ten rows are hidden and
  // pooled, three are taken out again and seven stay hidden.
  for (LettoHistoryItem* item : useItems) {
    item->GetNode().SetActive(false);
    historyItems.push_back(item);
  }
  useItems.clear();
  if (emptyObj) emptyObj->SetActive(lettoNumbers && lettoNumbers->empty());
  if (!lettoNumbers || ori.empty() || !parent) return;
  for (size_t k = 0; k < lettoNumbers->size(); ++k) {
    LettoHistoryItem* item = nullptr;
    if (!historyItems.empty()) {
      item = historyItems.back();
      historyItems.pop_back();
    } else if (Node* made = GetRuntime().Get<TemplateManager>().Instantiate(ori, parent)) {
      item = made->GetComponent<LettoHistoryItem>();
      // A row that cannot be filled is destroyed rather than left under `parent`.
      if (!item) {
        made->Destroy();
        continue;
      }
    }
    if (!item) continue;
    // The pool gives back its last row first, so each row needs its place set anew to match the
    // list.
    item->GetNode().SetSiblingIndex(static_cast<int>(k));
    item->GetNode().SetActive(true);
    item->SetNumber((*lettoNumbers)[k]);
    useItems.push_back(item);
  }
}

}  // namespace glorvin
