#include "base/Runtime.h"

#include <exception>
#include <string>

#include "base/Clock.h"
#include "base/Log.h"

namespace glorvin {

namespace {
// Per thread: a worker thread has no current runtime, so nothing it runs reaches a game service.
thread_local Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
  // Frame work registered by services must not run while they are torn down.
  for (auto& stage : stages_) stage.Clear();
  while (!services_.empty()) {
    Service last = services_.back();
    services_.pop_back();
    last.destroy(last.ptr);
  }
  if (g_current == this) g_current = previous_;
}

Runtime& Runtime::Current() {
  assert(g_current && "no runtime");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::Add(Key_t key, void* service, void (*destroy)(void*)) {
  services_.push_back(Service{key, service, destroy});
}

void* Runtime::FindRaw(Key_t key) const {
  for (const auto& s : services_) {
    if (s.key == key) return s.ptr;
  }
  return nullptr;
}

bool Runtime::RunFallback(Key_t key) {
  for (const Fallback& f : fallbacks_) {
    if (f.key != key) continue;
    f.install(*this);
    return FindRaw(key) != nullptr;
  }
  return false;
}

Connection Runtime::OnFrame(FrameStage stage, std::function<void()> work) {
  // A failure inside one stage's work is logged and the frame goes on: a bad reply or a faulty
  // callback never takes the running game down.
  return stages_[static_cast<size_t>(stage)].Connect([this, w = std::move(work)] {
    try {
      w();
    } catch (const std::exception& e) {
      Get<Log>().Error(std::string("Unhandled error in frame: ") + e.what());
    } catch (...) {
      Get<Log>().Error("Unhandled error in frame");
    }
  });
}

void Runtime::Frame() {
  Get<Clock>().BeginFrame();
  for (auto& stage : stages_) stage.Emit();
  ++frameCount_;
}

}  // namespace glorvin
