/*
 * Builds node trees from JSON templates and checks the result, the error messages, the cache and
 * asynchronous loading. Each test writes its templates into a folder of its own and asks the
 * library for them by path, without the extension. The library parses a file, creates nodes and
 * components, resolves references between them and only then wakes the tree. A failed build comes
 * back as a result with an error text, and the tests check that it leaves no roots in the scene.
 * Parsed templates stay cached, so a test that rewrites a file has to clear the cache to see the
 * new content.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "scene/SceneFixture.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/templates/ComponentRegistry.h"
#include "scene/templates/TemplateLibrary.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/ScrollRect.h"
#include "scene/widgets/Toggle.h"
#include "scene/widgets/ToggleGroup.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

// A component of a "view" that records what it found in Awake.
class ProbeView : public Component {
 public:
  // Set by the factory in the fixture, after construction and before Awake; Awake tolerates null.
  Journal* journal = nullptr;
  std::string tag;
  Text* title = nullptr;
  size_t childrenAtAwake = 0;
  bool titleHadTextAtAwake = false;

 protected:
  // Notes the state of the tree at the moment of waking, since a later look could not tell whether
  // the children and the title text were there in time.
  void Awake() override {
    childrenAtAwake = GetNode().ChildCount();
    // The title is optional: some probes in the templates name none, and the pointer then stays
    // null.
    titleHadTextAtAwake = title && !title->text.empty();
    if (journal) journal->push_back(tag + ".Awake");
  }
};

class Templates : public SceneTest {
 protected:
  Templates() {
    // Named after the running test, so tests do not see each other's templates.
    folder = fs::path(GLORVIN_BINARY_DIR) / "test-templates" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run would otherwise still be found, and a template meant to be
    // missing could load.
    fs::remove_all(folder);
    fs::create_directories(folder);
    library.SetFolder(folder.string());
    // The factory captures the fixture, so the probes it builds write to this test's journal.
    rt.runtime().Get<ComponentRegistry>().Register<ProbeView>("ProbeView", [this](ProbeView& v, PropertyReader& p) {
      v.journal = &journal;
      p.Read("tag", v.tag);
      // Takes a path to a node and stores the Text found there. The node may come later in the
      // template than the probe itself.
      p.ReadComponent<Text>("title", v.title);
    });
  }

  void Write(const std::string& path, const std::string& json) {
    const fs::path file = folder / (path + ".json");
    // A path such as "UIViews/Shared/Button" needs its folders made before the file can be opened.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this line, before
    // the library reads it.
    std::ofstream(file) << json;
  }

  fs::path folder;
  // Initialised before the constructor body runs, which already uses it to set the folder.
  TemplateLibrary& library = rt.runtime().Get<TemplateLibrary>();
};

TEST_F(Templates, BuildsTheTreeWithRectsAndComponents) {
  // The anchors stretch the panel over its parent, so the offsets are margins from the parent's
  // edges and the size depends on the parent.
  Write("UIViews/Panel", R"({
    "name": "Panel",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20], "offsetMax": [-30, -40]},
    "components": [{"type": "Image", "color": "#FF000080", "raycastTarget": false}],
    "children": [
      {"name": "Title", "rect": {"pos": [0, 300], "size": [400, 80], "rot": 15, "scale": 2},
       "components": [{"type": "Text", "text": "Hi", "fontSize": 48, "alignment": "MiddleCenter", "bold": true}]},
      {"name": "Hidden", "active": false}
    ]
  })");
  Node& parent = Root();
  auto made = library.Instantiate("UIViews/Panel", &parent);
  ASSERT_TRUE(made) << made.ErrorText();
  Node& panel = **made;
  EXPECT_EQ(panel.Parent(), &parent);
  // The parent is 1000 by 1000: 1000 - 10 - 30 across and 1000 - 20 - 40 upwards.
  ExpectNear(panel.Size(), {960, 940});
  auto* image = panel.GetComponent<UIImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_NEAR(image->color.r, 1, 1e-6);
  // The last two digits of the colour are the alpha: hex 80 is 128 of 255.
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(image->raycastTarget);

  Node* title = panel.Find("Title");
  ASSERT_NE(title, nullptr);
  ExpectNear(title->AnchoredPosition(), {0, 300});
  EXPECT_EQ(title->LocalRotation(), 15);
  // A single number scales x and y and leaves z at 1.
  EXPECT_EQ(title->LocalScale(), (Vec3{2, 2, 1}));
  auto* text = title->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Hi");
  EXPECT_EQ(text->fontSize, 48);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(text->bold);
  EXPECT_FALSE(panel.Find("Hidden")->ActiveSelf());
}

TEST_F(Templates, NestedTemplatesTakeTheReferencesOverrides) {
  Write("UIViews/Shared/Button", R"({
    "name": "Button", "rect": {"size": [300, 100]},
    "components": [{"type": "Image"}, {"type": "Button"}],
    "children": [{"name": "Label", "components": [{"type": "Text", "text": "OK"}]}]
  })");
  // Both entries use the same template with different changes. The first moves it, the second
  // switches it off and adds a child.
  Write("UIViews/Dialog", R"({
    "children": [
      {"template": "UIViews/Shared/Button", "name": "Yes", "rect": {"pos": [-200, 0]}},
      {"template": "UIViews/Shared/Button", "name": "No", "active": false,
       "children": [{"name": "Badge"}]}
    ]
  })");
  auto made = library.Instantiate("UIViews/Dialog");
  ASSERT_TRUE(made) << made.ErrorText();
  Node& dialog = **made;
  EXPECT_EQ(dialog.Name(), "Dialog");  // an unnamed root is named after its path
  EXPECT_EQ(dialog.Parent(), nullptr);
  Node* yes = dialog.Find("Yes");
  Node* no = dialog.Find("No");
  ASSERT_TRUE(yes && no);
  // The rects are merged member by member: the reference gives only a position, so the size of the
  // template remains.
  ExpectNear(yes->SizeDelta(), {300, 100});        // from the shared template
  ExpectNear(yes->AnchoredPosition(), {-200, 0});  // from the reference
  EXPECT_NE(yes->GetComponent<Button>(), nullptr);
  EXPECT_EQ(yes->Find("Label")->GetComponent<Text>()->text, "OK");
  EXPECT_FALSE(no->ActiveSelf());
  EXPECT_NE(no->Find("Badge"), nullptr);
  EXPECT_EQ(no->Child(0)->Name(), "Label");  // the template's children come first
}

TEST_F(Templates, ErrorsNameTheFileAndTheNode) {
  struct Case {
    const char* name;
    const char* json;
    // Each of these has to occur somewhere in the error text; the rest of the wording is free.
    std::vector<std::string> mentions;
  };
  // Nodes are named by their path from the template's root, as in "A/B". A nested reference
  // without a name appears under its template path, and its error names both the file that could
  // not be read and the place that uses it. For a bad enum the text also offers valid values, such
  // as MiddleCenter.
  const Case cases[] = {
      {"bad json", R"({"name": "A", )", {"Broken.json", "not valid JSON"}},
      {"unknown component",
       R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Sprocket"}]}]})",
       {"Broken.json: A/B", "unknown component type \"Sprocket\""}},
      {"bad property value",
       R"({"name": "A", "components": [{"type": "Text", "fontSize": "big"}]})",
       {"Broken.json: A", "Text", "fontSize", "whole number"}},
      {"unknown property",
       R"({"name": "A", "components": [{"type": "Image", "colour": "#FFFFFF"}]})",
       {"Broken.json: A", "unknown property \"colour\""}},
      {"bad enum",
       R"({"name": "A", "components": [{"type": "Text", "alignment": "Middle"}]})",
       {"alignment", "MiddleCenter"}},
      {"unresolved reference",
       R"({"name": "A", "components": [{"type": "ScrollRect", "content": "Viewport/Content"}]})",
       {"Broken.json: A", "content", "no node at \"Viewport/Content\""}},
      {"reference to a missing component",
       R"({"name": "A", "components": [{"type": "Button", "targetGraphic": "Child"}], "children": [{"name": "Child"}]})",
       {"targetGraphic", "no such component"}},
      {"missing nested template",
       R"({"name": "A", "children": [{"template": "UIViews/Nope"}]})",
       {"Nope.json: cannot be read", "used at", "Broken.json: A/UIViews/Nope"}},
      {"unknown node member",
       R"({"name": "A", "children": [{"name": "B", "colr": 1}]})",
       {"Broken.json: A/B", "unknown member \"colr\""}},
      {"child without a name", R"({"name": "A", "children": [{}]})", {"a node needs a name"}},
      {"bad rect", R"({"name": "A", "rect": {"pos": [1]}})", {"rect.pos"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("UIViews/Broken", c.json);
    // Each case reuses the same path, so nothing parsed for an earlier one may be served again.
    library.ClearCache();
    // Counted before the build, so that a half-built tree left in the scene shows up as one root
    // more.
    const size_t roots = scene.Roots().size();
    auto made = library.Instantiate("UIViews/Broken");
    ASSERT_FALSE(made);
    for (const auto& m : c.mentions) EXPECT_NE(made.ErrorText().find(m), std::string::npos) << made.ErrorText();
    // Nothing is left behind and nothing woke up.
    EXPECT_EQ(scene.Roots().size(), roots);
  }
  // A factory that throws fails the build the same way.
  rt.runtime().Get<ComponentRegistry>().Register(
      "Exploding", [](Node&, PropertyReader&) -> Component* { throw std::runtime_error("no luck"); });
  // The factory runs for a child, when its parent A is already being built, so the failure has to
  // undo more than the node that caused it.
  Write("UIViews/Broken", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Exploding"}]}]})");
  library.ClearCache();
  auto thrown = library.Instantiate("UIViews/Broken");
  ASSERT_FALSE(thrown);
  // The text of the exception is kept, after the file, the node and the component type.
  EXPECT_NE(thrown.ErrorText().find("Broken.json: A/B: Exploding: no luck"), std::string::npos) << thrown.ErrorText();
  EXPECT_TRUE(scene.Roots().empty());

  // A file that is not there is reported through the result too, not by an exception.
  auto missing = library.Instantiate("UIViews/NotThere");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.ErrorText().find("NotThere.json: cannot be read"), std::string::npos);
}

TEST_F(Templates, ATemplateThatIncludesItselfIsRefused) {
  Write("UIViews/A", R"({"name": "A", "children": [{"template": "UIViews/B"}]})");
  Write("UIViews/B", R"({"name": "B", "children": [{"template": "UIViews/A"}]})");
  auto made = library.Instantiate("UIViews/A");
  ASSERT_FALSE(made);
  // The message spells out the chain from the requested template to the point where it closes, so
  // the loop can be found without opening each file.
  EXPECT_NE(made.ErrorText().find("includes itself: UIViews/A -> UIViews/B -> UIViews/A"), std::string::npos)
      << made.ErrorText();
  EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(Templates, AwakeRunsOnceTheWholeTreeExistsParentsFirst) {
  // The title lies two levels below the view that refers to it, so the reference can only be
  // filled once the children exist.
  Write("UIViews/Probe", R"({
    "name": "Probe", "components": [{"type": "ProbeView", "tag": "view", "title": "Header/Title"}],
    "children": [
      {"name": "Header", "children": [{"name": "Title", "components": [{"type": "Text", "text": "Win!"}]}]},
      {"name": "Inner", "components": [{"type": "ProbeView", "tag": "inner"}]},
      {"name": "Off", "active": false, "components": [{"type": "ProbeView", "tag": "off"}]}
    ]
  })");
  auto made = library.Instantiate("UIViews/Probe", &scene.RootCanvas());
  ASSERT_TRUE(made) << made.ErrorText();
  auto* view = (*made)->GetComponent<ProbeView>();
  // "off" is absent: a component on an inactive node does not wake with the rest.
  EXPECT_EQ(journal, (Journal{"view.Awake", "inner.Awake"}));
  // The inactive child counts as well; it exists, it just has not woken.
  EXPECT_EQ(view->childrenAtAwake, 3u);
  EXPECT_TRUE(view->titleHadTextAtAwake);  // references are resolved before anything wakes
  EXPECT_EQ(view->title, (*made)->Find("Header/Title")->GetComponent<Text>());
  (*made)->Find("Off")->SetActive(true);
  // The first activation makes up for the Awake that was held back.
  EXPECT_EQ(journal.back(), "off.Awake");
}

TEST_F(Templates, ReferencesResolveRelativeAndFromTheRoot) {
  // A plain path starts at the node that holds the component: "Viewport/Content" is looked up
  // below Scroll, and ".." from A is Tabs. A leading slash starts at the template's root, so
  // "/Tabs" is found below List.
  Write("UIViews/List", R"({
    "name": "List",
    "children": [
      {"name": "Scroll", "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport"}],
       "children": [{"name": "Viewport", "children": [{"name": "Content"}]}]},
      {"name": "Tabs", "components": [{"type": "ToggleGroup"}], "children": [
        {"name": "A", "components": [{"type": "Toggle", "group": "..", "isOn": true, "graphic": "Check"}],
         "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
        {"name": "B", "components": [{"type": "Toggle", "group": "/Tabs"}]}
      ]}
    ]
  })");
  auto made = library.Instantiate("UIViews/List");
  ASSERT_TRUE(made) << made.ErrorText();
  Node& list = **made;
  auto* scroll = list.Find("Scroll")->GetComponent<ScrollRect>();
  // Content and viewport refer to nodes, while group and graphic refer to a component on the node
  // that the path names.
  EXPECT_EQ(scroll->content, list.Find("Scroll/Viewport/Content"));
  EXPECT_EQ(scroll->viewport, list.Find("Scroll/Viewport"));
  auto* group = list.Find("Tabs")->GetComponent<ToggleGroup>();
  auto* a = list.Find("Tabs/A")->GetComponent<Toggle>();
  auto* b = list.Find("Tabs/B")->GetComponent<Toggle>();
  EXPECT_EQ(a->Group(), group);
  EXPECT_EQ(b->Group(), group);
  EXPECT_EQ(a->graphic, list.Find("Tabs/A/Check")->GetComponent<UIImage>());
  // Both toggles share the group, so switching b on switches a off. This shows the references are
  // live and not just equal pointers.
  b->SetIsOn(true);
  EXPECT_FALSE(a->IsOn());
}

TEST_F(Templates, ParsedTemplatesAreKeptUntilTheCacheIsCleared) {
  Write("UIViews/V", R"({"name": "First"})");
  auto first = library.Load("UIViews/V");
  ASSERT_TRUE(first);
  // The file changes on disk, but the next load is served from the cache and does not notice.
  Write("UIViews/V", R"({"name": "Second"})");
  auto again = library.Load("UIViews/V");
  ASSERT_TRUE(again);
  // The same object, not an equal copy.
  EXPECT_EQ(first->get(), again->get());
  // Instantiate goes through the same cache as Load, so it still builds the old content.
  EXPECT_EQ((*library.Instantiate("UIViews/V"))->Name(), "First");
  library.ClearCache();
  EXPECT_EQ((*library.Instantiate("UIViews/V"))->Name(), "Second");
}

TEST_F(Templates, AsyncLoadReportsProgressThenCompletes) {
  Write("Games/ScratchGame", R"({"name": "ScratchGame", "children": [{"name": "Card"}]})");
  auto request = library.LoadAsync("Games/ScratchGame");
  std::vector<float> progress;
  int completions = 0;
  // The callbacks are attached after the request is made. That is early enough, because loading
  // only advances when the runtime steps.
  request->onProgress = [&](float p) { progress.push_back(p); };
  request->onComplete = [&](const TemplateRequest& r) {
    ++completions;
    // By the time the callback runs, the request already counts as done.
    EXPECT_TRUE(r.IsDone());
  };
  EXPECT_FALSE(request->IsDone());
  int frames = 0;
  // The limit of ten frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (!request->IsDone() && frames < 10) {
    rt.Step();
    ++frames;
  }
  // Two frames report progress and the third completes the load.
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_LT(progress[0], progress[1]);
  // onProgress is not called with the full 1.0; completion is announced by onComplete, and
  // Progress() gives 1 from then on.
  EXPECT_LT(progress[1], 1.0f);
  EXPECT_EQ(request->Progress(), 1.0f);
  ASSERT_NE(request->Asset(), nullptr);
  EXPECT_EQ(request->Asset()->root.children.size(), 1u);
  // Now cached: the synchronous load gives the same template.
  EXPECT_EQ(library.Load("Games/ScratchGame")->get(), request->Asset().get());

  auto missing = library.LoadAsync("Games/Nope");
  // A missing file ends its request within one step. It is done, with a null asset and an error
  // text, so callers have to look at the asset and not only at IsDone.
  rt.Step();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Asset(), nullptr);
  EXPECT_NE(missing->ErrorText().find("Nope.json"), std::string::npos);
  // Finished requests are dropped from the library's list, whether they succeeded or failed.
  EXPECT_EQ(library.PendingRequests(), 0u);
}

}  // namespace
}  // namespace glorvin::test
