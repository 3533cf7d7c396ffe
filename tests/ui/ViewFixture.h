#pragma once
// Small views made for the tests: ProbeView writes every delegate it runs into the runtime's
// journal (with `alive` at that moment), so a test reads the order of the life cycle; its
// templates are made from text under "UIViews/".

#include <string>
#include <vector>

#include "UiFixture.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/UICanvas.h"
#include "ui/UIView.h"

namespace glorvin::test {

struct ViewJournal {
  std::vector<std::string> lines;
};

class ProbeView : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "ProbeView";

  static void Note(Runtime& runtime, std::string line) { runtime.Get<ViewJournal>().lines.push_back(std::move(line)); }

 protected:
  void RegisterUIViewDelegate() override {
    Watch(willAddToSuperviewDelegate, "willAdd");
    Watch(didShowDelegate, "didShow");
    Watch(didHideDelegate, "didHide");
    Watch(willRemoveFromSuperviewDelegate, "willRemove");
    Watch(didRemoveFromSuperviewDelegate, "didRemove");
  }
  void OnDestroy() override { Note(GetRuntime(), Name() + ".destroyed"); }

 private:
  void Watch(UIViewDelegateList& list, const char* what) {
    list.Connect([this, what](UIView& v) {
          Note(GetRuntime(), v.Name() + "." + what + (v.alive ? " alive" : " not-alive"));
        })
        .Release();
  }
};

// A second view type, for the cases that need two kinds of screen.
class OtherProbeView final : public ProbeView {
 public:
  static constexpr const char* TYPE_NAME = "OtherProbeView";
};

class ViewTest : public ::testing::Test, public UiFixture {
 protected:
  ViewTest() {
    auto& registry = runtime().Get<ComponentRegistry>();
    registry.Register<ProbeView>(ProbeView::TYPE_NAME);
    registry.Register<OtherProbeView>(OtherProbeView::TYPE_NAME);
    AddTemplate("UIViews/ProbeView",
                R"({"name": "ProbeView", "components": [{"type": "Image"}, {"type": "ProbeView"}]})");
    AddTemplate("UIViews/OtherProbeView", R"({"name": "OtherProbeView", "components": [{"type": "OtherProbeView"}]})");
  }

  void AddTemplate(const std::string& path, const std::string& json) {
    auto added = templates().AddFromText(path, json);
    ASSERT_TRUE(added) << added.ErrorText();
  }

  UICanvas& canvas() { return UICanvas::Instance(); }
  std::vector<std::string>& journal() { return runtime().Get<ViewJournal>().lines; }

  // A ProbeView pushed on the canvas under a name of its own.
  ProbeView& Open(const std::string& name) {
    ProbeView* view = canvas().GotoView<ProbeView>();
    EXPECT_NE(view, nullptr);
    view->SetName(name);
    return *view;
  }
};

}  // namespace glorvin::test
