#pragma once
// The draws of prizes and winning numbers: seeded, so a test can fix them. Used only under the
// server's database mutex.

#include <cstdint>
#include <random>
#include <vector>

namespace glorvin::server {

class ServerRandom {
 public:
  explicit ServerRandom(uint64_t seed);

  // Uniform in [0, bound); 0 for a bound of 0 or less.
  int64_t Below(int64_t bound);
  // An index drawn by weight; weights below 0 count as 0, and all-zero weights give index 0.
  size_t ByWeight(const std::vector<int32_t>& weights);

 private:
  std::mt19937_64 engine_;
};

// 32 hex digits from the system's entropy source, whatever the seed: session tokens must not
// repeat across test runs that share a seed.
std::string FreshToken();

}  // namespace glorvin::server
