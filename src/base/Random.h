#pragma once
// The one source of randomness in the game: every draw goes through the runtime's Random, so a
// seeded run repeats exactly. The mapping to ranges is our own (not <random>'s distributions,
// which differ between standard libraries).

#include <cstdint>
#include <string>

namespace glorvin {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t NextU64();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  int64_t Range64(int64_t minInclusive, int64_t maxExclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);
  // Uniform double in [0, 1).
  double Value();
  // A random version-4 UUID text, 36 characters.
  std::string Uuid();

 private:
  uint64_t Below(uint64_t bound);
  uint64_t state_[4];
};

}  // namespace glorvin
