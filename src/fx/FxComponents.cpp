#include "fx/FxComponents.h"

#include "fx/BounceTween.h"
#include "fx/CoinParticleSystem.h"
#include "fx/MoneyParticleSystem.h"
#include "fx/PathMoveManager.h"
#include "fx/RotateTween.h"
#include "fx/SnakeTweenObj.h"
#include "fx/ZoomTween.h"
#include "scene/templates/ComponentRegistry.h"

namespace glorvin {

void FxComponents::Register(ComponentRegistry& registry) {
  registry.Register<PathMoveManager>(PathMoveManager::TYPE_NAME, &PathMoveManager::ReadProperties);
  registry.Register<CoinParticleSystem>(CoinParticleSystem::TYPE_NAME, &CoinParticleSystem::ReadProperties);
  registry.Register<MoneyParticleSystem>(MoneyParticleSystem::TYPE_NAME, &MoneyParticleSystem::ReadProperties);
  registry.Register<BounceTween>(BounceTween::TYPE_NAME, &BounceTween::ReadProperties);
  registry.Register<ZoomTween>(ZoomTween::TYPE_NAME, &ZoomTween::ReadProperties);
  registry.Register<RotateTween>(RotateTween::TYPE_NAME, &RotateTween::ReadProperties);
  registry.Register<SnakeTweenObj>(SnakeTweenObj::TYPE_NAME, &SnakeTweenObj::ReadProperties);
}

}  // namespace glorvin
