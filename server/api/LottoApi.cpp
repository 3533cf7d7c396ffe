#include "server/api/LottoApi.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "server/context/Accounts.h"
#include "server/economy/Money.h"
#include "server/protocol/FormText.h"
#include "server/protocol/RequestShapes.h"
#include "wire/LettoRecords.h"

namespace glorvin::server {
namespace {

constexpr int32_t ACTIVITY_ID = 60;
constexpr int32_t BLUE_COUNT = 5;
constexpr int32_t BLUE_NUMBERS = 60;
constexpr int32_t RED_NUMBERS = 30;
// After a long pause only the latest periods are drawn.
constexpr int64_t MAX_CATCH_UP = 100;
constexpr int32_t MAX_PAGE_SIZE = 100;
constexpr const char* FILLED_KEY = "lotto_filled_end_ms";

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::string NumbersText(const std::vector<int32_t>& numbers) { return DumpJson(ToJson(numbers)); }

std::vector<int32_t> NumbersOf(const std::string& text) {
  Result<std::vector<int32_t>> numbers = ParseRecord<std::vector<int32_t>>(text);
  return numbers ? *numbers : std::vector<int32_t>();
}

bool ValidDraw(const LettoNumber& draw) {
  if (draw.redNumber < 0 || draw.redNumber >= RED_NUMBERS) return false;
  if (draw.blueNumbers.size() != BLUE_COUNT) return false;
  std::set<int32_t> distinct;
  for (int32_t number : draw.blueNumbers) {
    if (number < 0 || number >= BLUE_NUMBERS || !distinct.insert(number).second) return false;
  }
  return true;
}

std::string LevelId(const PlanLottoLevel& level) { return std::to_string(level.blue) + "+" + (level.red ? "1" : "0"); }

std::vector<LettoNumber> Tickets(Database& db, const Visitor& visitor, const std::string& period) {
  Statement rows = db.Prepare("SELECT blue, red FROM lotto_tickets WHERE visitor_id = ? AND period = ? ORDER BY id");
  rows.Bind(visitor.id).Bind(period);
  std::vector<LettoNumber> tickets;
  while (rows.Next()) {
    LettoNumber ticket;
    ticket.period = period;
    ticket.blueNumbers = NumbersOf(rows.Text(0));
    ticket.redNumber = static_cast<int32_t>(rows.Int(1));
    tickets.push_back(std::move(ticket));
  }
  return tickets;
}

}  // namespace

int64_t LottoApi::IndexAt(int64_t utcMs) const {
  const PlanLotto& plan = context_.plan.lotto;
  return FloorDiv(utcMs, (int64_t{plan.periodSeconds} + plan.drawSeconds) * 1000);
}

LottoApi::Period LottoApi::PeriodAt(int64_t index) const {
  const PlanLotto& plan = context_.plan.lotto;
  Period period;
  period.startMs = index * (int64_t{plan.periodSeconds} + plan.drawSeconds) * 1000;
  period.endMs = period.startMs + int64_t{plan.periodSeconds} * 1000;
  period.drawEndMs = period.endMs + int64_t{plan.drawSeconds} * 1000;
  // Named after its end, the moment its numbers are drawn.
  period.name = ServerClock::UtcCompactText(period.endMs);
  return period;
}

void LottoApi::EnsurePeriod(const Period& period) {
  context_.db->Prepare("INSERT OR IGNORE INTO lotto_periods(period, start_ms, end_ms, draw_end_ms) VALUES (?, ?, ?, ?)")
      .Bind(period.name)
      .Bind(period.startMs)
      .Bind(period.endMs)
      .Bind(period.drawEndMs)
      .Run();
}

void LottoApi::Draw(int64_t now) {
  Database& db = *context_.db;
  const int64_t current = IndexAt(now);
  // The end of the last period created, kept as a time so that a new period length in the plan
  // only shifts where the catching up starts.
  int64_t filled = current - 1;
  {
    Statement read = db.Prepare("SELECT value FROM meta WHERE key = ?");
    read.Bind(FILLED_KEY);
    if (read.Next()) {
      const std::string text = read.Text(0);
      int64_t endMs = 0;
      auto parsed = std::from_chars(text.data(), text.data() + text.size(), endMs);
      if (parsed.ec == std::errc()) filled = std::min(IndexAt(endMs - 1), current - 1);
    }
  }
  for (int64_t index = std::max(filled + 1, current - MAX_CATCH_UP); index < current; ++index) {
    EnsurePeriod(PeriodAt(index));
  }
  db.Prepare("INSERT INTO meta(key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .Bind(FILLED_KEY)
      .Bind(std::to_string(PeriodAt(current - 1).endMs))
      .Run();

  std::vector<std::string> undrawn;
  Statement pending = db.Prepare("SELECT period FROM lotto_periods WHERE blue IS NULL AND draw_end_ms <= ?");
  pending.Bind(now);
  while (pending.Next()) undrawn.push_back(pending.Text(0));
  for (const std::string& period : undrawn) {
    LettoNumber draw;
    if (context_.options.lottoDraw) {
      draw = context_.options.lottoDraw(period);
      if (!ValidDraw(draw))
        context_.Log("lotto: the chosen numbers for " + period + " are not a ticket; drawn instead");
    }
    if (!ValidDraw(draw)) {
      std::vector<int32_t> pool(BLUE_NUMBERS);
      for (int32_t i = 0; i < BLUE_NUMBERS; ++i) pool[i] = i;
      draw.blueNumbers.clear();
      for (int32_t i = 0; i < BLUE_COUNT; ++i) {
        const int64_t pick = i + context_.random.Below(BLUE_NUMBERS - i);
        std::swap(pool[i], pool[pick]);
        draw.blueNumbers.push_back(pool[i]);
      }
      std::sort(draw.blueNumbers.begin(), draw.blueNumbers.end());
      draw.redNumber = static_cast<int32_t>(context_.random.Below(RED_NUMBERS));
    }
    db.Prepare("UPDATE lotto_periods SET blue = ?, red = ? WHERE period = ?")
        .Bind(NumbersText(draw.blueNumbers))
        .Bind(draw.redNumber)
        .Bind(period)
        .Run();
  }
}

Outcome LottoApi::Reply(const Visitor& visitor, int64_t now, std::string curStatus) {
  Database& db = *context_.db;
  const Period open = PeriodAt(IndexAt(now));
  const bool drawing = now >= open.endMs;
  LettoProgress progress;
  progress.drawStatus = drawing ? 1 : 0;
  progress.countdown = SecondsUntil(now, drawing ? open.drawEndMs : open.endMs);
  LettoHistroy current;
  current.period = open.name;
  current.list = Tickets(db, visitor, open.name);
  progress.current = std::move(current);

  Statement unclaimed = db.Prepare(
      "SELECT p.period, p.blue, p.red FROM lotto_periods p "
      "WHERE p.blue IS NOT NULL AND p.draw_end_ms <= ? "
      "AND EXISTS (SELECT 1 FROM lotto_tickets t WHERE t.visitor_id = ? AND t.period = p.period) "
      "AND NOT EXISTS (SELECT 1 FROM lotto_claims c WHERE c.visitor_id = ? AND c.period = p.period) "
      "ORDER BY p.end_ms LIMIT 1");
  unclaimed.Bind(now).Bind(visitor.id).Bind(visitor.id);
  if (unclaimed.Next()) {
    LettoHistroy history;
    history.period = unclaimed.Text(0);
    LettoNumber win;
    win.period = history.period;
    win.blueNumbers = NumbersOf(unclaimed.Text(1));
    win.redNumber = static_cast<int32_t>(unclaimed.Int(2));
    history.win = std::move(win);
    progress.history = std::move(history);
  }
  if (progress.history) progress.history->list = Tickets(db, visitor, progress.history->period);

  Accounts accounts(context_);
  for (const PlanLottoLevel& level : context_.plan.lotto.levels) {
    AssetsData entry;
    const std::string asset = accounts.AssetOf(visitor, level.currency).value_or(level.currency);
    entry.assetType = accounts.AssetType(visitor, asset);
    entry.awardType = entry.assetType;
    entry.currencyCode = asset;
    entry.amount = level.amount;
    entry.id = LevelId(level);
    progress.levels.push_back(std::move(entry));
  }

  LettoResponse data;
  data.activityId = ACTIVITY_ID;
  data.activityCode = ACTIVITY_ID;
  data.curStatus = std::move(curStatus);
  data.uaStatus = ToJsonText(progress, NullPolicy::Omit);
  for (const std::string& asset : accounts.AssetCodes(visitor))
    data.balances.push_back(accounts.AssetRecord(visitor, asset));
  return Outcome::Ok(data);
}

Outcome LottoApi::Tracking(const Visitor& visitor, const Json& json) {
  Result<LettoRequestModel> model = ReadRequest<LettoRequestModel>(json);
  if (!model) return Outcome::Fail(reply_code::BAD_REQUEST, "lotto: " + model.ErrorText());
  if (model->activityId != ACTIVITY_ID) {
    return Outcome::Fail(reply_code::LOTTO_UNKNOWN_ACTIVITY, "no activity " + std::to_string(model->activityId));
  }
  Result<LettoRequest> request = ParseRecord<LettoRequest>(model->uaStatus, REQUEST_JSON_LIMITS);
  if (!request) return Outcome::Fail(reply_code::BAD_REQUEST, "lotto uaStatus: " + request.ErrorText());
  const int64_t now = context_.clock.NowMs();
  Draw(now);
  switch (request->type) {
    case 0: return Reply(visitor, now, "");
    case 1: return Ticket(visitor, now, request->blueNumbers, request->redNumber);
    case 2: return Claim(visitor, now, request->period.value_or(""));
    default: return Outcome::Fail(reply_code::BAD_REQUEST, "lotto: type must be 0, 1 or 2");
  }
}

Outcome LottoApi::Ticket(const Visitor& visitor, int64_t now, const std::optional<std::vector<int32_t>>& blue,
                         int32_t red) {
  const Period open = PeriodAt(IndexAt(now));
  if (now >= open.endMs) return Outcome::Fail(reply_code::LOTTO_DRAWING, "the draw is running");
  LettoNumber ticket;
  ticket.blueNumbers = blue.value_or(std::vector<int32_t>());
  ticket.redNumber = red;
  if (!ValidDraw(ticket)) {
    return Outcome::Fail(reply_code::LOTTO_BAD_TICKET,
                         "a ticket is five different blue numbers 0-59 and one red number 0-29");
  }
  Database& db = *context_.db;
  Statement count = db.Prepare("SELECT COUNT(*) FROM lotto_tickets WHERE visitor_id = ? AND period = ?");
  count.Bind(visitor.id).Bind(open.name);
  if (count.Next() && count.Int(0) >= context_.plan.lotto.maxTickets) {
    return Outcome::Fail(reply_code::LOTTO_TICKET_LIMIT, "no more tickets in this period");
  }
  EnsurePeriod(open);
  db.Prepare("INSERT INTO lotto_tickets(visitor_id, period, blue, red, created_ms) VALUES (?, ?, ?, ?, ?)")
      .Bind(visitor.id)
      .Bind(open.name)
      .Bind(NumbersText(ticket.blueNumbers))
      .Bind(ticket.redNumber)
      .Bind(now)
      .Run();
  return Reply(visitor, now, "");
}

Outcome LottoApi::Claim(const Visitor& visitor, int64_t now, const std::string& period) {
  if (period.empty()) return Outcome::Fail(reply_code::BAD_REQUEST, "lotto claim: no period");
  const Period open = PeriodAt(IndexAt(now));
  if (now >= open.endMs) return Outcome::Fail(reply_code::LOTTO_DRAWING, "the draw is running");
  Database& db = *context_.db;
  Statement row =
      db.Prepare("SELECT blue, red FROM lotto_periods WHERE period = ? AND blue IS NOT NULL AND draw_end_ms <= ?");
  row.Bind(period).Bind(now);
  if (!row.Next()) return Outcome::Fail(reply_code::LOTTO_NOT_DRAWN, "period " + period + " has not been drawn");
  const std::vector<int32_t> winBlue = NumbersOf(row.Text(0));
  const int32_t winRed = static_cast<int32_t>(row.Int(1));

  Statement claimed = db.Prepare("SELECT 1 FROM lotto_claims WHERE visitor_id = ? AND period = ?");
  claimed.Bind(visitor.id).Bind(period);
  if (claimed.Next()) return Outcome::Fail(reply_code::LOTTO_ALREADY_CLAIMED, "period " + period + " was claimed");
  const std::vector<LettoNumber> tickets = Tickets(db, visitor, period);
  if (tickets.empty()) return Outcome::Fail(reply_code::LOTTO_NO_TICKET, "no ticket in period " + period);

  Accounts accounts(context_);
  std::vector<AssetsData> rewards;
  const std::vector<PlanLottoLevel>& levels = context_.plan.lotto.levels;
  for (const LettoNumber& ticket : tickets) {
    int32_t blueMatches = 0;
    for (int32_t number : ticket.blueNumbers) {
      if (std::find(winBlue.begin(), winBlue.end(), number) != winBlue.end()) ++blueMatches;
    }
    const bool redMatch = ticket.redNumber == winRed;
    const PlanLottoLevel* won = nullptr;
    for (const PlanLottoLevel& level : levels) {
      if (blueMatches >= level.blue && (!level.red || redMatch)) won = &level;
    }
    if (!won) continue;
    const std::string asset = accounts.AssetOf(visitor, won->currency).value_or(visitor.currency);
    const LedgerChange change = accounts.Change(visitor, asset, ToMicros(won->amount).value_or(0), "lotto", period);
    if (!change) return change.Refused();
    AssetsData reward;
    reward.assetType = accounts.AssetType(visitor, asset);
    reward.awardType = reward.assetType;
    reward.currencyCode = asset;
    reward.amount = won->amount;
    reward.id = LevelId(*won);
    reward.detailId = std::to_string(change.line);
    rewards.push_back(std::move(reward));
  }
  db.Prepare("INSERT INTO lotto_claims(visitor_id, period, claimed_ms) VALUES (?, ?, ?)")
      .Bind(visitor.id)
      .Bind(period)
      .Bind(now)
      .Run();
  return Reply(visitor, now, ToJsonText(rewards, NullPolicy::Omit));
}

Outcome LottoApi::History(const Visitor&, const Json& query) {
  LettoHistoryRequest request;
  if (Result<void> read = FromJson(query, request); !read) {
    return Outcome::Fail(reply_code::BAD_REQUEST, "lotto history: " + read.ErrorText());
  }
  if (request.pageSize < 1 || request.pageSize > MAX_PAGE_SIZE || request.pageNum < 1) {
    return Outcome::Fail(reply_code::BAD_REQUEST, "lotto history: pageSize 1-100 and pageNum from 1");
  }
  const int64_t now = context_.clock.NowMs();
  Draw(now);
  Statement rows = context_.db->Prepare(
      "SELECT period, blue, red FROM lotto_periods WHERE blue IS NOT NULL AND draw_end_ms <= ? "
      "ORDER BY end_ms DESC LIMIT ? OFFSET ?");
  rows.Bind(now).Bind(request.pageSize).Bind(int64_t{request.pageNum - 1} * request.pageSize);
  LettoHistoryResponse data;
  while (rows.Next()) {
    LettoNumber entry;
    entry.period = rows.Text(0);
    entry.blueNumbers = NumbersOf(rows.Text(1));
    entry.redNumber = static_cast<int32_t>(rows.Int(2));
    data.list.push_back(std::move(entry));
  }
  return Outcome::Ok(data);
}

}  // namespace glorvin::server
