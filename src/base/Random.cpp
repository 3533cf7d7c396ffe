/*
 * A seed is spread over four state words, and each 64-bit draw then advances them. Integer ranges
 * go through Below, while the floating-point ones scale the top 53 bits of a draw. Since all
 * methods share that state, adding, dropping or reordering a draw changes every later result of a
 * seeded run.
 */
#include "base/Random.h"

#include <cstdio>

namespace glorvin {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances the local seed at each call, so the four words differ even for seed 0.
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

// Unbiased: rejects the top slice that would favour small values.
uint64_t Random::Below(uint64_t bound) {
  if (bound == 0) return 0;
  // The limit is a multiple of bound, so each remainder is equally frequent below it. For bound 10
  // it is UINT64_MAX - 5, and the six values from there up are drawn again.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x;
  do {
    x = NextU64();
  } while (x >= limit);
  return x % bound;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  // An empty range returns before any draw, so it leaves the state as it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Below(span)));
}

int64_t Random::Range64(int64_t minInclusive, int64_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Unsigned subtraction wraps, so even a span wider than INT64_MAX comes out right where the
  // signed one would overflow.
  const uint64_t span = static_cast<uint64_t>(maxExclusive) - static_cast<uint64_t>(minInclusive);
  return static_cast<int64_t>(static_cast<uint64_t>(minInclusive) + Below(span));
}

double Random::Value() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

float Random::Range(float min, float max) {
  // The divisor is 2^53 - 1, the largest draw itself, so max can be reached; Value() divides by
  // 2^53 and stays below 1.
  const double u = static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return static_cast<float>(min + (double{max} - min) * u);
}

std::string Random::Uuid() {
  uint64_t hi = NextU64(), lo = NextU64();
  // These two masks set the version digit to 4 and the top two bits of lo to the variant 10.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

}  // namespace glorvin
