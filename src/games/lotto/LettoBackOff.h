#pragma once
// How long to wait before asking the lotto server again while it keeps answering that the draw
// is running: 1 s, then twice as long each time, at most 30 s, until an answer gets through.

namespace glorvin {

class LettoBackOff {
 public:
  static constexpr double FIRST = 1;
  static constexpr double LONGEST = 30;

  // The wait before the next attempt; each call doubles the one after it.
  double Next();
  // True until the first Next() since the last Reset(): the player is told once per run.
  bool Fresh() const { return next_ == FIRST; }
  void Reset() { next_ = FIRST; }

 private:
  double next_ = FIRST;
};

}  // namespace glorvin
