#pragma once
// The interstitial rule of one game: whether the c-th gate query of the day answers yes, from a
// start index and an interval. InsController<T> is the rule made for the game type T.

#include <cstdint>
#include <string>
#include <utility>

namespace glorvin {

class InsBase {
 public:
  explicit InsBase(std::string gameName) : name(std::move(gameName)) {}
  virtual ~InsBase() = default;

  std::string name;  // the game's class name
  int32_t startIndex = 0;
  int32_t interval = 0;

  // The answer to the `count`-th query of the day (counting from 1).
  bool Answers(int32_t count) const {
    if (count == startIndex) return true;
    if (count < startIndex) return false;
    if (interval == 0) return true;
    return (static_cast<int64_t>(count) - startIndex) % interval == 0;
  }
};

template <class T>
class InsController : public InsBase {
 public:
  InsController() : InsBase(T::TYPE_NAME) {}
};

}  // namespace glorvin
