/*
 * Shows one lotto period either as a countdown or as a draw, chosen in Show from the game's latest
 * progress. The countdown's end asks the game for a new state. In a draw, DrawComplete runs for
 * each landed ball, gathers matches in `hit`, and on the last ball raises the tickets and calls
 * Claim. Claim credits the balances and shows the prizes, or tries again later while the server is
 * still drawing. The pick panel is reached through OpenPickPanel, which hides this one first.
 */
#include "games/lotto/LettoDrawingPanel.h"

#include <algorithm>
#include <functional>

#include "anim/Ease.h"
#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/StringConst.h"
#include "economy/AdConfig.h"
#include "fx/SoundManager.h"
#include "games/lotto/LettoExtraTickets.h"
#include "games/lotto/LettoGame.h"
#include "games/lotto/LettoHistoryPanel.h"
#include "games/lotto/LettoPickNumberPanel.h"
#include "games/lotto/LettoPrizeView.h"
#include "games/lotto/LettoPrizes.h"
#include "games/lotto/LettoSetController.h"
#include "net/DataScript.h"
#include "net/NetworkManager.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/ViewTweens.h"
#include "ui/dialogs/AdFailedView.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetShown(LettoSetController* row, bool shown) {
  if (row) row->GetNode().SetActive(shown);
}

// Takes the callback by value: the coroutine outlives the caller's expression and must own what it
// runs after the wait.
Routine After(double seconds, std::function<void()> then) {
  co_await WaitSeconds(seconds);
  then();
}

}  // namespace

void LettoDrawingPanel::ReadProperties(LettoDrawingPanel& panel, PropertyReader& reader) {
  reader.ReadNode("waitingObj", panel.waitingObj);
  reader.ReadNode("drawingObj", panel.drawingObj);
  reader.ReadNode("finishObj", panel.finishObj);
  reader.ReadComponent<LettoSetController>("setOne", panel.setOne);
  reader.ReadComponent<LettoSetController>("setTwo", panel.setTwo);
  reader.ReadComponent<LettoSetController>("setWin", panel.setWin);
  reader.ReadNode("getExtraBtn", panel.getExtraBtn);
  reader.ReadNode("historyBtn", panel.historyBtn);
  reader.ReadNode("playAgainBtn", panel.playAgainBtn);
  reader.ReadComponent<Text>("dateText", panel.dateText);
  reader.ReadComponent<Text>("countdownText", panel.countdownText);
  reader.ReadComponent<Text>("countdownTitle", panel.countdownTitle);
  reader.ReadNode("hitTitleObj", panel.hitTitleObj);
  reader.ReadNode("failTitleObj", panel.failTitleObj);
  reader.ReadNode("videoIcon", panel.videoIcon);
  reader.ReadComponent<Text>("rewardText", panel.rewardText);
}

void LettoDrawingPanel::ReadStartHeights() {
  // Read once, before anything moved them; the panel may be hidden before it first wakes.
  if (heightsRead_) return;
  heightsRead_ = true;
  if (setOne) setOnePosY = setOne->GetNode().AnchoredPosition().y;
  if (setTwo) setTwoPosY = setTwo->GetNode().AnchoredPosition().y;
}

void LettoDrawingPanel::Start() {
  ButtonClickHelper::AddClickEvent(
      getExtraBtn, [this](Node&) { OnGetExtra(); }, Guard());
  ButtonClickHelper::AddClickEvent(
      historyBtn,
      [this](Node&) {
        if (LettoGame* g = game.Get(); g && g->historyPanel) g->historyPanel->Show();
      },
      Guard());
  ButtonClickHelper::AddClickEvent(
      playAgainBtn, [this](Node&) { OnPlayAgain(); }, Guard());
}

bool LettoDrawingPanel::IsShown() const { return GetNode().ActiveSelf(); }

// Both flags are needed: Hide switches off only the panel's own node, and drawingObj keeps its
// active flag underneath.
bool LettoDrawingPanel::ShowsDraw() const { return IsShown() && drawingObj && drawingObj->ActiveSelf(); }

