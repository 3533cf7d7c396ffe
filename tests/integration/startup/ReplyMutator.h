#pragma once
// A hostile server, made from the real one: every answer's JSON (opened and sealed again when
// the channel seals it, and the JSON texts inside its texts) gets numbers the game never sees
// from a sane server, drawn from a seed, so that a run repeats exactly. Reply codes are left
// alone, so the odd numbers reach the game's records rather than only its failure paths.

#include <cstdint>
#include <random>
#include <string>

#include "platform/HttpClient.h"
#include "wire/Json.h"

namespace glorvin::test {

class ReplyMutator {
 public:
  ReplyMutator(uint64_t seed, std::string key, std::string iv);

  void Mutate(HttpResponse& response);
  // Numbers rewritten so far.
  int mutated() const { return mutated_; }

 private:
  void MutateValue(Json& value, bool isCode);

  std::mt19937_64 random_;
  std::string key_;
  std::string iv_;
  int mutated_ = 0;
};

}  // namespace glorvin::test
