#include "games/scratch/ThemeBag.h"

#include <algorithm>
#include <utility>

#include "base/Runtime.h"
#include "net/DataScript.h"

namespace glorvin {

ThemeBag::ThemeBag(Runtime& runtime) : data_(runtime.Get<DataScript>()) {}

std::vector<int32_t> ThemeBag::Peek(size_t n) {
  std::vector<int32_t> ahead(data_.nums.begin(), data_.nums.begin() + std::min(n, data_.nums.size()));
  if (ahead.size() < n && next_.empty()) {
    // The session shuffles a round into its own list: let it, then put the round in progress back.
    std::vector<int32_t> current = std::move(data_.nums);
    data_.InitRandom();
    next_ = std::move(data_.nums);
    data_.nums = std::move(current);
  }
  for (size_t i = 0; ahead.size() < n && i < next_.size(); ++i) ahead.push_back(next_[i]);
  return ahead;
}

int32_t ThemeBag::Draw() {
  if (data_.nums.empty() && !next_.empty()) {
    data_.nums = std::move(next_);
    next_.clear();
  }
  return data_.GetRandom();
}

}  // namespace glorvin