void LettoDrawingPanel::Show() {
  GetNode().SetActive(true);
  const LettoGame* g = game.Get();
  // A copy, so the claim made at the end of the draw still uses the period that was shown, even if
  // the game has a newer state by then.
  lettoProgress = g && g->Progress() ? std::optional(*g->Progress()) : std::nullopt;
  const LettoProgress progress = lettoProgress.value_or(LettoProgress{});
  if (rewardText) rewardText->text = progress.levels.empty() ? "" : "$" + GeneralText(progress.levels.back().amount);
  LettoExtraTickets extra(GetRuntime().Get<Settings>());
  // The video icon goes once the open period's extra ticket is unlocked, as OnGetExtra then opens
  // the pick panel without a video.
  SetShown(videoIcon, !(progress.current && extra.Unlocked(progress.current->period)));
  ResetTickets();
  // A finished period comes first, but only when its winning numbers are known.
  if (progress.history && progress.history->win) {
    ShowDraw(*progress.history);
  } else {
    ShowWaiting();
  }
}

void LettoDrawingPanel::ShowDraw(const LettoHistroy& drawn) {
  SetShown(waitingObj, false);
  SetShown(finishObj, false);
  SetShown(drawingObj, true);
  SetShown(setWin, true);
  SetShown(getExtraBtn, false);
  SetShown(historyBtn, false);
  if (setWin) setWin->SetNumber(*drawn.win, false);
  // Marks the game as busy with a draw until the reply to the claim clears it.
  if (LettoGame* g = game.Get()) g->isRunning = true;
  // DrawComplete only ever sets this to true, so each draw has to begin from false.
  hit = false;
  SetShown(setOne, !drawn.list.empty());
  if (setOne && !drawn.list.empty()) setOne->SetNumber(drawn.list[0], true);
  if (dateText) dateText->text = WINNING_NUMBERS + drawn.period;
  SetShown(setTwo, drawn.list.size() > 1);
  if (setTwo && drawn.list.size() > 1) setTwo->SetNumber(drawn.list[1], true);
  if (!setWin) return;
  Ref<LettoDrawingPanel> self(this);
  setWin->PlayDrawAnimation([self](bool finish, int32_t number, BallType ballType) {
    if (LettoDrawingPanel* panel = self.Get()) panel->DrawComplete(finish, number, ballType);
  });
}

void LettoDrawingPanel::ShowWaiting() {
  SetShown(waitingObj, true);
  SetShown(finishObj, false);
  SetShown(drawingObj, false);
  SetShown(setWin, false);
  const LettoProgress& progress = *lettoProgress;
  const std::vector<LettoNumber> tickets = progress.current ? progress.current->list : std::vector<LettoNumber>();
  SetShown(setOne, !tickets.empty());
  if (setOne && !tickets.empty()) setOne->SetNumber(tickets[0], false);
  // Two tickets are the most the panel shows; with both taken, the extra ticket and history
  // buttons give way to the second row.
  const bool two = tickets.size() > 1;
  SetShown(setTwo, two);
  if (setTwo && two) setTwo->SetNumber(tickets[1], false);
  SetShown(getExtraBtn, !two);
  SetShown(historyBtn, !two);
  if (dateText) dateText->text = progress.current ? progress.current->period : std::string();
  if (countdownTitle) countdownTitle->text = progress.drawStatus == 1 ? DRAW_RUNNING : NEXT_DRAW;
  // A countdown already running is kept, so showing the panel again does not start it over.
  if (!countdownTimer) StartCountdown(progress.countdown);
}

void LettoDrawingPanel::StartCountdown(int32_t seconds) {
  seconds = std::max(seconds, 0);
  // Widened to 64 bits before multiplying: 3,000,000 seconds in milliseconds would not fit in 32.
  // A countdown of 90 puts the deadline 90,000 ms from now.
  deadlineMs_ = GetRuntime().Get<Clock>().UtcMilliseconds() + int64_t{seconds} * 1000;
  // The handle is stored before the timer starts, because ShowCountdown does nothing without it.
  countdownTimer = Timer::Create(
      1, seconds, [this] { ShowCountdown(); }, [this] { CountdownEnded(); }, true);
  countdownTimer->Start();
}

