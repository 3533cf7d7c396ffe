#include "fx/CoinParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "scene/PropertyReader.h"

namespace glorvin {

void CoinParticleSystem::ReadProperties(CoinParticleSystem& system, PropertyReader& reader) {
  ReadCommon(system, reader);
  reader.Read("burstTime", system.burstTime);
  reader.Read("minSpeed", system.minSpeed);
  reader.Read("maxSpeed", system.maxSpeed);
  reader.Read("spread", system.spread);
}

void CoinParticleSystem::Play(int number) {
  limit_ = std::max(0, number);
  emitted_ = 0;
  elapsed_ = 0;
  emitting_ = limit_ > 0;
}

int CoinParticleSystem::Births(float dt) {
  elapsed_ += dt;
  const float share = burstTime > 0 ? std::min(1.0f, elapsed_ / burstTime) : 1.0f;
  const int due = std::min(limit_, static_cast<int>(std::ceil(share * static_cast<float>(limit_))));
  const int births = std::max(0, due - emitted_);
  emitted_ += births;
  if (emitted_ >= limit_) emitting_ = false;
  return births;
}

void CoinParticleSystem::Spawn(Particle& p, Random& random) {
  const float angle = (90.0f + random.Range(-spread, spread)) * 3.14159265f / 180.0f;
  const float speed = random.Range(minSpeed, maxSpeed);
  p.position = {random.Range(-30.0f, 30.0f), random.Range(-20.0f, 20.0f)};
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.rotation = spin != 0 ? random.Range(0.0f, 360.0f) : 0.0f;
  p.spin = spin != 0 ? random.Range(-spin, spin) : 0.0f;
  p.flip = random.Range(0.8f, 2.2f);
  p.phase = random.Range(0.0f, 6.28f);
  p.size = particleSize * (sizeSpread != 0 ? random.Range(1 - sizeSpread, 1 + sizeSpread) : 1.0f);
  p.life = random.Range(1.4f, 2.0f);
}

}  // namespace glorvin
