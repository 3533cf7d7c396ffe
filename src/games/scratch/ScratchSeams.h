#pragma once
// What the scratch game asks of the screens around it that it may not know: the new-user guide
// (which plays its demonstration card on a scratch surface and fills the guide slots while it
// runs) and the ad-not-ready pop-up of the view layer. A runtime service; empty slots mean no
// guide is running and no pop-up view is there (a toast says what it would have said).

#include <functional>
#include <string>

namespace glorvin {

class ScratchSeams {
 public:
  std::function<bool()> guideRunning;
  // The pointing hand over the demonstration card.
  std::function<void()> hideGuideHand;
  // The guide's own reward request, instead of the scratch game's.
  std::function<void()> guideFetchReward;
  // Opens the ad-not-ready pop-up with the native placement `sceneId`.
  std::function<void(const std::string& sceneId)> openAdFailedView;

  bool GuideRunning() const { return guideRunning && guideRunning(); }
  void OpenAdFailedView(const std::string& sceneId) const;
};

}  // namespace glorvin
