// Buttons wired through the click plumbing, driven through the event system as a player would:
// the click sound first (when the player's switch allows it), then the handler; the two listeners'
// different appetite for drags; and the press feedback of ButtonScale.

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "scene/UIImage.h"
#include "scene/widgets/ScrollRect.h"
#include "ui/ButtonClickHelper.h"
#include "ui/ButtonScale.h"
#include "ui/EventTriggerListener.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;

class ClickTest : public ::testing::Test, public UiFixture {
 protected:
  // A 200 x 100 clickable image at the centre of the screen.
  Node& MakeButton(const std::string& name, Node* parent = nullptr) {
    Node& node = scene().CreateNode(name, parent ? parent : &scene().RootCanvas());
    node.SetSizeDelta({200, 100});
    node.AddComponent<UIImage>();
    return node;
  }
  void Drag(const Node& node, Vec2 by) {
    EventSystem& events = runtime().Get<EventSystem>();
    const Vec2 from = Centre(node);
    events.PushScreenPointer(EventSystem::PointerAction::Down, 1, from);
    Frames();
    for (int i = 1; i <= 5; ++i) {
      events.PushScreenPointer(EventSystem::PointerAction::Move, 1, from + by * (i / 5.0f));
      Frames();
    }
    events.PushScreenPointer(EventSystem::PointerAction::Up, 1, from + by);
    Frames();
  }
};

TEST_F(ClickTest, AClickPlaysTheButtonSoundThenCallsBackWithTheNode) {
  SoundOn();
  Node& button = MakeButton("Play");
  std::vector<std::string> order;
  ButtonClickHelper::AddClickEvent(
      &button, [&](Node& go) { order.push_back(go.Name() + " after " + std::to_string(ClickSounds()) + " sound"); });
  Tap(button);
  EXPECT_THAT(order, ElementsAre("Play after 1 sound"));
  Tap(button);
  EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(ClickTest, AFreshInstallationClicksSilently) {
  Node& button = MakeButton("Play");
  int clicks = 0;
  ButtonClickHelper::AddOnlyClickEvent(&button, [&](Node&) { ++clicks; });
  Tap(button);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_EQ(rt.settings().GetInt(AudioManager::IS_PLAY_SOUND, -1), 0);
}

TEST_F(ClickTest, HandlersRunInTheOrderAddedAndEndWithTheirGuard) {
  Node& button = MakeButton("Play");
  std::vector<std::string> order;
  auto owner = std::make_shared<int>(0);
  ButtonClickHelper::AddClickEvent(&button, [&](Node&) { order.push_back("first"); });
  ButtonClickHelper::AddClickEvent(
      &button, [&](Node&) { order.push_back("guarded"); }, owner);
  ButtonClickHelper::AddClickEvent(&button, [&](Node&) { order.push_back("third"); });
  Tap(button);
  owner.reset();
  Tap(button);
  EXPECT_THAT(order, ElementsAre("first", "guarded", "third", "first", "third"));
  EXPECT_EQ(button.GetComponentsInChildren<EventTriggerListener>().size(), 1u);
}

TEST_F(ClickTest, ReleasingAwayFromTheButtonIsNoClick) {
  Node& button = MakeButton("Play");
  int clicks = 0;
  ButtonClickHelper::AddClickEvent(&button, [&](Node&) { ++clicks; });
  EventSystem& events = runtime().Get<EventSystem>();
  events.PushScreenPointer(EventSystem::PointerAction::Down, 1, Centre(button));
  Frames();
  events.PushScreenPointer(EventSystem::PointerAction::Up, 1, Centre(button) + Vec2{400, 400});
  Frames();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, OnlyTheTriggerListenerTakesTheDragsFromAScrollView) {
  struct Case {
    const char* name;
    bool onlyClicks;
    bool scrollMoves;
  };
  for (const Case& c : {Case{"PointerClickListener", true, true}, Case{"EventTriggerListener", false, false}}) {
    SCOPED_TRACE(c.name);
    Node& viewport = MakeButton("Viewport");
    viewport.SetSizeDelta({600, 600});
    Node& content = scene().CreateNode("Content", &viewport);
    content.SetSizeDelta({600, 2000});
    auto& scroll = viewport.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.horizontal = false;
    scroll.inertia = false;
    Node& cell = MakeButton("Cell", &content);
    int clicks = 0;
    if (c.onlyClicks) {
      ButtonClickHelper::AddOnlyClickEvent(&cell, [&](Node&) { ++clicks; });
    } else {
      ButtonClickHelper::AddClickEvent(&cell, [&](Node&) { ++clicks; });
    }
    const float before = content.AnchoredPosition().y;
    Drag(cell, {0, 200});
    EXPECT_EQ(content.AnchoredPosition().y != before, c.scrollMoves);
    EXPECT_EQ(clicks, 0);
    Tap(cell);
    EXPECT_EQ(clicks, 1);
    viewport.Destroy();
    Frames();
  }
}

TEST_F(ClickTest, ButtonScaleShrinksWhilePressedAndGrowsBackOnRelease) {
  Node& button = MakeButton("Play");
  auto& scale = button.AddComponent<ButtonScale>();
  Frames();
  EventSystem& events = runtime().Get<EventSystem>();
  events.PushScreenPointer(EventSystem::PointerAction::Down, 1, Centre(button));
  Frames();
  rt.Run(0.1);
  const float halfway = button.LocalScale().x;
  EXPECT_LT(halfway, 1.0f);
  EXPECT_GT(halfway, 0.8f);
  rt.Run(0.2);
  EXPECT_FLOAT_EQ(button.LocalScale().x, scale.pressScale.x);
  events.PushScreenPointer(EventSystem::PointerAction::Up, 1, Centre(button));
  Frames();
  rt.Run(0.3);
  EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
}

TEST_F(ClickTest, AReleaseMidPressStartsFromTheCurrentScale) {
  Node& button = MakeButton("Play");
  button.AddComponent<ButtonScale>();
  Frames();
  EventSystem& events = runtime().Get<EventSystem>();
  events.PushScreenPointer(EventSystem::PointerAction::Down, 1, Centre(button));
  Frames(3);
  const float pressed = button.LocalScale().x;
  events.PushScreenPointer(EventSystem::PointerAction::Up, 1, Centre(button));
  Frames();
  EXPECT_LE(std::fabs(button.LocalScale().x - pressed), 0.05f);
  rt.Run(0.3);
  EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace glorvin::test
