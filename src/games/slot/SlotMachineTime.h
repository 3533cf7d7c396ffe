#pragma once
// One entry of a reel's stop schedule: `count` steps of `time` seconds each.

namespace glorvin {

struct SlotMachineTime {
  float time = 0;
  float count = 0;
};

}  // namespace glorvin
