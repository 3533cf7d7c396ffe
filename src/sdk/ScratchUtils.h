#pragma once
// The SDK's scratch-card data. Without the SDK every request is answered at once with a fixed
// sample document, through the controller's message operations.

#include <string>

#include "sdk/bridge/CommonDelegate.h"

namespace glorvin {

class Controller;
class Runtime;

class ScratchUtils {
 public:
  explicit ScratchUtils(Runtime& runtime);
  static ScratchUtils& Instance();

  void LoadScratchData(CommonDelegate::ScratchSuccess success, CommonDelegate::ScratchFailure failure);
  void UnLockScratchData(const std::string& cardId, CommonDelegate::ScratchSuccess success,
                         CommonDelegate::ScratchFailure failure);
  void ScratchTrack(const std::string& cardId, CommonDelegate::ScratchTrackSuccess success,
                    CommonDelegate::ScratchFailure failure);
  void ScratchDoubleTrack(const std::string& cardId, CommonDelegate::ScratchTrackSuccess success,
                          CommonDelegate::ScratchFailure failure);

 private:
  Controller& controller_;
};

}  // namespace glorvin
