/*
 * Runs the lotto as a loop of request, reply and routing. FetchLettoResult sends, OnReply keeps a
 * good reply and works out when it runs out, and Route picks the panel for it; Update, the retry
 * button, Reselect and the back-off wait lead back to a STATE request. The count in pending_ keeps
 * Update and Reselect from asking while a request is out, whereas submitting_ holds back only a
 * second ticket. Reply and back-off callbacks hold a Ref and go on only if it still yields the
 * game.
 */
#include "games/lotto/LettoGame.h"

#include <algorithm>
#include <functional>

#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/StringConst.h"
#include "games/lotto/LettoAboutPanel.h"
#include "games/lotto/LettoDrawingPanel.h"
#include "games/lotto/LettoExtraTickets.h"
#include "games/lotto/LettoHistoryPanel.h"
#include "games/lotto/LettoHowPanel.h"
#include "games/lotto/LettoPickNumberPanel.h"
#include "net/NetworkManager.h"
#include "platform/Settings.h"
#include "scene/Node.h"
#include "sdk/Kiv.h"
#include "ui/ButtonClickHelper.h"
#include "ui/dialogs/LoadingView.h"

namespace glorvin {

namespace {

// `ask` is taken by value so that the coroutine owns it across the wait; a reference could point
// to an argument that died when the caller's statement ended.
Routine AskLater(double seconds, std::function<void()> ask) {
  co_await WaitSeconds(seconds);
  ask();
}

}  // namespace

void LettoGame::BindFields() {
  pickNumberPanel = Bind<LettoPickNumberPanel>("pickNumberPanel");
  drawingPanel = Bind<LettoDrawingPanel>("drawingPanel");
  howPanel = Bind<LettoHowPanel>("howPanel");
  aboutPanel = Bind<LettoAboutPanel>("aboutPanel");
  historyPanel = Bind<LettoHistoryPanel>("historyPanel");
  retryObj = BindNode("retryObj");
  retryBtn = BindNode("retryBtn");
}

void LettoGame::OnCreate() {
  UIView::OnCreate();
  if (pickNumberPanel) pickNumberPanel->game = this;
  if (drawingPanel) drawingPanel->game = this;
}

void LettoGame::Start() {
  ButtonClickHelper::AddClickEvent(
      retryBtn,
      [this](Node&) {
        ShowRetry(false);
        if (LoadingView* loading = LoadingView::Instance()) loading->Show(nullptr);
        FetchLettoResult(STATE);
      },
      Guard());
}

void LettoGame::Update() {
  if (stateEndsMs_ == 0 || Busy() || askAgain_.IsActive()) return;
  if (!pickNumberPanel || !pickNumberPanel->IsShown()) return;
  if (GetRuntime().Get<Clock>().UtcMilliseconds() < stateEndsMs_) return;
  // Cleared before asking, so one expiry sends one request. Only a successful reply sets it again;
  // until then Update returns at its first check.
  stateEndsMs_ = 0;
  FetchLettoResult(STATE);
}

void LettoGame::Enter() {
  BaseGame<LettoGame>::Enter();
  if (LoadingView* loading = LoadingView::Instance()) loading->Show(nullptr);
  FetchLettoResult(STATE);
}

void LettoGame::Exit() {
  BaseGame<LettoGame>::Exit();
  // A wait left running would send another STATE request after the player has left.
  askAgain_.Cancel();
  if (drawingPanel) drawingPanel->StopCountdown();
  // Panels that pushed the back key take it back before they go.
  if (historyPanel && historyPanel->IsShown()) historyPanel->Hide();
  if (aboutPanel && aboutPanel->IsShown()) aboutPanel->Hide();
  if (howPanel && howPanel->IsShown()) howPanel->Hide();
  RemoveFromSuperview();
}

void LettoGame::Reselect() {
  const bool shown = (pickNumberPanel && pickNumberPanel->IsShown()) || (drawingPanel && drawingPanel->IsShown());
  if (shown || Busy()) return;
  ShowRetry(false);
  if (LoadingView* loading = LoadingView::Instance()) loading->Show(nullptr);
  FetchLettoResult(STATE);
}

// Null before the first successful reply and also when the latest one carried no progress. The
// pointer leads into lettoResponse, so it must not be kept across another reply.
const LettoProgress* LettoGame::Progress() const {
  return lettoResponse && lettoResponse->progress ? &*lettoResponse->progress : nullptr;
}

std::string LettoGame::CashCode() const { return GetRuntime().Get<AppConfig>().CURRENCY; }

void LettoGame::FetchLettoResult(int32_t type, const std::optional<LettoNumber>& lettoNumber) {
  if (type == SUBMIT) {
    // One ticket at a time: a second tap while the first is out sends nothing.
    if (submitting_) return;
    submitting_ = true;
    // Only a ticket brings up the loading view here. Callers asking for STATE show it themselves
    // if they want it, so the requests from Update and the back-off start without it.
    if (LoadingView* loading = LoadingView::Instance()) loading->Show(nullptr);
  }
  // Counted before the call, so that even a reply delivered at once finds its request counted when
  // OnReply takes it off.
  ++pending_;
  Ref<LettoGame> self(this);
  NetworkManager::Instance().FetchLetto(
      type, lettoNumber, "",
      [self, type](bool success, const std::string& msg, const std::optional<LettoResponse>& data) {
        if (LettoGame* game = self.Get()) game->OnReply(type, success, msg, data);
        // Stands outside the check above, so the loading view is hidden even when the game is
        // gone.
        if (LoadingView* loading = LoadingView::Instance()) loading->Hide();
      });
}

void LettoGame::OnReply(int32_t type, bool success, const std::string& msg, const std::optional<LettoResponse>& data) {
  --pending_;
  if (type == SUBMIT) submitting_ = false;
  if (success && data) {
    lettoResponse = data;
    // At least one second, so that a countdown of 0 or a reply without progress does not make
    // Update ask again on the next frame. A countdown of 90 puts the end 90,000 ms from now, one
    // of 0 puts it 1,000 ms from now.
    const int32_t countdown = data->progress ? std::max(data->progress->countdown, 1) : 1;
    stateEndsMs_ = GetRuntime().Get<Clock>().UtcMilliseconds() + int64_t{countdown} * 1000;
    backOff_.Reset();
    ShowRetry(false);
    Route(type);
    return;
  }
  if (msg == DRAWING_CODE) {
    WaitForDraw(backOff_.Fresh());
    return;
  }
  Kiv::ShowToast(StringConst::NETWORK_ERROR);
  // A ticket being filled keeps its own way on (its button); anything else needs the state.
  if (type == STATE && !(pickNumberPanel && pickNumberPanel->IsShown())) ShowRetry(true);
}

// The first case that fits wins: a draw on screen, then a won period from the history, then listed
// tickets, then the ticket being filled, and last an empty pick panel.
void LettoGame::Route(int32_t type) {
  const LettoProgress* progress = Progress();
  if (!progress) return;
  // Called for every reply with progress; the panel itself returns at once while its key is
  // stored.
  if (howPanel) howPanel->Show(progress->levels);
  if (progress->current) LettoExtraTickets(GetRuntime().Get<Settings>()).ForgetAllBut(progress->current->period);
  if (!pickNumberPanel || !drawingPanel) return;
  // A draw on screen plays to its end whatever comes in meanwhile.
  if (drawingPanel->ShowsDraw()) return;
  if (progress->history && progress->history->win) {
    pickNumberPanel->Hide();
    drawingPanel->Show();
    Kiv::EventTracker().Track("Lotto_click", "Lotto_click_xiazhu");
    return;
  }
  const bool tickets = progress->current && !progress->current->list.empty();
  // A SUBMIT reply answers the very ticket on the pick panel, so it does not count as filling and
  // may switch to the drawing panel. A STATE reply that lists one ticket while a second is being
  // filled only refreshes the date.
  const bool filling = pickNumberPanel->IsShown() && type != SUBMIT;
  if (tickets && !filling) {
    drawingPanel->Show();
    pickNumberPanel->Hide();
  } else if (filling) {
    pickNumberPanel->ShowDate();
  } else {
    drawingPanel->Hide();
    pickNumberPanel->Show();
  }
}

void LettoGame::WaitForDraw(bool tell) {
  if (tell) Kiv::ShowToast(StringConst::LETTO_DRAWING);
  // The toast comes before this check, so the player is told even if a wait is already running.
  // Returning here also leaves the back-off where it is, as Next is called only for a wait that
  // starts.
  if (askAgain_.IsActive()) return;
  Ref<LettoGame> self(this);
  askAgain_ = GetRuntime().Get<Scheduler>().Start(AskLater(backOff_.Next(),
                                                           [self] {
                                                             if (LettoGame* game = self.Get()) {
                                                               game->FetchLettoResult(STATE);
                                                             }
                                                           }),
                                                  Guard());
}

void LettoGame::ShowAboutPanel() {
  const LettoProgress* progress = Progress();
  // Opens without a state too, then with an empty list of levels.
  if (aboutPanel) aboutPanel->Show(progress ? progress->levels : std::vector<AssetsData>());
}

void LettoGame::ShowRetry(bool shown) {
  if (retryObj) retryObj->SetActive(shown);
}

}  // namespace glorvin
