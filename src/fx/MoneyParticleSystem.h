#pragma once
// The cash rain of the reward view: dollar bills flutter down across the emitter's rect from
// Play until Stop; the bills already falling finish their fall.

#include "fx/ParticleEmitter.h"

namespace glorvin {

class MoneyParticleSystem final : public ParticleEmitter {
 public:
  static constexpr const char* TYPE_NAME = "MoneyParticleSystem";
  float rate = 9;  // bills per second
  float minFall = 260;
  float maxFall = 480;

  MoneyParticleSystem() {
    sprite = "particle/bill";
    particleSize = 120;
    gravity = 0;
    spin = 90;
  }

  void Play();
  void Stop();
  bool IsPlaying() const { return IsEmitting(); }

  static void ReadProperties(MoneyParticleSystem& system, PropertyReader& reader);

 protected:
  int Births(float dt) override;
  void Spawn(Particle& particle, Random& random) override;

 private:
  float owed_ = 0;
};

}  // namespace glorvin
