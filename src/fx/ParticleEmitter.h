#pragma once
// The small particle engine behind the reward view's bursts: sprites on pooled child nodes of
// the emitter, moved every frame on the frame clock (velocity, gravity, spin, a fade at the end
// of their life). Subclasses decide when particles are born and how they start.

#include <cstddef>
#include <string>
#include <vector>

#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;
class Random;

class ParticleEmitter : public Component {
 public:
  struct Particle {
    Node* node = nullptr;
    Vec2 position;  // in the emitter's own space, from its pivot
    Vec2 velocity;  // units per second
    float rotation = 0;
    float spin = 0;  // degrees per second
    float flip = 0;  // turns per second about the vertical axis (0: none)
    float phase = 0;
    float age = 0;
    float life = 1;
    float size = 64;
    bool alive = false;
  };

  std::string sprite = "particle/coin";
  float particleSize = 72;
  float gravity = -2400;  // units per second squared, y up
  float fadeTime = 0.3f;
  // Degrees per second a particle may spin either way (0: none; a turned sprite draws slower).
  float spin = 240;
  // How much particles differ in size either way, as a share of particleSize.
  float sizeSpread = 0.2f;

  size_t AliveCount() const;
  size_t PoolSize() const { return particles_.size(); }
  bool IsEmitting() const { return emitting_; }

  static void ReadCommon(ParticleEmitter& emitter, PropertyReader& reader);

 protected:
  void Update() override;
  void OnDisable() override;

  // Births this frame, given the frame's seconds.
  virtual int Births(float dt) = 0;
  virtual void Spawn(Particle& particle, Random& random) = 0;

  void Emit(int count);
  void Clear();
  Random& Rng() const;

  bool emitting_ = false;

 private:
  Particle& Free();
  void Place(Particle& particle) const;

  std::vector<Particle> particles_;
};

}  // namespace glorvin
