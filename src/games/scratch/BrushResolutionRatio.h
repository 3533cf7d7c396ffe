#pragma once
// How fine the scratch surface's reveal mask is, against its rect: the rect's width and height are
// divided by 16 minus the value. The values are the ones templates store.

#include <cstdint>

namespace glorvin {

enum class BrushResolutionRatio : int32_t { _1x = 0, _2x = 8, _4x = 12, _8x = 14, _16x = 16 };

}  // namespace glorvin
