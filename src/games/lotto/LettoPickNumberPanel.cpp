#include "games/lotto/LettoPickNumberPanel.h"

#include <algorithm>
#include <string>

#include "base/Random.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoHistoryPanel.h"
#include "games/lotto/LettoPickNumber.h"
#include "games/lotto/LettoSetController.h"
#include "games/lotto/LettoUnPickNumber.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "wire/LettoRecords.h"

namespace glorvin {

namespace {

std::vector<LettoUnPickNumber*> BoardOf(Node* board) {
  std::vector<LettoUnPickNumber*> balls;
  if (!board) return balls;
  for (const auto& child : board->Children()) {
    if (auto* ball = child->GetComponent<LettoUnPickNumber>()) balls.push_back(ball);
  }
  return balls;
}

}  // namespace

void LettoPickNumberPanel::ReadProperties(LettoPickNumberPanel& panel, PropertyReader& reader) {
  reader.ReadComponent<Text>("titleText", panel.titleText);
  reader.ReadNode("bluePanel", panel.bluePanel);
  reader.ReadNode("redPanel", panel.redPanel);
  reader.ReadComponent<LettoSetController>("pickNumbers", panel.pickSet);
  reader.ReadComponent<Text>("dateText", panel.dateText);
  reader.ReadNode("dateObj", panel.dateObj);
  reader.ReadNode("drawingObj", panel.drawingObj);
  reader.ReadNode("btn", panel.btn);
  reader.ReadComponent<Text>("btnText", panel.btnText);
  reader.ReadNode("aboutBtn", panel.aboutBtn);
  reader.ReadNode("historyBtn", panel.historyBtn);
}

void LettoPickNumberPanel::FindBalls() {
  if (found_) return;
  found_ = true;
  unPickBlueNumbers = BoardOf(bluePanel);
  unPickRedNumbers = BoardOf(redPanel);
  for (size_t i = 0; i < unPickBlueNumbers.size(); ++i) unPickBlueNumbers[i]->ballType = BallType::BLUE;
  for (size_t i = 0; i < unPickRedNumbers.size(); ++i) unPickRedNumbers[i]->ballType = BallType::RED;
  if (pickSet) pickNumbers = pickSet->Numbers();
  for (LettoPickNumber* slot : pickNumbers) slot->clickable = true;
}

void LettoPickNumberPanel::Start() {
  FindBalls();
  picked_ = EventCenter::StartListening(EventConst::PICK_NUMBER, this, &LettoPickNumberPanel::PickNumber);
  unPicked_ = EventCenter::StartListening(EventConst::UN_PICK_NUMBER, this, &LettoPickNumberPanel::UnPickNumber);
  ButtonClickHelper::AddClickEvent(
      btn, [this](Node&) { OnBtn(); }, Guard());
  ButtonClickHelper::AddClickEvent(
      aboutBtn,
      [this](Node&) {
        Kiv::EventTracker().Track("Lotto_help");
        if (LettoGame* g = game.Get()) g->ShowAboutPanel();
      },
      Guard());
  ButtonClickHelper::AddClickEvent(
      historyBtn,
      [this](Node&) {
        if (LettoGame* g = game.Get(); g && g->historyPanel) g->historyPanel->Show();
      },
      Guard());
  for (size_t i = 0; i < unPickBlueNumbers.size(); ++i) unPickBlueNumbers[i]->Init(static_cast<int32_t>(i));
  for (size_t i = 0; i < unPickRedNumbers.size(); ++i) unPickRedNumbers[i]->Init(static_cast<int32_t>(i));
}

void LettoPickNumberPanel::Show() {
  FindBalls();
  GetNode().SetActive(true);
  ShowBoard(true);
  SetLabel(QUICK_PICK);
  ShowDate();
  redCount = 0;
  for (LettoPickNumber* slot : pickNumbers) slot->UnPick();
  for (LettoUnPickNumber* ball : unPickBlueNumbers) ball->UnPick();
  for (LettoUnPickNumber* ball : unPickRedNumbers) ball->UnPick();
}

void LettoPickNumberPanel::Hide() { GetNode().SetActive(false); }

bool LettoPickNumberPanel::IsShown() const { return GetNode().ActiveSelf(); }

void LettoPickNumberPanel::ShowDate() {
  const LettoGame* g = game.Get();
  const LettoProgress* progress = g ? g->Progress() : nullptr;
  if (dateText) dateText->text = progress && progress->current ? progress->current->period : std::string();
  const bool drawing = progress && progress->drawStatus == 1;
  if (dateObj) dateObj->SetActive(!drawing);
  if (drawingObj) drawingObj->SetActive(drawing);
}

bool LettoPickNumberPanel::BlueShown() const { return !bluePanel || bluePanel->ActiveSelf(); }

void LettoPickNumberPanel::ShowBoard(bool blue) {
  if (bluePanel) bluePanel->SetActive(blue);
  if (redPanel) redPanel->SetActive(!blue);
  if (titleText) titleText->text = blue ? BLUE_TITLE : RED_TITLE;
}

void LettoPickNumberPanel::SetLabel(const char* label) {
  if (btnText) btnText->text = label;
}

int32_t LettoPickNumberPanel::GetBlueCount() {
  FindBalls();
  int32_t count = 0;
  for (size_t i = 0; i < pickNumbers.size() && i < BLUE_COUNT; ++i) count += pickNumbers[i]->selected ? 1 : 0;
  return count;
}

void LettoPickNumberPanel::PickNumber(int32_t number) {
  FindBalls();
  if (pickNumbers.size() < BLUE_COUNT + 1) return;
  if (BlueShown()) {
    if (GetBlueCount() >= BLUE_COUNT || number < 0 || number >= static_cast<int32_t>(unPickBlueNumbers.size())) return;
    unPickBlueNumbers[static_cast<size_t>(number)]->Pick();
    for (size_t i = 0; i < BLUE_COUNT; ++i) {
      if (pickNumbers[i]->selected) continue;
      pickNumbers[i]->Pick(number, false);
      break;
    }
    SetLabel(GetBlueCount() < BLUE_COUNT ? QUICK_PICK : CONTINUE);
    return;
  }
  if (redCount != 0 || number < 0 || number >= static_cast<int32_t>(unPickRedNumbers.size())) return;
  unPickRedNumbers[static_cast<size_t>(number)]->Pick();
  pickNumbers.back()->Pick(number, false);
  redCount = 1;
  SetLabel(LOOKS_FINE);
}

void LettoPickNumberPanel::UnPickNumber(int32_t number, BallType ballType) {
  FindBalls();
  if (pickNumbers.size() < BLUE_COUNT + 1) return;
  LettoPickNumber* red = pickNumbers.back();
  const auto redBall = [this](int32_t n) -> LettoUnPickNumber* {
    return n >= 0 && n < static_cast<int32_t>(unPickRedNumbers.size()) ? unPickRedNumbers[static_cast<size_t>(n)]
                                                                       : nullptr;
  };
  if (ballType == BallType::BLUE) {
    if (GetBlueCount() >= BLUE_COUNT) {
      if (red->selected) {
        if (LettoUnPickNumber* ball = redBall(red->index)) ball->UnPick();
        red->UnPick();
      }
      ShowBoard(true);
      redCount = 0;
    }
    if (number >= 0 && number < static_cast<int32_t>(unPickBlueNumbers.size())) {
      unPickBlueNumbers[static_cast<size_t>(number)]->UnPick();
    }
    for (size_t i = 0; i < BLUE_COUNT; ++i) {
      if (!pickNumbers[i]->selected || pickNumbers[i]->index != number) continue;
      pickNumbers[i]->UnPick();
      break;
    }
    SetLabel(QUICK_PICK);
    return;
  }
  redCount = 0;
  if (LettoUnPickNumber* ball = redBall(number)) ball->UnPick();
  red->UnPick();
  if (BlueShown()) ShowBoard(false);
  SetLabel(QUICK_PICK);
}

void LettoPickNumberPanel::QuickPick() {
  Kiv::EventTracker().Track("Lotto_qpick");
  Random& random = GetRuntime().Get<Random>();
  FindBalls();
  if (!BlueShown()) {
    PickNumber(random.Range(0, RED_NUMBERS));
    return;
  }
  std::vector<int32_t> candidates;
  for (int32_t n = 0; n < BLUE_NUMBERS; ++n) candidates.push_back(n);
  for (size_t i = 0; i < pickNumbers.size() && i < BLUE_COUNT; ++i) {
    if (pickNumbers[i]->selected) std::erase(candidates, pickNumbers[i]->index);
  }
  for (size_t i = 0; i < pickNumbers.size() && i < BLUE_COUNT && !candidates.empty(); ++i) {
    if (pickNumbers[i]->selected) continue;
    const auto at = static_cast<size_t>(random.Range(0, static_cast<int32_t>(candidates.size())));
    const int32_t number = candidates[at];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    PickNumber(number);
  }
}

std::optional<LettoNumber> LettoPickNumberPanel::Ticket() {
  FindBalls();
  if (pickNumbers.size() < BLUE_COUNT + 1 || GetBlueCount() < BLUE_COUNT || !pickNumbers.back()->selected) {
    return std::nullopt;
  }
  LettoNumber ticket;
  for (size_t i = 0; i < BLUE_COUNT; ++i) ticket.blueNumbers.push_back(pickNumbers[i]->index);
  ticket.redNumber = pickNumbers.back()->index;
  return ticket;
}

void LettoPickNumberPanel::OnBtn() {
  const std::string label = btnText ? btnText->text : std::string();
  if (label == CONTINUE) {
    ShowBoard(false);
    SetLabel(QUICK_PICK);
    Kiv::EventTracker().Track("Lotto_continue");
  } else if (label == LOOKS_FINE) {
    LooksFine();
  } else {
    QuickPick();
  }
}

void LettoPickNumberPanel::LooksFine() {
  Kiv::EventTracker().Track("Lotto_lookfine");
  LettoGame* g = game.Get();
  if (!g) return;
  const LettoProgress* progress = g->Progress();
  if (progress && progress->drawStatus == 1) {
    g->WaitForDraw(true);
    return;
  }
  if (std::optional<LettoNumber> ticket = Ticket()) g->FetchLettoResult(LettoGame::SUBMIT, ticket);
}

}  // namespace glorvin
