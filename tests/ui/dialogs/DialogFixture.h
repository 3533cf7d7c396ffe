#pragma once
// The view layer on a scripted SDK, so that a test sees the analytics each dialog records and can
// answer the rating guide's business-data request as the device would.

#include <string>
#include <vector>

#include "sdk/Kiv.h"
#include "support/sdk/ScriptedSdk.h"
#include "ui/UICanvas.h"
#include "ui/UiFixture.h"

namespace glorvin::test {

class DialogTest : public ::testing::Test, public UiFixture {
 protected:
  DialogTest() {
    sdk = &runtime().Install<NativeSdk>(std::make_unique<ScriptedSdk>());
    runtime().Get<Kiv>();
  }

  // The event names sent to the SDK, oldest first.
  std::vector<std::string> Tracked() const {
    std::vector<std::string> names;
    for (const auto& call : sdk->CallsOf("trackEvent")) {
      if (!call.args.empty()) names.push_back(std::get<std::string>(call.args.front()));
    }
    return names;
  }

  UICanvas& canvas() { return UICanvas::Instance(); }

  ScriptedSdk* sdk = nullptr;
};

}  // namespace glorvin::test
