/*
 * Computes a note's level directly from its time: Held covers attack, decay and sustain, and Level
 * adds the release.
 */
#include "audio/Envelope.h"

#include <algorithm>

namespace glorvin {

double Envelope::Held(double t) const {
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) return 1.0 - (1.0 - sustain) * (t / decay);
  return sustain;
}

double Envelope::Level(double t, double gate) const {
  if (t <= 0) return 0;
  if (t < gate) return Held(t);
  if (release <= 0) return 0;
  const double fall = (t - gate) / release;
  // With an attack of 0.005, a gate of 0.0025 starts the fall from 0.5.
  return fall >= 1.0 ? 0.0 : Held(gate) * (1.0 - fall);
}

}  // namespace glorvin
