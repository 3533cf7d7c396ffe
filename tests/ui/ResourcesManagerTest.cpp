// Packaged resources by path: the cache, types, sprites and textures packaged as small templates
// (or named directly after a sprite), and the asynchronous load that reports progress per frame.

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "art/SpriteLibrary.h"
#include "platform/Audio.h"
#include "scene/Template.h"
#include "ui/ResourcesManager.h"

namespace glorvin::test {
namespace {

using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test, public UiFixture {
 protected:
  ResourcesTest() {
    Add("Cards/7/0", R"({"name": "0", "components": [{"type": "SpriteRenderer", "sprite": "icon/coin"}]})");
    Add("Cards/7/Scratchcard",
        R"({"name": "Scratchcard", "components": [{"type": "RawImage", "texture": "icon/cash"}]})");
    Add("UIViews/Plain", R"({"name": "Plain"})");
  }
  void Add(const std::string& path, const std::string& json) {
    auto added = templates().AddFromText(path, json);
    ASSERT_TRUE(added) << added.ErrorText();
  }
  ResourcesManager& resources() { return ResourcesManager::Instance(); }
  SpriteLibrary& sprites() { return runtime().Get<SpriteLibrary>(); }
};

TEST_F(ResourcesTest, LoadWithCacheLoadsOnceAndAnswersTheCachedObject) {
  auto first = resources().Load<Template>("UIViews/Plain", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(resources().LoadCount(), 1u);
  // Even once the packaged template changed, the cache answers what it kept.
  Add("UIViews/Plain", R"({"name": "Changed"})");
  auto second = resources().Load<Template>("UIViews/Plain", true);
  EXPECT_EQ(second, first);
  EXPECT_EQ(resources().LoadCount(), 1u);
  auto uncached = resources().Load<Template>("UIViews/Plain", false);
  ASSERT_NE(uncached, nullptr);
  EXPECT_EQ(uncached->root.name, "Changed");
  EXPECT_EQ(resources().LoadCount(), 2u);
  resources().ClearCache();
  EXPECT_EQ(resources().Load<Template>("UIViews/Plain", true)->root.name, "Changed");
}

TEST_F(ResourcesTest, LoadAnswersNothingForEmptyMissingOrMistypedPaths) {
  struct Case {
    const char* name;
    std::function<bool()> answersNothing;
  };
  auto& r = resources();
  ASSERT_NE(r.Load<Template>("UIViews/Plain", true), nullptr);
  const Case cases[] = {
      {"empty path", [&] { return r.Load<Template>("", true) == nullptr; }},
      {"missing template", [&] { return r.Load<Template>("UIViews/Nowhere", true) == nullptr; }},
      {"cached entry of another type", [&] { return r.Load<Sprite>("UIViews/Plain", true) == nullptr; }},
      {"template without a sprite renderer", [&] { return r.Load<Sprite>("UIViews/Plain", false) == nullptr; }},
      {"missing clip", [&] { return r.Load<AudioClip>("Audio/nowhere", true) == nullptr; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.answersNothing()) << c.name;
  EXPECT_EQ(r.cache.size(), 1u);
  EXPECT_TRUE(rt.errors.empty());
}

TEST_F(ResourcesTest, LoadFindsSpritesTexturesAndClipsByPath) {
  auto& r = resources();
  EXPECT_EQ(r.Load<Sprite>("Cards/7/0", true).get(), sprites().Find("icon/coin"));
  EXPECT_EQ(r.Load<Sprite>("icon/star", true).get(), sprites().Find("icon/star"));
  EXPECT_EQ(r.Load<Image>("Cards/7/Scratchcard", true), sprites().Get("icon/cash"));
  auto clip = r.Load<AudioClip>(AudioManager::BUTTON_CLIP, true);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Path(), AudioManager::BUTTON_CLIP);
}

TEST_F(ResourcesTest, LoadSpriteAndLoadTextureNeverCache) {
  auto& r = resources();
  const Sprite* sprite = r.LoadSprite("Cards/7/0");
  EXPECT_EQ(sprite, sprites().Find("icon/coin"));
  EXPECT_EQ(r.LoadTexture("Cards/7/Scratchcard"), sprites().Get("icon/cash"));
  EXPECT_TRUE(r.cache.empty());
  Add("Cards/7/0", R"({"name": "0", "components": [{"type": "SpriteRenderer", "sprite": "icon/cash"}]})");
  EXPECT_EQ(r.LoadSprite("Cards/7/0"), sprites().Find("icon/cash"));
}

TEST_F(ResourcesTest, LoadSpriteOfAMissingPathLogsAndAnswersNothing) {
  EXPECT_EQ(resources().LoadSprite("Cards/99/0"), nullptr);
  EXPECT_EQ(resources().LoadTexture(""), nullptr);
  ASSERT_EQ(rt.errors.size(), 2u);
  EXPECT_THAT(rt.errors[0], HasSubstr("不存在这个对象，请检查路径！"));
  EXPECT_THAT(rt.errors[0], HasSubstr("Cards/99/0"));
  EXPECT_THAT(rt.errors[1], HasSubstr("不存在这个对象，请检查路径！"));
}

TEST_F(ResourcesTest, LoadAsynReportsProgressEachFrameThenCachesAndCompletes) {
  // A shipped template, read and parsed over several frames.
  std::vector<float> progress;
  std::vector<std::shared_ptr<const Template>> done;
  resources().LoadAsyn<Template>(
      "UIViews/LoadingView", [&](float p) { progress.push_back(p); },
      [&](std::shared_ptr<const Template> t) { done.push_back(t); });
  int frames = 0;
  while (done.empty() && frames < 10) {
    Frames();
    ++frames;
  }
  ASSERT_EQ(done.size(), 1u);
  ASSERT_NE(done.front(), nullptr);
  EXPECT_EQ(done.front()->root.name, "LoadingView");
  EXPECT_GE(frames, 3);
  // One report per frame while loading; the last value is never 1 (completion is not progress).
  EXPECT_EQ(progress.size(), static_cast<size_t>(frames - 1));
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.back(), 1.0f);
  EXPECT_EQ(resources().Load<Template>("UIViews/LoadingView", true), done.front());
  EXPECT_EQ(resources().LoadCount(), 0u);
}

TEST_F(ResourcesTest, LoadAsynGivesTheSpriteOfAPackagedSprite) {
  const Sprite* done = nullptr;
  resources().LoadAsyn<Sprite>("Cards/7/0", nullptr, [&](std::shared_ptr<const Sprite> s) { done = s.get(); });
  Frames(3);
  EXPECT_EQ(done, sprites().Find("icon/coin"));
  EXPECT_EQ(resources().Load<Sprite>("Cards/7/0", true).get(), done);
}

TEST_F(ResourcesTest, LoadAsynOfNothingEndsWithoutCallbacks) {
  struct Case {
    const char* name;
    std::string path;
  };
  for (const Case& c : {Case{"missing template", "Cards/99/0"}, Case{"no path", ""}}) {
    SCOPED_TRACE(c.name);
    int completions = 0;
    resources().LoadAsyn<Template>(c.path, nullptr, [&](std::shared_ptr<const Template>) { ++completions; });
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(resources().cache.count(c.path), 0u);
  }
}

TEST_F(ResourcesTest, LoadAsynOfATemplateWithoutTheTypeCachesNothingUnderThePathAndCompletesEmpty) {
  int completions = 0;
  bool empty = false;
  resources().LoadAsyn<Sprite>("UIViews/Plain", nullptr, [&](std::shared_ptr<const Sprite> s) {
    ++completions;
    empty = s == nullptr;
  });
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(empty);
  ASSERT_EQ(resources().cache.count("UIViews/Plain"), 1u);
  // An empty entry does not answer: the next cached load goes to the package.
  EXPECT_NE(resources().Load<Template>("UIViews/Plain", true), nullptr);
}

}  // namespace
}  // namespace glorvin::test
