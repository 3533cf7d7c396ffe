#include "fx/PathMoveManager.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Runtime.h"
#include "fx/SceneCopy.h"
#include "fx/SoundManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"

namespace glorvin {

PathMoveManager* PathMoveManager::Instance() { return Runtime::Current().Get<State>().instance.Get(); }

void PathMoveManager::ReadProperties(PathMoveManager& manager, PropertyReader& reader) {
  reader.ReadNode("moveOri", manager.moveOri);
  reader.ReadNode("moveCouponOri", manager.moveCouponOri);
  reader.ReadNode("moveMoneyOri", manager.moveMoneyOri);
  reader.ReadNode("glowParticleSystem", manager.glowParticleSystem);
}

void PathMoveManager::Awake() {
  GetRuntime().Get<State>().instance = this;
  // The templates are only copied, never shown themselves.
  for (Node* node : {moveOri, moveCouponOri, moveMoneyOri}) {
    if (node) node->SetActive(false);
  }
  if (glowParticleSystem) glowParticleSystem->SetActive(false);
}

Node* PathMoveManager::TemplateOf(PathMoveCtrl::Kind kind) const {
  switch (kind) {
    case PathMoveCtrl::Kind::Coin: return moveOri;
    case PathMoveCtrl::Kind::Coupon: return moveCouponOri;
    case PathMoveCtrl::Kind::Money: return moveMoneyOri;
  }
  return nullptr;
}

std::vector<PathMoveCtrl*>& PathMoveManager::Pool(PathMoveCtrl::Kind kind) {
  switch (kind) {
    case PathMoveCtrl::Kind::Coupon: return couponCtrls;
    case PathMoveCtrl::Kind::Money: return moneyCtrls;
    case PathMoveCtrl::Kind::Coin: break;
  }
  return moveCtrls;
}

std::vector<PathMoveCtrl*>& PathMoveManager::Flying(PathMoveCtrl::Kind kind) {
  switch (kind) {
    case PathMoveCtrl::Kind::Coupon: return couponUsed;
    case PathMoveCtrl::Kind::Money: return moneyUsed;
    case PathMoveCtrl::Kind::Coin: break;
  }
  return moveUsed;
}

size_t PathMoveManager::MadeCount(PathMoveCtrl::Kind kind) const {
  auto& self = const_cast<PathMoveManager&>(*this);
  return self.Pool(kind).size() + self.Flying(kind).size();
}

PathMoveCtrl* PathMoveManager::Take(PathMoveCtrl::Kind kind) {
  std::vector<PathMoveCtrl*>& pool = Pool(kind);
  if (!pool.empty()) {
    PathMoveCtrl* ctrl = pool.back();
    pool.pop_back();
    return ctrl;
  }
  Node* templateNode = TemplateOf(kind);
  if (!templateNode) {
    GetScene().GetLog().Error("PathMoveManager: no icon template for this kind of flight");
    return nullptr;
  }
  Node& icon = SceneCopy::CopyImages(*templateNode, GetNode());
  icon.SetActive(false);
  icon.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon.SetAnchoredPosition({0, 0});
  auto& ctrl = icon.AddComponent<PathMoveCtrl>();
  ctrl.kind = kind;
  return &ctrl;
}

void PathMoveManager::Play(int num, Vec3 from, Vec3 to, std::function<void()> complete) {
  completeAction = std::move(complete);
  Random& random = GetScene().GetRuntime().Get<Random>();
  if (glowParticleSystem) glowParticleSystem->SetWorldPosition(to);
  for (int i = 0; i < num; ++i) {
    PathMoveCtrl* ctrl = Take(PathMoveCtrl::Kind::Coin);
    if (!ctrl) break;
    ctrl->GetNode().SetWorldPosition({from.x, from.y, to.z});
    ctrl->arrived = [this](PathMoveCtrl& landed) { CoinArrived(landed); };
    const float jitter = static_cast<float>(random.Range(static_cast<int32_t>(PathMoveCtrl::COIN_JITTER_MIN),
                                                         static_cast<int32_t>(PathMoveCtrl::COIN_JITTER_MAX) + 1));
    ctrl->StartCoinMove(i, {from.x, from.y, to.z}, to, jitter);
    ctrl->GetNode().SetActive(true);
    moveUsed.push_back(ctrl);
  }
  if (moveUsed.empty()) RunComplete();
}

void PathMoveManager::Play(int num, const Node& from, const Node& to, std::function<void()> complete) {
  Play(num, from.WorldPosition(), to.WorldPosition(), std::move(complete));
}

void PathMoveManager::PlayCoupon(int num, Vec3 to, std::function<void()> complete) {
  PlayTokens(PathMoveCtrl::Kind::Coupon, num, to, std::move(complete));
}

void PathMoveManager::PlayCoupon(int num, const Node& to, std::function<void()> complete) {
  PlayCoupon(num, to.WorldPosition(), std::move(complete));
}

void PathMoveManager::PlayMoney(int num, Vec3 to, std::function<void()> complete) {
  PlayTokens(PathMoveCtrl::Kind::Money, num, to, std::move(complete));
}

void PathMoveManager::PlayMoney(int num, const Node& to, std::function<void()> complete) {
  PlayMoney(num, to.WorldPosition(), std::move(complete));
}

void PathMoveManager::PlayTokens(PathMoveCtrl::Kind kind, int num, Vec3 to, std::function<void()> complete) {
  completeAction = std::move(complete);
  Node* start = TemplateOf(kind);
  std::vector<PathMoveCtrl*>& flying = Flying(kind);
  for (int i = 0; i < num; ++i) {
    PathMoveCtrl* ctrl = Take(kind);
    if (!ctrl) break;
    if (start) ctrl->GetNode().SetWorldPosition(start->WorldPosition());
    ctrl->arrived = [this](PathMoveCtrl& landed) { TokenArrived(landed); };
    ctrl->StartTokenMove(i, to);
    ctrl->GetNode().SetActive(true);
    flying.push_back(ctrl);
  }
  if (flying.empty()) RunComplete();
}

void PathMoveManager::CoinArrived(PathMoveCtrl& ctrl) {
  Runtime& runtime = GetScene().GetRuntime();
  runtime.Get<SoundManager>().PlayOnlySe(ADD_COIN_SOUND, false);
  ctrl.GetNode().SetActive(false);
  std::erase(moveUsed, &ctrl);
  moveCtrls.push_back(&ctrl);
  if (glowParticleSystem) glowParticleSystem->SetActive(true);
  if (!moveUsed.empty()) return;
  if (glowParticleSystem) glowParticleSystem->SetActive(false);
  RunComplete();
}

void PathMoveManager::TokenArrived(PathMoveCtrl& ctrl) {
  ctrl.GetNode().SetActive(false);
  std::vector<PathMoveCtrl*>& flying = Flying(ctrl.kind);
  std::erase(flying, &ctrl);
  Pool(ctrl.kind).push_back(&ctrl);
  if (flying.empty()) RunComplete();
}

void PathMoveManager::RunComplete() {
  if (!completeAction) return;
  std::function<void()> action = std::move(completeAction);
  completeAction = nullptr;
  action();
}

}  // namespace glorvin
