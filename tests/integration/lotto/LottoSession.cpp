/*
 * Sets up a lotto test: the clock is put at a chosen second of a period, then server and client
 * are started and the guide dismissed, after which scripts tap through the game. Server callbacks
 * and test code meet in one mutex-guarded record holding the winning numbers and the request log.
 * Times are counted from the start moment, so Start must run before they mean anything.
 */
#include "LottoSession.h"

#include "ScriptRunner.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "server/config/FaultInjector.h"
#include "support/app/GuideAway.h"

namespace glorvin::test {

LottoSession::LottoSession() {
  side_->win.blueNumbers = {1, 2, 3, 4, 5};
  side_->win.redNumber = 0;
  maxFrames = 30000;
}

void LottoSession::Draws(const LettoNumber& win) {
  std::lock_guard lock(side_->mutex);
  side_->win = win;
}

bool LottoSession::Fault(server::Fault fault) {
  if (fault.path.empty()) fault.path = LOTTO_PATH;
  return static_cast<bool>(server->Faults()->Set(fault));
}

void LottoSession::Start(const std::string& planText, int startSecond) {
  // With startSecond 50, a 60 s period has 10 s left.
  startMs = PERIOD_START_MS + int64_t{startSecond} * 1000;
  rt.clock().SetUtcMilliseconds(startMs);
  serverNowMs = startMs;

  server::ServerOptions options = ServerWith(planText);
  options.seed = 5;
  // The period argument is ignored, so a draw uses whatever numbers were set last.
  options.lottoDraw = [side = side_](const std::string&) {
    std::lock_guard lock(side->mutex);
    return side->win;
  };
  options.log = [side = side_, now = &serverNowMs](server::ServerLogLevel, std::string_view line) {
    std::lock_guard lock(side->mutex);
    side->requests.emplace_back(now->load(), std::string(line));
  };
  // A fatal failure inside a helper only leaves that helper; this check ends Start too.
  ASSERT_NO_FATAL_FAILURE(StartClient(std::move(options)));
  ASSERT_EQ(Play("wait-for //card1//cover 20\nwait 1\n"), 0) << output;
  // A new visitor's guide is not what these tests are about.
  ASSERT_EQ(PutGuideAway(rt.runtime(), [this](const std::string& script) { return Play(script); }), 0) << output;
}

void LottoSession::OpenLotto() {
  ASSERT_EQ(Play("click MainUI//lettoBtn\nwait-for //LettoGame 10\nwait 0.5\n"), 0) << output;
}

std::string LottoSession::PickTicket(const std::vector<int>& blue, int red) {
  std::string script;
  for (int n : blue) script += "click //bluePanel/" + std::to_string(n) + "\n";
  // Five distinct blue numbers must be chosen by now, or this tap quick-picks the rest instead of
  // moving to the red board.
  script += "click //pickNumberPanel/btn\n";
  script += "click //redPanel/" + std::to_string(red) + "\n";
  return script;
}

bool LottoSession::Shown(const std::string& path) {
  auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
  return !found.empty() && found.front()->ActiveInHierarchy();
}

std::vector<double> LottoSession::RequestTimes(const std::string& path) {
  std::lock_guard lock(side_->mutex);
  std::vector<double> times;
  for (const auto& [ms, line] : side_->requests) {
    // One line per request: its answer, or the fault that replaced it.
    if (line.find(" " + path) == std::string::npos) continue;
    times.push_back(static_cast<double>(ms - startMs) / 1000);
  }
  return times;
}

double LottoSession::GameSeconds() const { return static_cast<double>(serverNowMs.load() - startMs) / 1000; }

}  // namespace glorvin::test
