#pragma once
// A test runtime with the SDK bridge on top: either a scripted native SDK (the device case) or
// none at all (the desktop case, every call on its fallback).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Runtime.h"
#include "sdk/Kiv.h"
#include "sdk/bridge/Controller.h"
#include "support/TestRuntime.h"
#include "support/sdk/ScriptedSdk.h"

namespace glorvin::test {

class SdkFixture : public ::testing::Test {
 protected:
  explicit SdkFixture(bool withSdk = true) {
    if (withSdk) sdk = &t.runtime().Install<NativeSdk>(std::make_unique<ScriptedSdk>());
    // As in the game: the facade, its components and the controller, which binds the SDK.
    t.runtime().Get<Kiv>();
  }

  template <class T>
  T& Get() {
    return t.runtime().Get<T>();
  }
  Controller& controller() { return Get<Controller>(); }
  // One frame: the SDK stage delivers what the native side sent before it.
  void Frame() { t.Step(); }

  TestRuntime t;
  ScriptedSdk* sdk = nullptr;
};

class DesktopFixture : public SdkFixture {
 protected:
  DesktopFixture() : SdkFixture(false) {}
};

inline NativeArgs Texts(std::vector<std::string> texts) {
  NativeArgs args;
  for (auto& text : texts) args.emplace_back(std::move(text));
  return args;
}

}  // namespace glorvin::test
