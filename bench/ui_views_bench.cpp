// The view layer's own costs, without drawing:
//   open/close: GotoView of a shared dialog (instantiation from the cached template, field
//               binding, did-show) and its removal, through the end of the frame;
//   back key:   a frame with the back key and a deep back-key stack;
//   resolve:    a script PATH looked up in a screen with a dialog open (any-depth and child steps);
//   parse:      the bundled demo script.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Launcher.h"
#include "ScriptRunner.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "platform/Host.h"
#include "platform/MemorySettings.h"
#include "scene/EventSystem.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "ui/EscapeManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/AlertView.h"
#include "ui/dialogs/RootView.h"
#include "ui/dialogs/ScoreView.h"
#include "ui/dialogs/UIModule.h"

namespace glorvin {
namespace {

class Game {
 public:
  Game() {
    clock_ = &runtime.Install<Clock>(std::make_unique<ManualClock>());
    runtime.Install<Settings>(std::make_unique<MemorySettings>());
    runtime.Install<Host>(std::make_unique<RecordingHost>());
    runtime.Get<Log>().SetEchoErrors(false);
    runtime.Get<TemplateLibrary>().SetFolder(AssetsFolder());
    runtime.Get<SpriteLibrary>().SetAssetsFolder(AssetsFolder());
    UIModule::Install(runtime);
    UICanvas::Instance().GotoView<RootView>();
    Frame();
  }
  void Frame() {
    clock_->Advance(1.0 / 30);
    runtime.Frame();
  }
  Runtime runtime;

 private:
  ManualClock* clock_;
};

void BM_OpenAndCloseDialog(benchmark::State& state) {
  Game game;
  UICanvas& canvas = UICanvas::Instance();
  for (auto _ : state) {
    AlertView* view = canvas.GotoView<AlertView>();
    view->ShowAccountException();
    view->RemoveFromSuperview();
    game.runtime.Get<Scene>().FlushDestroyed();
  }
}
BENCHMARK(BM_OpenAndCloseDialog)->Unit(benchmark::kMicrosecond);

void BM_BackKeyFrame(benchmark::State& state) {
  Game game;
  int ran = 0;
  for (int i = 0; i < 64; ++i) EscapeManager::AddEscape([&ran] { ++ran; });
  EventSystem& events = game.runtime.Get<EventSystem>();
  for (auto _ : state) {
    events.PushBackKey();
    game.Frame();
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_BackKeyFrame)->Unit(benchmark::kMicrosecond);

void BM_ResolvePath(benchmark::State& state) {
  Game game;
  UICanvas::Instance().GotoView<ScoreView>();
  Scene& scene = game.runtime.Get<Scene>();
  const std::string path = state.range(0) == 0 ? "//StarList/5" : "ScoreView/Panel/SubmitBtn/SubmitText";
  for (auto _ : state) benchmark::DoNotOptimize(ScriptRunner::Resolve(scene, path));
  state.SetLabel(path);
}
BENCHMARK(BM_ResolvePath)->Arg(0)->Arg(1);

void BM_ParseDemoScript(benchmark::State& state) {
  std::ifstream in(AssetsFolder() + "/scripts/demo.txt");
  std::stringstream text;
  text << in.rdbuf();
  const std::string script = text.str();
  for (auto _ : state) benchmark::DoNotOptimize(ScriptRunner::Parse(script));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_ParseDemoScript);

}  // namespace
}  // namespace glorvin