void LettoDrawingPanel::ShowCountdown() {
  if (!countdownTimer) return;
  const int64_t leftMs = deadlineMs_ - GetRuntime().Get<Clock>().UtcMilliseconds();
  // Rounds up to whole seconds: 4,200 ms left gives 5 and 4,000 ms gives 4, so 0 appears only when
  // the deadline is reached.
  const auto left = static_cast<int32_t>(std::max<int64_t>(0, (leftMs + 999) / 1000));
  // The timer is only moved ahead. With 60 repeats to go and 45 seconds left it skips 15; if the
  // clock was set back, it keeps its own count.
  if (countdownTimer->RepeatCount() > left) countdownTimer->Jump(countdownTimer->RepeatCount() - left);
  if (countdownText)
    countdownText->text = DataScript::GetCountDownTimeCard(std::to_string(countdownTimer->RepeatCount()));
}

void LettoDrawingPanel::CountdownEnded() {
  LettoGame* g = game.Get();
  // Hiding this panel does not stop the countdown, so it can end while the player is picking
  // numbers for the period that has just closed.
  if (g && g->pickNumberPanel && g->pickNumberPanel->IsShown()) g->pickNumberPanel->Hide();
  // Dropped before the new state is fetched, so that ShowWaiting can start the next period's
  // countdown.
  countdownTimer.Reset();
  if (g) g->FetchLettoResult(LettoGame::STATE);
}

void LettoDrawingPanel::StopCountdown() { countdownTimer.Reset(); }

void LettoDrawingPanel::DrawComplete(bool finish, int32_t number, BallType ballType) {
  // The rows are tested separately, not joined with ||, so a ball can be marked on both tickets.
  // Pick comes last in each test and is not called on a hidden row.
  if (setOne && setOne->GetNode().ActiveSelf() && setOne->Pick(number, ballType)) hit = true;
  if (setTwo && setTwo->GetNode().ActiveSelf() && setTwo->Pick(number, ballType)) hit = true;
  // Logged per ball with the result so far: if the third ball is the first match, two losses are
  // logged and every ball from the third on counts as a win.
  Kiv::EventTracker().Track(hit ? "Lotto_win" : LOSE_EVENT);
  GetRuntime().Get<SoundManager>().PlayOnlySe(BALL_SOUND, false);
  if (!finish) return;
  SetShown(finishObj, true);
  SetShown(hitTitleObj, hit);
  SetShown(failTitleObj, !hit);
  for (Node* title : {hitTitleObj, failTitleObj}) {
    if (title) ViewTweens::ScaleFrom(*title, 0, 1, FINISH_TIME);
  }
  // The target is counted from the stored start, not from the current height: a start of -100 ends
  // at 166 however often this runs.
  if (setOne) ViewTweens::AnchoredYTo(setOne->GetNode(), setOnePosY + FINISH_RISE, FINISH_TIME, Ease::OutBounce);
  if (setTwo) ViewTweens::AnchoredYTo(setTwo->GetNode(), setTwoPosY + FINISH_RISE, FINISH_TIME, Ease::OutBounce);
  if (lettoProgress && lettoProgress->history) Claim(lettoProgress->history->period);
}

