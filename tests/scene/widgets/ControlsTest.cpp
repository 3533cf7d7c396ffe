/*
 * Plays a user's input on the scene's widgets and checks what they report and what they show.
 * Taps, presses, moves, typed text and keys go in at screen points; callbacks are counted or
 * logged, and tints, texts and positions are read back. Where a result is worked out in the frame
 * update, the test runs rt.Step() before reading it. The text field and scrolling tests build
 * their widgets in a fixture constructor, so each of them starts from a fresh tree.
 */
#include "scene/CanvasGroup.h"
#include "scene/InputFixture.h"
#include "scene/Text.h"
#include "scene/widgets/Button.h"
#include "scene/widgets/InputField.h"
#include "scene/widgets/ScrollRect.h"
#include "scene/widgets/Toggle.h"
#include "scene/widgets/ToggleGroup.h"

namespace glorvin::test {
namespace {

using Controls = InputTest;

TEST_F(Controls, ButtonClicksOnlyWhileInteractable) {
  Node& node = Box("ok", {540, 960}, {300, 100});
  auto& button = node.AddComponent<Button>();
  int clicks = 0;
  Connection c = button.onClick.Connect([&] { ++clicks; });
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);

  // Three ways of blocking the button follow: its own flag, the canvas group's flag and the
  // enabled state. Each is undone before the next is set, so each tap meets exactly one of them,
  // and the count must still be 1 afterwards.
  button.SetInteractable(false);
  Tap({540, 960});
  button.SetInteractable(true);
  auto& group = node.AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({540, 960});
  group.interactable = true;
  button.SetEnabled(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(true);
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, ButtonTintsItsGraphicWhilePressedAndDisabled) {
  Node& node = Box("ok", {540, 960}, {300, 100});
  auto& image = *node.GetComponent<UIImage>();
  image.color = {1, 0.5f, 0, 1};
  auto& button = node.AddComponent<Button>();
  // Nothing here assigns targetGraphic: the button takes the image already on its node.
  EXPECT_EQ(button.targetGraphic, &image);
  Press({540, 960});
  rt.Step();
  EXPECT_EQ(image.stateTint, button.pressedColor);
  EXPECT_EQ(image.color, (Color{1, 0.5f, 0, 1}));  // the graphic's own colour is untouched
  Release({540, 960});
  rt.Step();
  EXPECT_EQ(image.stateTint, button.normalColor);
  node.AddComponent<CanvasGroup>().interactable = false;
  rt.Step();  // picked up in the control's update
  EXPECT_EQ(image.stateTint, button.disabledColor);
}

TEST_F(Controls, ToggleFlipsAndGroupsKeepOneOn) {
  Node& tabs = canvas.CreateChild("tabs");
  auto& group = tabs.AddComponent<ToggleGroup>();
  Toggle* toggles[2];
  for (int i = 0; i < 2; ++i) {
    // The tabs are centred at x 300 and 700 and are 200 wide, so they cover 200 to 400 and 600 to
    // 800 and do not overlap.
    Node& n = Box("tab" + std::to_string(i), {300.0f + 400 * i, 960}, {200, 100}, &tabs);
    Node& check = Box("check", {300.0f + 400 * i, 960}, {50, 50}, &n);
    // The check mark lies over the tab's centre, where the taps land, so it is kept out of
    // raycasts.
    check.GetComponent<UIImage>()->raycastTarget = false;
    toggles[i] = &n.AddComponent<Toggle>();
    toggles[i]->graphic = check.GetComponent<UIImage>();
    toggles[i]->SetGroup(&group);
  }
  // One log for both toggles also fixes the order between them: the second tap must report {0,
  // false} before {1, true}, and the third adds nothing.
  std::vector<std::pair<int, bool>> changes;
  Connection c0 = toggles[0]->onValueChanged.Connect([&](bool on) { changes.push_back({0, on}); });
  Connection c1 = toggles[1]->onValueChanged.Connect([&](bool on) { changes.push_back({1, on}); });

  Tap({300, 960});
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_EQ(toggles[0]->graphic->stateTint.a, 1.0f);
  Tap({700, 960});
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_EQ(toggles[0]->graphic->stateTint.a, 0.0f);
  EXPECT_TRUE(toggles[1]->IsOn());
  Tap({700, 960});  // the group keeps one on
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));

  group.allowSwitchOff = true;
  Tap({700, 960});
  EXPECT_FALSE(group.AnyOn());
}

class InputFields : public Controls {
 protected:
  InputFields() {
    Node& n = Box("field", {540, 960}, {600, 100});
    field = &n.AddComponent<InputField>();
    Node& label = n.CreateChild("text");
    field->textComponent = &label.AddComponent<Text>();
    Node& hint = n.CreateChild("hint");
    auto& hintText = hint.AddComponent<Text>();
    hintText.text = "Your e-mail";
    field->placeholder = &hintText;
    // The first test reads the hint's tint without running a step, so the empty text is set after
    // the placeholder is assigned.
    field->SetText("");
    ends = field->onEndEdit.Connect([this](const std::string& t) { ended.push_back(t); });
  }
  InputField* field = nullptr;
  std::vector<std::string> ended;
  // Declared after `ended` and so destroyed before it, the vector its callback writes to.
  Connection ends;
};

