#pragma once
// One pooled icon of a reward flight. A coin flies along a three-point path to its counter; a
// token or a dollar bill swells where it appeared and then shrinks into its counter. When it
// lands it tells the manager that owns it, which puts it back into its pool.

#include <cstdint>
#include <functional>

#include "anim/Tween.h"
#include "base/Math.h"
#include "scene/Component.h"

namespace glorvin {

class PathMoveCtrl final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "PathMoveCtrl";
  enum class Kind { Coin, Coupon, Money };

  static constexpr double STAGGER = 0.1;
  static constexpr double COIN_GROW = 0.1;
  static constexpr double COIN_FLIGHT = 1.0;
  static constexpr float COIN_JITTER_MIN = -10;  // whole offsets -10 .. 9 added to the midpoint's x
  static constexpr float COIN_JITTER_MAX = 9;
  static constexpr double TOKEN_GROW = 0.8;
  static constexpr float TOKEN_GROW_SCALE = 1.5f;
  static constexpr double TOKEN_RISE = 0.5;
  static constexpr float TOKEN_RISE_BY = 10;
  static constexpr double TOKEN_FLIGHT = 0.5;
  static constexpr float TOKEN_END_SCALE = 0.2f;
  static constexpr float TOKEN_END_ALPHA = 0.5f;

  Kind kind = Kind::Coin;
  // Runs once when the icon lands.
  std::function<void(PathMoveCtrl&)> arrived;

  // The coin flight of the icon with index `index` of its batch, from `from` to `to` (world
  // positions), through the midpoint shifted by `jitterX` in x.
  void StartCoinMove(int index, Vec3 from, Vec3 to, float jitterX);
  // The token (and cash) flight from where the icon stands now to `to`.
  void StartTokenMove(int index, Vec3 to);
  void Stop();

  // A point `t` (0..1) of the way along the path a -> b -> c at constant speed.
  static Vec3 AlongPath(Vec3 a, Vec3 b, Vec3 c, float t);

 protected:
  void OnDestroy() override { Stop(); }

 private:
  void Land();

  Tween flight_;
};

}  // namespace glorvin
