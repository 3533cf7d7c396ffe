#pragma once
// The scratch cards' themes in the order the cards will wear them: every run of ten draws gives
// themes 1 to 10 once each, shuffled with the runtime's Random. The round in progress is the
// session's (DataScript::nums, RandomNum); the bag adds a look ahead, so that the art of the
// next covers can be painted before they are shown. A runtime service.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glorvin {

class DataScript;
class Runtime;

class ThemeBag {
 public:
  explicit ThemeBag(Runtime& runtime);

  // The next `n` themes Draw will give, in order, without drawing them. Looking past the round
  // in progress shuffles the next round now rather than when it starts.
  std::vector<int32_t> Peek(size_t n);
  // The next theme; it becomes the session's RandomNum, the theme the cards are dressed in.
  int32_t Draw();

 private:
  DataScript& data_;
  // The round after the one in progress, when a look ahead needed it.
  std::vector<int32_t> next_;
};

}  // namespace glorvin
