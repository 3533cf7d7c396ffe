// Images painted after their template is built: what they show and take before, the order and
// pace of the painting, and the wait for a quiet network.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "support/FakeHttpClient.h"
#include "ui/LazyImage.h"
#include "ui/SpriteWarmUp.h"
#include "ui/UICanvas.h"

namespace glorvin::test {
namespace {

class LazyImageTest : public ScreensFixture {
 protected:
  LazyImageTest() {
    for (const char* name : {"lazy/a", "lazy/b", "lazy/c", "lazy/d", "lazy/e", "lazy/first"}) {
      Get<SpriteLibrary>().Register(name, std::make_shared<Image>(4, 4));
    }
  }

  // A full-screen node holding `children` (template entries), built on the canvas.
  Node& Build(const std::string& children) {
    const std::string path = "UIViews/LazyProbe" + std::to_string(++built_);
    auto added = Get<TemplateLibrary>().AddFromText(
        path, R"({"name": "Probe", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                  "children": [)" +
                  children + "]}");
    EXPECT_TRUE(added) << added.ErrorText();
    auto made = Get<TemplateLibrary>().Instantiate(path, &UICanvas::Instance().GetNode());
    EXPECT_TRUE(made) << made.ErrorText();
    return **made;
  }
  static std::string Entry(const std::string& name, const std::string& image, const std::string& lazy,
                           const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "rect": {"size": [200, 200]}, "components": [)" + image + ", " + lazy + more +
           "]}";
  }
  static UIImage& ImageOf(Node& root, const char* name) { return *root.Find(name)->GetComponent<UIImage>(); }
  static bool Painted(Node& root, const char* name) { return root.Find(name)->GetComponent<LazyImage>()->IsPainted(); }

  // Past the first frame, which paints nothing.
  void StartWarmUp() {
    Build(Entry("First", R"({"type": "Image", "raycastTarget": false})",
                R"({"type": "LazyImage", "sprite": "lazy/first"})"));
    Frames(2);
    ASSERT_EQ(Get<SpriteWarmUp>().Pending(), 0u);
  }

  // A fake network, polled each frame, for the painting to wait on.
  FakeHttpClient& QuietNetworkLater() {
    auto& http = static_cast<FakeHttpClient&>(runtime().Install<HttpClient>(std::make_unique<FakeHttpClient>()));
    poll_ = runtime().OnFrame(FrameStage::Http, [&http] { http.Poll(); });
    return http;
  }
  static HttpRequest Request(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
  }

