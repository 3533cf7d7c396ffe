#include "games/scratch/ScratchSeams.h"

#include "ui/dialogs/AdFailedView.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "sdk/Kiv.h"

namespace glorvin {

void ScratchSeams::OpenAdFailedView(const std::string& sceneId) const {
  if (openAdFailedView) {
    openAdFailedView(sceneId);
    return;
  }
  Runtime::Current().Get<Log>().Debug("No ad-not-ready pop-up to open for " + sceneId);
  Kiv::ShowToast(AdFailedView::DEFAULT_TIPS);
}

}  // namespace glorvin
