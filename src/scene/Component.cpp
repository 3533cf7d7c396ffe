/*
 * Runs a component's lifecycle hooks as its state changes. Sync compares what the component was
 * last told with the state of its node and itself, and sends the hooks that close the gap; Call
 * runs one hook and turns an exception into a log entry.
 */
#include "scene/Component.h"

#include <exception>
#include <string>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin {

namespace {
const char* HookName(int hook) {
  // Indexed by Component::Hook, so the order must match that enum.
  static constexpr const char* NAMES[] = {"Awake", "OnEnable", "OnDisable", "Start", "Update", "OnDestroy"};
  return NAMES[hook];
}
}  // namespace

Scene& Component::GetScene() const { return node_->GetScene(); }

Runtime& Component::GetRuntime() const { return node_->GetScene().GetRuntime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Sync();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !removed_ && node_ && node_->ActiveInHierarchy(); }

void Component::Sync() {
  if (!node_ || destroyed_ || node_->GetScene().HooksPaused()) return;
  if (!awoken_ && !removed_ && node_->ActiveInHierarchy()) {
    // Set before the call, so a hook that leads back into Sync does not run Awake twice. A
    // component that starts out disabled still gets Awake.
    awoken_ = true;
    Call(Hook::Awake);
  }
  // Read after Awake, which may have disabled the component; OnEnable is then skipped.
  const bool want = awoken_ && IsActiveAndEnabled();
  if (want != notifiedEnabled_) {
    notifiedEnabled_ = want;
    Call(want ? Hook::OnEnable : Hook::OnDisable);
  }
}

// The caller's flags stay set when a hook throws, so a failed Awake is not tried again.
void Component::Call(Hook hook) {
  try {
    switch (hook) {
      case Hook::Awake: Awake(); break;
      case Hook::OnEnable: OnEnable(); break;
      case Hook::OnDisable: OnDisable(); break;
      case Hook::Start: Start(); break;
      case Hook::Update: Update(); break;
      case Hook::OnDestroy: OnDestroy(); break;
    }
  } catch (const std::exception& e) {
    node_->GetScene().GetLog().Error(std::string(HookName(static_cast<int>(hook))) + " failed on " + node_->Path() +
                                     ": " + e.what());
  } catch (...) {
    node_->GetScene().GetLog().Error(std::string(HookName(static_cast<int>(hook))) + " failed on " + node_->Path());
  }
}

}  // namespace glorvin
