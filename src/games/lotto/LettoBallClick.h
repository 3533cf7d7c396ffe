#pragma once
// What a tap on a lotto ball tells the pick panel: a chosen ball asks to be given back
// (UN_PICK_NUMBER with its number and colour), a free one asks to be chosen (PICK_NUMBER); an
// empty ticket slot (number -1) says nothing.

#include <cstdint>

#include "core/EventCenter.h"
#include "core/EventConst.h"

namespace glorvin {

inline void LettoBallClicked(int32_t index, bool selected, BallType ballType) {
  if (selected) {
    EventCenter::TriggerEvent(EventConst::UN_PICK_NUMBER, index, ballType);
  } else if (index >= 0) {
    EventCenter::TriggerEvent(EventConst::PICK_NUMBER, index);
  }
}

}  // namespace glorvin