  int built_ = 0;
  Connection poll_;
};

TEST_F(LazyImageTest, UntilPaintedAnImageIsHiddenClearOrItsPlaceholderThenItsOwnLook) {
  StartWarmUp();
  struct Case {
    const char* name;
    std::string entry;
    bool enabledBefore;
    float alphaBefore;  // when enabled
    Color colorAfter;
  };
  const Case cases[] = {
      {"Deco",
       Entry("Deco", R"({"type": "Image", "raycastTarget": false, "color": "#FF000080"})",
             R"({"type": "LazyImage", "sprite": "lazy/a"})"),
       false, 0, Color{1, 0, 0, 128 / 255.f}},
      // A button's face stays in place, drawn clear.
      {"Face",
       Entry("Face", R"({"type": "Image", "color": "#00FF00"})", R"({"type": "LazyImage", "sprite": "lazy/b"})"), true,
       0, Color{0, 1, 0, 1}},
      {"Back",
       Entry("Back", R"({"type": "Image", "raycastTarget": false, "color": "#0000FF"})",
             R"({"type": "LazyImage", "sprite": "lazy/c", "placeholder": "#112233"})"),
       true, 1, Color{0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& root = Build(c.entry);
    UIImage& image = ImageOf(root, c.name);
    EXPECT_EQ(image.IsEnabled(), c.enabledBefore);
    if (c.enabledBefore) {
      EXPECT_FLOAT_EQ(image.color.a, c.alphaBefore);
    }
    EXPECT_EQ(image.sprite, nullptr);
    Frames(1);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ(image.SpriteName(), root.Find(c.name)->GetComponent<LazyImage>()->sprite);
    EXPECT_NE(image.sprite, nullptr);
    EXPECT_NEAR(image.color.r, c.colorAfter.r, 1e-3);
    EXPECT_NEAR(image.color.g, c.colorAfter.g, 1e-3);
    EXPECT_NEAR(image.color.b, c.colorAfter.b, 1e-3);
    EXPECT_NEAR(image.color.a, c.colorAfter.a, 1e-3);
  }
}

TEST_F(LazyImageTest, TheFirstFrameIsDrawnWithTheStandIns) {
  Node& root = Build(Entry("Back", R"({"type": "Image", "raycastTarget": false})",
                           R"({"type": "LazyImage", "sprite": "lazy/a", "placeholder": "#112233"})"));
  Frames(1);
  EXPECT_FALSE(Painted(root, "Back"));
  Frames(1);
  EXPECT_TRUE(Painted(root, "Back"));
  // Later images are painted in the frame after they came.
  Node& later = Build(
      Entry("Later", R"({"type": "Image", "raycastTarget": false})", R"({"type": "LazyImage", "sprite": "lazy/b"})"));
  Frames(1);
  EXPECT_TRUE(Painted(later, "Later"));
}

// A queued image's art is painted on the workers from the moment it is built; the frames take
// it in at their own pace, without painting it again.
TEST_F(LazyImageTest, AQueuedImagesArtIsPaintedAheadAndTakenInTheFrameItsTurnComes) {
  SpriteLibrary& sprites = Get<SpriteLibrary>();
  Node& root = Build(Entry("Art", R"({"type": "Image", "raycastTarget": false})",
                           R"({"type": "LazyImage", "sprite": "scratch/theme3/symbol1"})"));
  while (!sprites.IsReady("scratch/theme3/symbol1")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const size_t paints = sprites.PaintsRun();
  EXPECT_GE(paints, 1u);
  EXPECT_FALSE(Painted(root, "Art"));
  Frames(1);
  EXPECT_FALSE(Painted(root, "Art"));
  Frames(1);
  EXPECT_TRUE(Painted(root, "Art"));
  ASSERT_NE(ImageOf(root, "Art").sprite, nullptr);
  EXPECT_EQ(ImageOf(root, "Art").sprite, sprites.Find("scratch/theme3/symbol1"));
  EXPECT_EQ(sprites.PaintsRun(), paints);
}

TEST_F(LazyImageTest, AButtonTakesTapsBeforeItsFaceIsPainted) {
  FakeHttpClient& http = QuietNetworkLater();
  Node& root = Build(Entry("Btn", R"({"type": "Image"})", R"({"type": "LazyImage", "sprite": "lazy/a"})",
                           R"(, {"type": "Button", "transition": "None"})"));
  // A request out holds the painting back.
  http.Send(Request("http://probe/held"), [](HttpResponse) {});
  int clicks = 0;
  Connection click = root.Find("Btn")->GetComponent<Button>()->onClick.Connect([&] { ++clicks; });
  Tap(*root.Find("Btn"));
  EXPECT_FALSE(Painted(root, "Btn"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(LazyImageTest, AFewNewSpritesAFrameShownImagesFirstHiddenOnesOnlyWhenFetchedAhead) {
  StartWarmUp();
  const std::string image = R"({"type": "Image", "raycastTarget": false})";
  Node& root = Build(Entry("HiddenAhead", image, R"({"type": "LazyImage", "sprite": "lazy/a", "prefetch": true})") +
                     "," + Entry("Hidden", image, R"({"type": "LazyImage", "sprite": "lazy/b"})") + "," +
                     Entry("Shown1", image, R"({"type": "LazyImage", "sprite": "lazy/c"})") + "," +
                     // The same sprite again is free: it does not count against the frame's share.
                     Entry("Shown1Again", image, R"({"type": "LazyImage", "sprite": "lazy/c"})") + "," +
                     Entry("Shown2", image, R"({"type": "LazyImage", "sprite": "lazy/d"})") + "," +
                     Entry("Shown3", image, R"({"type": "LazyImage", "sprite": "lazy/e"})"));
  root.Find("HiddenAhead")->SetActive(false);
  root.Find("Hidden")->SetActive(false);
  ASSERT_EQ(SpriteWarmUp::PER_FRAME, 2);

  Frames(1);
  EXPECT_TRUE(Painted(root, "Shown1"));
  EXPECT_TRUE(Painted(root, "Shown1Again"));
  EXPECT_TRUE(Painted(root, "Shown2"));
  EXPECT_FALSE(Painted(root, "Shown3"));
  EXPECT_FALSE(Painted(root, "HiddenAhead"));

  Frames(1);
  EXPECT_TRUE(Painted(root, "Shown3"));
  EXPECT_TRUE(Painted(root, "HiddenAhead"));
  Frames(5);
  EXPECT_FALSE(Painted(root, "Hidden"));
  EXPECT_EQ(Get<SpriteWarmUp>().Pending(), 1u);

  root.Find("Hidden")->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Painted(root, "Hidden"));
  EXPECT_EQ(Get<SpriteWarmUp>().Pending(), 0u);
}

TEST_F(LazyImageTest, AnImageOfAPaintedSpriteIsPaintedAtOnceWithItsOwnColour) {
  StartWarmUp();
  Build(Entry("First", R"({"type": "Image", "raycastTarget": false})", R"({"type": "LazyImage", "sprite": "lazy/a"})"));
  Frames(1);
  Node& root = Build(Entry("Second", R"({"type": "Image", "color": "#336699"})",
                           R"({"type": "LazyImage", "sprite": "lazy/a", "placeholder": "#000000"})"));
  UIImage& image = ImageOf(root, "Second");
  EXPECT_TRUE(Painted(root, "Second"));
  EXPECT_EQ(image.SpriteName(), "lazy/a");
  EXPECT_NEAR(image.color.r, 0x33 / 255.f, 1e-3);
  EXPECT_NEAR(image.color.b, 0x99 / 255.f, 1e-3);
}

TEST_F(LazyImageTest, PaintingWaitsForTheNetworkToGoQuietButNotForever) {
  FakeHttpClient& http = QuietNetworkLater();
  StartWarmUp();
  Node& root = Build(
      Entry("A", R"({"type": "Image", "raycastTarget": false})", R"({"type": "LazyImage", "sprite": "lazy/a"})") + "," +
      Entry("B", R"({"type": "Image", "raycastTarget": false})", R"({"type": "LazyImage", "sprite": "lazy/b"})") + "," +
      Entry("C", R"({"type": "Image", "raycastTarget": false})", R"({"type": "LazyImage", "sprite": "lazy/c"})"));

  // Answered before the next frame paints.
  http.Send(Request("http://probe/one"), [](HttpResponse) {});
  Frames(3);
  EXPECT_FALSE(Painted(root, "A"));
  ASSERT_TRUE(http.ReplyLast(FakeHttpClient::Ok("{}")));
  Frames(1);
  EXPECT_TRUE(Painted(root, "A"));
  EXPECT_TRUE(Painted(root, "B"));

  // Never answered: painted after the longest wait.
  http.Send(Request("http://probe/two"), [](HttpResponse) {});
  Frames(SpriteWarmUp::MAX_WAIT_FRAMES - 1);
  EXPECT_FALSE(Painted(root, "C"));
  Frames(1);
  EXPECT_TRUE(Painted(root, "C"));
}

}  // namespace
}  // namespace glorvin::test
