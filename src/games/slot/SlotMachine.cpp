/*
 * Moves a reel by tweening its node down one cell at a time and lifting the bottom cell to the top
 * after each step. StartSlotMachine deals new cells and starts the Spin routine, which keeps
 * stepping until Stop has added a schedule, then runs the stagger and that schedule. Stop must
 * follow the start, because dealing empties the schedule. The routine sets the pace while each
 * step's tween does the moving, and the tween's completion swaps the cells and, on the last step,
 * reports the landing.
 */
#include "games/slot/SlotMachine.h"

#include <algorithm>
#include <utility>

#include "anim/PropertyTweener.h"
#include "anim/TweenManager.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "fx/SoundManager.h"
#include "games/slot/SlotMachineItem.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "ui/TemplateManager.h"
#include "wire/NumberText.h"

namespace glorvin {

void SlotMachine::ReadProperties(SlotMachine& reel, PropertyReader& reader) {
  if (const nlohmann::json* list = reader.Raw("randomSprites")) {
    if (!list->is_array()) return reader.Fail("randomSprites", "must be a list of sprite names");
    for (const auto& name : *list) {
      if (!name.is_string()) return reader.Fail("randomSprites", "must be a list of sprite names");
      reel.randomSprites.push_back(name.get<std::string>());
    }
  }
  reader.Read("itemTemplate", reel.itemTemplate);
  reader.Read("itemHeightUnit", reel.itemHeightUnit);
}

void SlotMachine::Awake() {
  skip_ = onStatusChange.Connect([this](Status status) { OnSkip(status); });
  // A wrong count is logged but not refused. With 8 symbols, for example, the 9-step stagger would
  // carry reel 1 one cell past its target.
  if (randomSprites.size() != SYMBOLS) {
    GetScene().GetLog().Error(GetNode().Path() + ": a reel needs " + std::to_string(SYMBOLS) +
                              " symbols to land, not " + std::to_string(randomSprites.size()));
  }
}

void SlotMachine::OnDestroy() {
  step_.Kill();
  routine.Cancel();
  skip_.Disconnect();
}

// Listeners run before the state is stored, so one that reads slotStatus still sees the old state
// and should use its argument.
void SlotMachine::SetStatus(Status status) {
  onStatusChange.Emit(status);
  slotStatus = status;
}

// Cancels only the routine; the step still moving notices the Skip state in its update and resets
// the reel there.
void SlotMachine::OnSkip(Status status) {
  if (status == Status::Skip) routine.Cancel();
}

void SlotMachine::SetY(float y) {
  Node& node = GetNode();
  node.SetAnchoredPosition({node.AnchoredPosition().x, y});
}

// With h = 140, a y of -280 gives -2. A height of zero or less gives 0 instead of a division.
float SlotMachine::Offset() const { return itemHeightUnit > 0 ? GetNode().AnchoredPosition().y / itemHeightUnit : 0; }

int SlotMachine::MiddleSymbol() const { return slotItemList.size() > 1 ? slotItemList[1]->id : -1; }

void SlotMachine::Init() {
  Initstallize();
  AddItems();
}

// The reel must go back to y = 0 because steps only ever lower it, and newly dealt cells are
// placed relative to the rest position.
void SlotMachine::Initstallize() {
  Clear();
  SetStatus(Status::Ready);
  SetY(0);
}

void SlotMachine::Clear() {
  for (const auto& child : GetNode().Children()) child->Destroy();
  // The list holds plain pointers to the cells just destroyed, so it has to be emptied with them.
  slotItemList.clear();
}

void SlotMachine::AddItems() {
  Runtime& runtime = GetRuntime();
  Random& random = runtime.Get<Random>();
  TemplateManager& templates = runtime.Get<TemplateManager>();
  const int count = static_cast<int>(randomSprites.size());
  std::vector<int> pool(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) pool[static_cast<size_t>(k)] = k;
  originalItemArray.clear();
  for (int i = 0; i < count; ++i) {
    // Never the last entry while others are left: the last symbol always lands in the last cell.
    const int32_t at = random.Range(0, static_cast<int32_t>(pool.size()) - 1);
    const int symbol = pool[static_cast<size_t>(at)];
    Node* cell = templates.Instantiate(itemTemplate, &GetNode());
    if (cell) {
      cell->SetName(ITEM_NAME + std::to_string(i));
      // With h = 140, cell 0 stands at -140, cell 1 at 0 (the middle row) and cell 8 at 980.
      cell->SetAnchoredPosition({0, itemHeightUnit * static_cast<float>(i - 1)});
      SlotMachineItem* item = cell->GetComponent<SlotMachineItem>();
      if (!item) item = &cell->AddComponent<SlotMachineItem>();
      item->ItemOriginalArrayIndex = i;
      item->SetSprite(randomSprites[static_cast<size_t>(symbol)], symbol);
      slotItemList.push_back(item);
    }
    pool.erase(pool.begin() + at);
    originalItemArray.push_back(symbol);
  }
  smTimes.clear();
}

void SlotMachine::StartSlotMachine(int, int reelDelay, CompleteDelegate complete) {
  if (IsRunning()) return;
  delay = reelDelay;
  // The old tween and routine are stopped before the cells are replaced, so neither can move or
  // swap the new ones.
  step_.Kill();
  routine.Cancel();
  Initstallize();
  completeDelegate = std::move(complete);
  canStop = false;
  AddItems();
  spinning_ = true;
  routine = GetRuntime().Get<Scheduler>().Start(Spin(this), Guard());
}

// Turns a symbol into a step count. If symbol 4 was dealt to cell 6, index is 6, n is 3 and count
// is 6 - 4 - 1 + 3 + 9 = 13. With the first step, already under way but not yet swapped, that
// makes 14; less a full turn of 9, cell 6 moves down 5 places to list position 1, the middle row.
void SlotMachine::Stop(int target) {
  const auto found = std::find(originalItemArray.begin(), originalItemArray.end(), target);
  const int index = found == originalItemArray.end() ? -1 : static_cast<int>(found - originalItemArray.begin());
  int n = 0;
  for (size_t k = 0; k < slotItemList.size(); ++k) {
    if (slotItemList[k]->ItemOriginalArrayIndex == target) n = static_cast<int>(k) - 1;
  }
  int count = index - target - 1 + n + static_cast<int>(randomSprites.size());
  if (count < 1) {
    // A symbol the reel does not have: it still lands (somewhere) rather than spin for ever.
    GetScene().GetLog().Error(GetNode().Path() + ": no symbol " + std::to_string(target) + " to stop at");
    count = static_cast<int>(SYMBOLS);
  }
  smTimes.push_back({STEP_TIME, static_cast<float>(count)});
  canStop = true;
}

void SlotMachine::StopImmediate() {
  if (!IsRunning()) return;
  step_.Kill();
  routine.Cancel();
  spinning_ = false;
  // Dropped before the state changes, so an aborted spin never reports a landing. Listeners then
  // get Finish, followed by Ready from the reset.
  completeDelegate = nullptr;
  SetStatus(Status::Finish);
  Initstallize();
}

void SlotMachine::SkipSlotMachine() { SetStatus(Status::Skip); }

Routine SlotMachine::Spin(SlotMachine* self) {
  Scheduler& scheduler = self->GetRuntime().Get<Scheduler>();
  // The steps keep to one timeline from the spin's start, so a frame's rounding never adds up.
  double due = scheduler.Now(TimeKind::Scaled);
  const auto step = [&](float time, bool isLast) {
    self->Rotate(time, isLast);
    due += time;
    return WaitUntil([&scheduler, &due] { return scheduler.Now(TimeKind::Scaled) + STEP_SLACK >= due; });
  };
  self->SetStatus(Status::Running);
  // The reel takes its first step before it hears where to stop (the game tells it in the same
  // frame as it starts): the landing rule counts that step.
  do {
    co_await step(STEP_TIME, false);
  } while (!self->canStop);
  // Reel 0 adds no steps, reel 1 adds 9 and reel 2 adds 18, each a whole number of turns.
  for (int i = 0; static_cast<float>(self->delay) * STAGGER_TIME / STEP_TIME > static_cast<float>(i); ++i) {
    co_await step(STEP_TIME, false);
  }
  const std::vector<SlotMachineTime> schedule = self->smTimes;
  for (size_t e = 0; e < schedule.size(); ++e) {
    const int count = static_cast<int>(schedule[e].count);
    for (int h = 0; h < count; ++h) {
      const bool isLast = e + 1 == schedule.size() && h + 1 == count;
      if (isLast) self->GetRuntime().Get<SoundManager>().PlayOnlySe(DING_SOUND, false);
      co_await step(schedule[e].time, isLast);
    }
  }
  // The last step must complete before spinning_ is cleared: its update would otherwise take the
  // cleared flag for an abort and deal the reel anew instead of landing it.
  self->FinishStep();
  self->spinning_ = false;
  if (self->slotStatus != Status::Finish) self->SetStatus(Status::Finish);
}

void SlotMachine::FinishStep() {
  if (step_.IsActive()) step_.Complete();
}

void SlotMachine::Rotate(float time, bool isLast) {
  // Completing the previous step first puts the reel on a cell boundary. Starting from -130
  // instead of -140 would aim at -270 and leave the reel 10 off.
  FinishStep();
  const float from = GetNode().AnchoredPosition().y;
  Ref<SlotMachine> self(this);
  step_ = GetRuntime()
              .Get<TweenManager>()
              .To<float>([self] { return self ? self->GetNode().AnchoredPosition().y : 0.0f; },
                         [self](float y) {
                           if (SlotMachine* reel = self.Get()) reel->SetY(y);
                         },
                         from - itemHeightUnit, time)
              .SetEase(isLast ? Ease::OutBack : Ease::Linear)
              .SetTarget(GetNode().Id())
              .SetGuard(Guard())
              .OnUpdate([self] {
                SlotMachine* reel = self.Get();
                // Reached past this check only when the reel is skipped or its spin has ended; the
                // step is then dropped without a swap.
                if (!reel || (reel->spinning_ && reel->slotStatus != Status::Skip)) return;
                reel->step_.Kill();
                reel->TweenSkip();
              })
              .OnComplete([self, isLast] {
                SlotMachine* reel = self.Get();
                if (!reel) return;
                reel->Swap();
                if (!isLast) return;
                reel->SetStatus(Status::Finish);
                // The callback is taken out before it is called, so it runs once and may set a new
                // one by starting another spin. The state is already Finish, so such a start is
                // not refused.
                if (CompleteDelegate done = std::exchange(reel->completeDelegate, nullptr)) done();
              });
}

// Keeps list position 1 on the middle row after a step. On the first swap with h = 140 the bottom
// cell goes from -140 to 1120, which the reel's own -140 brings to 980, the old top row.
void SlotMachine::Swap() {
  if (slotItemList.empty()) return;
  SlotMachineItem* bottom = slotItemList.front();
  const Vec2 top = slotItemList.back()->GetNode().AnchoredPosition();
  bottom->GetNode().SetAnchoredPosition({top.x, top.y + itemHeightUnit});
  std::rotate(slotItemList.begin(), slotItemList.begin() + 1, slotItemList.end());
}

// Leaves a freshly dealt reel at rest, not the symbol passed to Stop.
void SlotMachine::TweenSkip() {
  GetNode().SetAnchoredPosition({0, 0});
  Clear();
  AddItems();
  SetStatus(Status::Finish);
}

void SlotMachine::Log() const {
  float steps = 0;
  float seconds = 0;
  for (const SlotMachineTime& entry : smTimes) {
    steps += entry.count;
    seconds += entry.time * entry.count;
  }
  // The log keeps one message to a line: the total and the verdict are two.
  auto& log = GetScene().GetLog();
  log.Debug("Time :: " + GeneralText(seconds));
  const int whole = static_cast<int>(steps);
  // A total of 12 steps is logged as valid and 13 as invalid; the result does not affect the spin.
  log.Debug(whole % 3 == 0 ? std::string(VALID_DATA) : std::string(INVALID_DATA) + std::to_string(whole));
}

}  // namespace glorvin