TEST_F(InputFields, ClickFocusesTypingEditsEnterEnds) {
  EXPECT_FALSE(events.WantsTextInput());
  EXPECT_EQ(field->placeholder->stateTint.a, 1.0f);
  Tap({540, 960});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(events.WantsTextInput());
  events.PushText("ab");
  events.PushText("\xc3\xa9");  // é: two bytes, one character
  // Backspace removes a whole character, here both bytes of the é, which leaves "ab" for the "c"
  // to follow.
  events.PushKey(EventSystem::Key::Backspace);
  events.PushText("c");
  rt.Step();
  EXPECT_EQ(field->GetText(), "abc");
  // The bar is a caret in the displayed text alone: GetText() does not contain it, and it is gone
  // once Enter ends the editing.
  EXPECT_EQ(field->textComponent->text, "abc|");
  EXPECT_EQ(field->placeholder->stateTint.a, 0.0f);
  events.PushKey(EventSystem::Key::Enter);
  rt.Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->textComponent->text, "abc");
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  events.PushText("zzz");  // nobody has the focus
  rt.Step();
  EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFields, PressingElsewhereEndsTheEditing) {
  Tap({540, 960});
  Tap({540, 200});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFields, ContentTypesAndLimitsFilterTyping) {
  // A limit of 0 means none. The integer type keeps a leading minus but drops the letter and the
  // later minus, so "-12a3-4" becomes "-1234"; the decimal type drops the second point. A password
  // is stored as typed and shown as one star per character: the é counts once, giving six stars
  // for seven bytes.
  struct Case {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {InputField::ContentType::Standard, 0, "Hi there!", "Hi there!", "Hi there!"},
      {InputField::ContentType::Standard, 4, "abcdef", "abcd", "abcd"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234", "-1234"},
      {InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14", "3.14"},
      {InputField::ContentType::Alphanumeric, 0, "a-b c9", "abc9", "abc9"},
      {InputField::ContentType::Password, 0, "s3cr\xc3\xa9t", "s3cr\xc3\xa9t", "******"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // One field serves all the cases, so the text left by the previous one is cleared first. Enter
    // ends each edit, which is why `shown` has no caret.
    field->SetText("");
    field->contentType = c.type;
    field->characterLimit = c.limit;
    Tap({540, 960});
    events.PushText(c.typed);
    events.PushKey(EventSystem::Key::Enter);
    rt.Step();
    EXPECT_EQ(field->GetText(), c.text);
    EXPECT_EQ(field->textComponent->text, c.shown);
  }
}

class Scrolling : public Controls {
 protected:
  // A 600 x 400 viewport at the screen's centre with 1000 units of content anchored at its top.
  Scrolling() {
    Node& view = Box("view", {540, 960}, {600, 400});
    scroll = &view.AddComponent<ScrollRect>();
    content = &view.CreateChild("content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // With the pivot and anchors at the viewport's top edge, an anchored y of 0 shows the top of
    // the content, and scrolling down raises y to at most 1000 - 400 = 600. The width delta of 0
    // makes the content as wide as the viewport.
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    Box("row", {540, 960}, {600, 100}, content);
  }
  // Splits the drag into equal moves: 250 in four moves passes y 1022.5, 1085 and 1147.5 before
  // 1210. The release is at the last point, so it adds no distance.
  void DragBy(float dy, int moves = 4) {
    Press({540, 960});
    for (int i = 1; i <= moves; ++i) Move({540, 960 + dy * i / moves});
    rt.Step();
    Release({540, 960 + dy});
    rt.Step();
  }
  ScrollRect* scroll = nullptr;
  Node* content = nullptr;
};

TEST_F(Scrolling, ContentFollowsTheDragWithinItsBounds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
  DragBy(250);
  EXPECT_NEAR(content->AnchoredPosition().y, 250, 1e-3);
  // 1 is the top and 0 the bottom, so 250 of the 600 units scrolled gives about 0.583.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 250.0f / 600, 1e-4);
  DragBy(1000);  // at most the content's overhang: 1000 - 400
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3);
  DragBy(-2000);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3);
}

TEST_F(Scrolling, InertiaCarriesOnThenStops) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Press({540, 960});
  for (int i = 1; i <= 4; ++i) {
    // A step after each move spreads the drag over several frames, which gives the content a speed
    // to keep at release.
    Move({540, 960 + 40.0f * i});
    rt.Step();
  }
  Release({540, 1120});
  rt.Step();
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 0);
  rt.Run(0.5);
  const float later = content->AnchoredPosition().y;
  EXPECT_GT(later, released);
  rt.Run(10);
  // The comparison is exact: the speed has to reach zero, not just become small.
  EXPECT_EQ(scroll->Velocity().y, 0);
  const float rest = content->AnchoredPosition().y;
  rt.Step();
  EXPECT_EQ(content->AnchoredPosition().y, rest);  // at rest: nothing moves any more
  EXPECT_LE(rest, 600 + 1e-3);
}

TEST_F(Scrolling, ElasticPullsBackPastTheEnd) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->inertia = false;
  Press({540, 960});
  Move({540, 760});  // pulled down past the top
  rt.Step();
  const float pulled = content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200);  // the rubber band gives less than the finger moved
  Release({540, 760});
  rt.Step();
  rt.Run(2);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5);
}

TEST_F(Scrolling, AButtonInsideStillClicksOnATap) {
  Node* row = content->Find("row");
  auto& button = row->AddComponent<Button>();
  int clicks = 0;
  Connection c = button.onClick.Connect([&] { ++clicks; });
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  // The content moves along with the pointer, so the button may still be under it at the release;
  // the drag itself has to cancel the click.
  DragBy(100);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace glorvin::test
