#include "fx/MoneyParticleSystem.h"

#include <cmath>

#include "base/Random.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"

namespace glorvin {

void MoneyParticleSystem::ReadProperties(MoneyParticleSystem& system, PropertyReader& reader) {
  ReadCommon(system, reader);
  reader.Read("rate", system.rate);
  reader.Read("minFall", system.minFall);
  reader.Read("maxFall", system.maxFall);
}

void MoneyParticleSystem::Play() {
  emitting_ = true;
  // A first handful at once, so the rain has begun when the amount pops in.
  owed_ = 4;
}

void MoneyParticleSystem::Stop() { emitting_ = false; }

int MoneyParticleSystem::Births(float dt) {
  owed_ += rate * dt;
  const int births = static_cast<int>(owed_);
  owed_ -= static_cast<float>(births);
  return births;
}

void MoneyParticleSystem::Spawn(Particle& p, Random& random) {
  const Vec2 size = GetNode().Size();
  const float fall = random.Range(minFall, maxFall);
  p.position = {random.Range(-0.5f, 0.5f) * size.x, size.y * 0.5f + particleSize};
  p.velocity = {random.Range(-60.0f, 60.0f), -fall};
  p.rotation = spin != 0 ? random.Range(-40.0f, 40.0f) : 0.0f;
  p.spin = spin != 0 ? random.Range(-spin, spin) : 0.0f;
  p.flip = random.Range(0.3f, 0.9f);
  p.phase = random.Range(0.0f, 6.28f);
  p.size = particleSize * (sizeSpread != 0 ? random.Range(1 - sizeSpread, 1 + sizeSpread) : 1.0f);
  p.life = (size.y + 2 * particleSize) / fall;
}

}  // namespace glorvin
