#pragma once
// ADSR envelope: linear rise to 1 over `attack`, fall to `sustain` over `decay`, hold while the
// note is held, then a linear fall to exactly 0 over `release`, from wherever the level was when
// the note was let go. Starting and ending at 0 is what keeps notes free of clicks.

namespace glorvin {

struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  // The level `t` seconds into a note held for `gate` seconds.
  double Level(double t, double gate) const;
  // When a note held for `gate` seconds falls silent.
  double End(double gate) const { return gate + release; }

 private:
  double Held(double t) const;
};

}  // namespace glorvin
