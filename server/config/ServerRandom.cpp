#include "server/config/ServerRandom.h"

#include <string>

namespace glorvin::server {

ServerRandom::ServerRandom(uint64_t seed) : engine_(seed) {}

int64_t ServerRandom::Below(int64_t bound) {
  if (bound <= 0) return 0;
  return std::uniform_int_distribution<int64_t>(0, bound - 1)(engine_);
}

size_t ServerRandom::ByWeight(const std::vector<int32_t>& weights) {
  int64_t total = 0;
  for (int32_t weight : weights) total += weight > 0 ? weight : 0;
  if (total <= 0) return 0;
  int64_t draw = Below(total);
  for (size_t i = 0; i < weights.size(); ++i) {
    const int64_t weight = weights[i] > 0 ? weights[i] : 0;
    if (draw < weight) return i;
    draw -= weight;
  }
  return weights.size() - 1;
}

std::string FreshToken() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::random_device device;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = device();
    for (int nibble = 0; nibble < 8; ++nibble) {
      token += HEX[word & 15];
      word >>= 4;
    }
  }
  return token;
}

}  // namespace glorvin::server
