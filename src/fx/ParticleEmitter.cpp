#include "fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"

namespace glorvin {

void ParticleEmitter::ReadCommon(ParticleEmitter& emitter, PropertyReader& reader) {
  reader.Read("sprite", emitter.sprite);
  reader.Read("particleSize", emitter.particleSize);
  reader.Read("gravity", emitter.gravity);
  reader.Read("fadeTime", emitter.fadeTime);
  reader.Read("spin", emitter.spin);
  reader.Read("sizeSpread", emitter.sizeSpread);
}

Random& ParticleEmitter::Rng() const { return GetScene().GetRuntime().Get<Random>(); }

size_t ParticleEmitter::AliveCount() const {
  return static_cast<size_t>(
      std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

ParticleEmitter::Particle& ParticleEmitter::Free() {
  for (Particle& p : particles_) {
    if (!p.alive) return p;
  }
  Node& node = GetNode().CreateChild("Particle");
  auto& image = node.AddComponent<UIImage>();
  image.SetSprite(sprite);
  image.raycastTarget = false;
  image.preserveAspect = true;
  Particle made;
  made.node = &node;
  particles_.push_back(made);
  return particles_.back();
}

void ParticleEmitter::Emit(int count) {
  Random& random = Rng();
  for (int i = 0; i < count; ++i) {
    Particle& p = Free();
    Node* node = p.node;
    p = Particle();
    p.node = node;
    p.size = particleSize;
    Spawn(p, random);
    p.alive = true;
    p.node->SetActive(true);
    Place(p);
  }
}

void ParticleEmitter::Clear() {
  for (Particle& p : particles_) {
    p.alive = false;
    if (p.node) p.node->SetActive(false);
  }
}

void ParticleEmitter::Place(Particle& p) const {
  Node& node = *p.node;
  node.SetAnchoredPosition(p.position);
  node.SetSizeDelta({p.size, p.size});
  node.SetLocalRotation(p.rotation);
  const float sx = p.flip != 0 ? std::max(0.15f, std::abs(std::cos(p.phase))) : 1.0f;
  node.SetLocalScale({sx, 1, 1});
  if (auto* image = node.GetComponent<UIImage>()) {
    const float left = p.life - p.age;
    image->color.a = fadeTime > 0 && left < fadeTime ? std::max(0.0f, left / fadeTime) : 1.0f;
  }
}

void ParticleEmitter::Update() {
  const float dt = static_cast<float>(GetScene().GetRuntime().Get<Clock>().DeltaTime());
  if (emitting_) Emit(Births(dt));
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    p.age += dt;
    if (p.age >= p.life) {
      p.alive = false;
      p.node->SetActive(false);
      continue;
    }
    p.velocity.y += gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
    p.phase += p.flip * dt * 6.2831853f;
    Place(p);
  }
}

void ParticleEmitter::OnDisable() {
  emitting_ = false;
  Clear();
}

}  // namespace glorvin