void LettoDrawingPanel::Claim(const std::string& period) {
  Ref<LettoDrawingPanel> self(this);
  NetworkManager::Instance().FetchLetto(
      LettoGame::CLAIM, std::nullopt, period,
      [self, period](bool success, const std::string& msg, const std::optional<LettoResponse>& data) {
        LettoDrawingPanel* panel = self.Get();
        if (!panel) return;
        LettoGame* g = panel->game.Get();
        // Cleared on any reply, a refusal included, so a claim waiting to be repeated does not
        // keep the game marked as running.
        if (g) g->isRunning = false;
        if (success && data) {
          panel->claimBackOff_.Reset();
          if (g) g->lettoResponse = data;
          panel->GetRuntime().Get<DataScript>().UpdateBalance(data->balances);
          std::vector<LettoPrize> prizes = LettoPrizes::Of(data->rewards.value_or(std::vector<AssetsData>()));
          const Vec3 from = panel->setWin ? panel->setWin->GetNode().WorldPosition() : Vec3{};
          // A claim without prizes still updates the balances, but opens no reward view.
          if (!prizes.empty()) LettoPrizeView::Show(std::move(prizes), from);
          return;
        }
        // Only the drawing code leads to another attempt; other failures end here with the toast.
        if (msg != LettoGame::DRAWING_CODE) {
          Kiv::ShowToast(StringConst::NETWORK_ERROR);
          return;
        }
        // Claims are refused while the next period is drawn: the claim goes again after it.
        if (panel->claimBackOff_.Fresh()) Kiv::ShowToast(StringConst::LETTO_DRAWING);
        panel->GetRuntime()
            .Get<Scheduler>()
            .Start(After(panel->claimBackOff_.Next(),
                         [self, period] {
                           if (LettoDrawingPanel* p = self.Get()) p->Claim(period);
                         }),
                   panel->Guard())
            .Detach();
      });
}

void LettoDrawingPanel::ResetTickets() {
  // Must come before the loop, which copies the heights into its pairs.
  ReadStartHeights();
  hit = false;
  for (auto [row, y] : {std::pair{setOne, setOnePosY}, std::pair{setTwo, setTwoPosY}}) {
    if (!row) continue;
    Node& node = row->GetNode();
    // A rise still under way would go on moving the row away from the place set next.
    ViewTweens::Kill(node);
    node.SetAnchoredPosition({node.AnchoredPosition().x, y});
  }
}

void LettoDrawingPanel::Hide() {
  // Switched off first, so the player does not see the tickets drop back.
  GetNode().SetActive(false);
  ResetTickets();
}

void LettoDrawingPanel::OpenPickPanel() {
  Hide();
  if (LettoGame* g = game.Get(); g && g->pickNumberPanel) g->pickNumberPanel->Show();
}

void LettoDrawingPanel::OnGetExtra() {
  LettoGame* g = game.Get();
  const LettoProgress* progress = g ? g->Progress() : nullptr;
  if (!g || !progress) return;
  // While the numbers are being drawn no ticket can be added, so the game is told to wait instead.
  if (progress->drawStatus == 1) {
    g->WaitForDraw(true);
    return;
  }
  // Kept from before the video, so the unlock goes to the period the player watched it for, even
  // if another has opened meanwhile.
  const std::string period = progress->current ? progress->current->period : std::string();
  Runtime& runtime = GetRuntime();
  // An unlocked period needs no second video.
  if (LettoExtraTickets(runtime.Get<Settings>()).Unlocked(period)) {
    OpenPickPanel();
    return;
  }
  if (Kiv::RewardVideoAd().HasRewardedVideo()) {
    Kiv::EventTracker().Track("Lotto_more");
    Ref<LettoDrawingPanel> self(this);
    Kiv::RewardVideoAd().Show(
        AdConfig::video_letto_extra,
        [self, period](const std::string&) {
          LettoDrawingPanel* panel = self.Get();
          if (!panel) return;
          panel->OpenPickPanel();
          Kiv::EventTracker().Track("Lotto_more_suc");
          LettoExtraTickets(panel->GetRuntime().Get<Settings>()).Unlock(period);
        },
        nullptr, nullptr);
    return;
  }
  // Clears a delegate left by an earlier use, so that closing this dialog does not run it.
  AdFailedView::removeDelegate() = nullptr;
  AdFailedView::Open(runtime, AdConfig::native_letto_extra_ad_failed);
  Kiv::EventTracker().Track("Video_fail", "Video_fail_lotto");
}

void LettoDrawingPanel::OnPlayAgain() {
  // Logged before the pick panel opens: OpenPickPanel hides this panel, and ResetTickets then sets
  // `hit` back to false.
  Kiv::EventTracker().Track(hit ? "Lotto_playagin_winer" : "Lotto_playagin_loser");
  OpenPickPanel();
}

}  // namespace glorvin
