#pragma once
// Reward flights: icons fly from where a reward was won to the counter it goes to, coins to the
// coin counter, a slot token to the token counter, a dollar bill to the cash counter.
//
// Icons are pooled per kind: a new one is made from the kind's template (placed under the manager
// at local position zero) only when that kind's pool is empty, taken from the end of the pool and
// put back when it lands. Every call replaces the one shared completion, which runs when the last
// icon of the kind that lands last-of-its-kind has landed; a kind that lands later finds none.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "base/Math.h"
#include "base/Ref.h"
#include "fx/PathMoveCtrl.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;

class PathMoveManager final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "PathMoveManager";
  static constexpr const char* ADD_COIN_SOUND = "Audio/addCoin";

  // The manager of the current runtime; nullptr until one has woken.
  static PathMoveManager* Instance();

  // Templates and start points, set in the scene.
  Node* moveOri = nullptr;        // coin icon
  Node* moveCouponOri = nullptr;  // token icon, and where token flights start
  Node* moveMoneyOri = nullptr;   // dollar icon, and where cash flights start
  Node* glowParticleSystem = nullptr;

  // Idle icons and flying icons, one pair per kind.
  std::vector<PathMoveCtrl*> moveCtrls, moveUsed;
  std::vector<PathMoveCtrl*> couponCtrls, couponUsed;
  std::vector<PathMoveCtrl*> moneyCtrls, moneyUsed;
  std::function<void()> completeAction;

  // `num` coins fly from `from` to `to` (world positions; callers use 10).
  void Play(int num, Vec3 from, Vec3 to, std::function<void()> complete);
  void Play(int num, const Node& from, const Node& to, std::function<void()> complete);
  // Token icons fly from the token start point to `to` (callers: 1 to the token counter).
  void PlayCoupon(int num, Vec3 to, std::function<void()> complete);
  void PlayCoupon(int num, const Node& to, std::function<void()> complete);
  // Dollar icons fly from the cash start point to `to` (callers: 1 to the cash counter).
  void PlayMoney(int num, Vec3 to, std::function<void()> complete);
  void PlayMoney(int num, const Node& to, std::function<void()> complete);

  // Icons made so far of each kind (pooled or flying).
  size_t MadeCount(PathMoveCtrl::Kind kind) const;

  static void ReadProperties(PathMoveManager& manager, PropertyReader& reader);

  struct State {
    Ref<PathMoveManager> instance;
  };

 protected:
  void Awake() override;

 private:
  PathMoveCtrl* Take(PathMoveCtrl::Kind kind);
  void PlayTokens(PathMoveCtrl::Kind kind, int num, Vec3 to, std::function<void()> complete);
  void CoinArrived(PathMoveCtrl& ctrl);
  void TokenArrived(PathMoveCtrl& ctrl);
  void RunComplete();
  Node* TemplateOf(PathMoveCtrl::Kind kind) const;
  std::vector<PathMoveCtrl*>& Pool(PathMoveCtrl::Kind kind);
  std::vector<PathMoveCtrl*>& Flying(PathMoveCtrl::Kind kind);
};

}  // namespace glorvin
