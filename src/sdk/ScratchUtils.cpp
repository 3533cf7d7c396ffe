#include "sdk/ScratchUtils.h"

#include <utility>

#include "base/Runtime.h"
#include "sdk/SampleDocuments.h"
#include "sdk/bridge/Controller.h"
#include "sdk/bridge/NativeMethods.h"

namespace glorvin {

ScratchUtils::ScratchUtils(Runtime& runtime) : controller_(runtime.Get<Controller>()) {}

ScratchUtils& ScratchUtils::Instance() { return Runtime::Current().Get<ScratchUtils>(); }

void ScratchUtils::LoadScratchData(CommonDelegate::ScratchSuccess success, CommonDelegate::ScratchFailure failure) {
  controller_.loadScratchSuccess = std::move(success);
  controller_.loadScratchFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::LOAD_SCRATCH_DATA);
  } else {
    controller_.LoadScratchSuccess(sample_documents::LoadScratch());
  }
}

void ScratchUtils::UnLockScratchData(const std::string& cardId, CommonDelegate::ScratchSuccess success,
                                     CommonDelegate::ScratchFailure failure) {
  controller_.unLockScratchSuccess = std::move(success);
  controller_.unLockScratchFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::UN_LOCK_SCRATCH_DATA, {cardId});
  } else {
    controller_.UnLockScratchSuccess(sample_documents::UnLockScratch());
  }
}

void ScratchUtils::ScratchTrack(const std::string& cardId, CommonDelegate::ScratchTrackSuccess success,
                                CommonDelegate::ScratchFailure failure) {
  controller_.scratchTrackSuccess = std::move(success);
  controller_.scratchTrackFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::SCRATCH_TRACK, {cardId});
  } else {
    controller_.ScratchTrackSuccess(sample_documents::ScratchTrack());
  }
}

void ScratchUtils::ScratchDoubleTrack(const std::string& cardId, CommonDelegate::ScratchTrackSuccess success,
                                      CommonDelegate::ScratchFailure failure) {
  controller_.scratchDoubleTrackSuccess = std::move(success);
  controller_.scratchDoubleTrackFailure = std::move(failure);
  if (controller_.HasSdk()) {
    controller_.CallSdk(native_method::SCRATCH_DOUBLE_TRACK, {cardId});
  } else {
    controller_.ScratchDoubleTrackSuccess(sample_documents::ScratchTrack());
  }
}

}  // namespace glorvin
