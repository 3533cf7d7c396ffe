#pragma once
// One play position of a day's progress list, stored as JSON under the day's dated key.

#include <cstdint>

#include "wire/Record.h"

namespace glorvin {

struct ProgressItem {
  int32_t index = 0;
  bool motivated = false;  // this play needs a video
  int32_t spanToNext = 0;  // free position: plays left before the next video position
  bool last = false;
  int32_t motiveteIndex = 0;  // a count of video positions
  int64_t startTime = 0;      // corrected time stamp at which this position's cool-down started; 0 = not started
  bool needLock = false;      // reaching this video position starts a cool-down
  GLORVIN_RECORD(ProgressItem, GV_FIELD(index), GV_FIELD(motivated), GV_FIELD(spanToNext), GV_FIELD(last),
                 GV_FIELD(motiveteIndex), GV_FIELD(startTime), GV_FIELD(needLock))

  static ProgressItem Make(int32_t index, bool last) {
    ProgressItem item;
    item.index = index;
    item.last = last;
    return item;
  }
};

}  // namespace glorvin
