#pragma once
// The coin burst of the reward view and the opened treasure box: coins shoot up from the
// emitter and tumble down, at most `number` of them per Play.

#include "fx/ParticleEmitter.h"

namespace glorvin {

class CoinParticleSystem final : public ParticleEmitter {
 public:
  static constexpr const char* TYPE_NAME = "CoinParticleSystem";
  // The burst is spread over this many seconds.
  float burstTime = 0.6f;
  float minSpeed = 900;
  float maxSpeed = 1700;
  float spread = 40;  // degrees either side of straight up

  // Starts the burst and limits it to `number` particles.
  void Play(int number);
  int Emitted() const { return emitted_; }
  int Limit() const { return limit_; }

  static void ReadProperties(CoinParticleSystem& system, PropertyReader& reader);

 protected:
  int Births(float dt) override;
  void Spawn(Particle& particle, Random& random) override;

 private:
  int limit_ = 0;
  int emitted_ = 0;
  float elapsed_ = 0;
};

}  // namespace glorvin
