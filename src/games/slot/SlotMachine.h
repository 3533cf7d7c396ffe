#pragma once
// One reel of the slot machine: a column of symbol cells that it moves down one cell at a time.
// Each spin deals the symbols in a new order, spins, and is told the symbol to land on (Stop); it
// then takes as many one-cell steps as bring that symbol to the middle row, after a stagger of
// nine steps per reel number, the last step with an overshoot and the "ding". The reel does not
// decide the outcome: the game passes the symbol.
//
// The cell at list position k stands h * (k - 1) above the reel's rest position, so position 1
// is the middle row; a step moves the reel down by h and the bottom cell to the top (Swap). The
// landing rule relies on 9 symbols: the stagger of 9 steps per reel then leaves the landing cell
// where it was.
//
// A step whose tween is still running when the next step starts (a frame's time rounding) is
// finished first, and the last one before the spin ends, so every step moves exactly one cell and
// the reel always lands.

#include <functional>
#include <string>
#include <vector>

#include "anim/Tween.h"
#include "async/Routine.h"
#include "async/TaskHandle.h"
#include "base/Signal.h"
#include "games/slot/SlotMachineTime.h"
#include "scene/Component.h"

namespace glorvin {

class PropertyReader;
class SlotMachineItem;

class SlotMachine final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "SlotMachine";
  static constexpr const char* DING_SOUND = "Audio/ding";
  static constexpr const char* ITEM_NAME = "Item_";
  static constexpr float STEP_TIME = 0.1f;
  // Seconds of stagger per reel number, in steps of STEP_TIME.
  static constexpr float STAGGER_TIME = 0.9f;
  static constexpr size_t SYMBOLS = 9;
  // How early a step may come for a frame's rounding of the clock.
  static constexpr double STEP_SLACK = 1e-4;
  static constexpr const char* VALID_DATA = "올바른 데이터";
  static constexpr const char* INVALID_DATA =
      "올바르지 않은 데이터. 모든 카운트 총합은 3의 배수여야합니다. 현재 카운트 : ";

  enum class Status { Ready = 0, Running = 1, Skip = 2, Finish = 3 };
  using CompleteDelegate = std::function<void()>;

  // Set in the template.
  std::vector<std::string> randomSprites;  // the symbol images, in prize order
  std::string itemTemplate;                // the template of one cell
  float itemHeightUnit = 140;              // h

  Status slotStatus = Status::Ready;
  // Runs on every change of state with the new state, before it is stored.
  Signal<Status> onStatusChange;
  std::vector<SlotMachineTime> smTimes;
  // The cells, from the bottom row up.
  std::vector<SlotMachineItem*> slotItemList;
  // The symbol dealt to each cell position.
  std::vector<int> originalItemArray;
  TaskHandle routine;
  int delay = 0;
  CompleteDelegate completeDelegate;
  bool canStop = false;

  // Starts a spin (nothing while running); `target` is not used, `reelDelay` staggers the stop,
  // `complete` runs once when this reel lands.
  void StartSlotMachine(int target, int reelDelay, CompleteDelegate complete);
  // The symbol to land on.
  void Stop(int target);
  // Ends a running spin where it stands and clears the reel.
  void StopImmediate();
  void SkipSlotMachine();
  void Init();
  void Initstallize();
  void AddItems();
  void Clear();
  bool IsRunning() const { return slotStatus == Status::Running; }
  bool IsReady() const { return slotStatus == Status::Ready; }
  bool IsFinish() const { return slotStatus == Status::Finish; }
  // The schedule's total time and whether its step count is a multiple of 3, to the debug log.
  void Log() const;

  // The symbol in the middle row (list position 1); -1 without cells.
  int MiddleSymbol() const;
  // The reel's offset from its rest position, in cells (0 at rest, -n after n steps).
  float Offset() const;

  static void ReadProperties(SlotMachine& reel, PropertyReader& reader);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Routine Spin(SlotMachine* self);
  void Rotate(float time, bool isLast);
  void FinishStep();
  void Swap();
  void TweenSkip();
  void OnSkip(Status status);
  void SetStatus(Status status);
  void SetY(float y);

  Tween step_;
  Connection skip_;
  bool spinning_ = false;  // the spin routine has not ended
};

}  // namespace glorvin
