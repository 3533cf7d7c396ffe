#include "games/lotto/LettoSetController.h"

#include "anim/Ease.h"
#include "anim/TweenWait.h"
#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Runtime.h"
#include "games/lotto/LettoPickNumber.h"
#include "scene/CanvasGroup.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "ui/ViewTweens.h"
#include "wire/LettoRecords.h"

namespace glorvin {

namespace {

CanvasGroup& GroupOf(Node& node) {
  if (auto* group = node.GetComponent<CanvasGroup>()) return *group;
  return node.AddComponent<CanvasGroup>();
}

Routine DropBall(LettoPickNumber* ball, double wait, float y, bool last, LettoSetController::DrawComplete done) {
  co_await WaitSeconds(wait);
  Node& node = ball->GetNode();
  ViewTweens::AnchoredYTo(node, y, LettoSetController::DROP_TIME, Ease::OutBounce);
  co_await WaitForTween(ViewTweens::AlphaTo(GroupOf(node), 1, LettoSetController::DROP_TIME));
  if (done) done(last, ball->index, ball->ballType);
}

}  // namespace

void LettoSetController::ReadProperties(LettoSetController& row, PropertyReader& reader) {
  reader.Read("ballFlow", row.ballFlow);
}

const std::vector<LettoPickNumber*>& LettoSetController::Numbers() {
  if (!found_) {
    found_ = true;
    for (const auto& child : GetNode().Children()) {
      if (auto* ball = child->GetComponent<LettoPickNumber>()) numbers_.push_back(ball);
    }
    if (!numbers_.empty()) numbers_.back()->ballType = BallType::RED;
  }
  return numbers_;
}

void LettoSetController::SetNumber(const LettoNumber& lettoNumber, bool isWait) {
  const std::vector<LettoPickNumber*>& balls = Numbers();
  for (size_t i = 0; i < balls.size(); ++i) {
    LettoPickNumber* ball = balls[i];
    const bool red = i + 1 == balls.size();
    if (red) {
      ball->Pick(lettoNumber.redNumber, isWait);
    } else if (i < lettoNumber.blueNumbers.size()) {
      ball->Pick(lettoNumber.blueNumbers[i], isWait);
    } else {
      ball->UnPick();
    }
    ball->SetHighlight({});
  }
}

void LettoSetController::PlayDrawAnimation(DrawComplete eachCompleteAction) {
  drawComplete = std::move(eachCompleteAction);
  const std::vector<LettoPickNumber*>& balls = Numbers();
  if (balls.empty()) return;
  oriY = balls.front()->GetNode().AnchoredPosition().y;
  Scheduler& scheduler = GetRuntime().Get<Scheduler>();
  drops_.clear();
  for (size_t i = 0; i < balls.size(); ++i) {
    Node& node = balls[i]->GetNode();
    ViewTweens::Kill(node);
    node.SetAnchoredPosition({node.AnchoredPosition().x, oriY + DROP_HEIGHT});
    GroupOf(node).alpha = 0;
    drops_.push_back(scheduler.Start(
        DropBall(balls[i], DROP_INTERVAL * static_cast<double>(i), oriY, i + 1 == balls.size(), drawComplete),
        balls[i]->Guard()));
  }
}

bool LettoSetController::Pick(int32_t number, BallType ballType) {
  for (LettoPickNumber* ball : Numbers()) {
    if (ball->ballType != ballType || !ball->selected || ball->index != number) continue;
    ball->Pick(number, false);
    ball->SetHighlight(ballFlow);
    return true;
  }
  return false;
}

}  // namespace glorvin
