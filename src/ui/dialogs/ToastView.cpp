#include "ui/dialogs/ToastView.h"

#include <algorithm>
#include <memory>

#include "art/Painter.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Runtime.h"
#include "platform/Screen.h"
#include "render/TextLayout.h"
#include "scene/Canvas.h"
#include "scene/CanvasGroup.h"
#include "scene/CanvasScaler.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"

namespace glorvin {

namespace {

constexpr const char* PANEL_SPRITE = "sdk/toast_panel";
constexpr float PADDING_X = 44;
constexpr float PADDING_Y = 26;
constexpr Color PANEL_COLOR{0.12f, 0.12f, 0.12f, 0.88f};

// A white rounded rectangle, sliced so the corners keep their radius at any size.
Sprite PanelSprite() {
  constexpr int SIZE = 72;
  constexpr int RADIUS = 30;
  auto image = std::make_shared<Image>(SIZE, SIZE);
  Painter painter(*image);
  painter.Fill(Path::RoundedRect(0, 0, SIZE, SIZE, RADIUS), Paint::Solid(Color{1, 1, 1, 1}));
  Sprite sprite;
  sprite.image = std::move(image);
  sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = RADIUS + 2;
  return sprite;
}

}  // namespace

ToastView::ToastView(Runtime& runtime) : scene_(runtime.Get<Scene>()), clock_(runtime.Get<Clock>()) {
  SpriteLibrary& sprites = runtime.Get<SpriteLibrary>();
  if (!sprites.Has(PANEL_SPRITE)) sprites.Register(PANEL_SPRITE, PanelSprite());
  frameWork_ = runtime.OnFrame(FrameStage::Tweens, [this] { Tick(); });
}

ToastView::~ToastView() {
  if (Node* root = root_.Get()) scene_.Destroy(root);
}

Node& ToastView::Build() {
  Node& root = scene_.CreateNode(ROOT_NAME);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = SORTING_ORDER;
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  auto& group = root.AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  group.interactable = false;
  scene_.MarkPersistent(root);

  Node& panel = root.CreateChild("Panel");
  panel.SetAnchors({0.5f, 0}, {0.5f, 0});
  panel.SetPivot({0.5f, 0});
  panel.SetAnchoredPosition({0, BOTTOM_OFFSET});
  auto& image = panel.AddComponent<UIImage>();
  image.SetSprite(PANEL_SPRITE);
  image.type = UIImage::Type::Sliced;
  image.color = PANEL_COLOR;
  image.raycastTarget = false;

  Node& label = panel.CreateChild("Text");
  label.SetAnchors({0, 0}, {1, 1});
  label.SetSizeDelta({-2 * PADDING_X, -2 * PADDING_Y});
  auto& text = label.AddComponent<Text>();
  text.fontSize = FONT_SIZE;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = Color{1, 1, 1, 1};
  text.verticalOverflow = Text::VerticalOverflow::Overflow;
  text.raycastTarget = false;

  root_ = &root;
  panel_ = &panel;
  text_ = &text;
  return root;
}

void ToastView::Show(const std::string& message) {
  Node* root = root_.Get();
  if (!root || root->IsDestroying()) root = &Build();
  Node* panel = panel_.Get();
  text_->text = message;
  // Sized to the text: one line up to the widest, wrapped beyond it. Glyphs are measured at the
  // size they are drawn at in the window; a window resized later measures them a little wider or
  // narrower, so a text that fits is never wrapped and lines below the panel are still drawn.
  text_->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  panel->SetSizeDelta({MAX_TEXT_WIDTH + 2 * PADDING_X, 0});
  const float pixelScale = scene_.GetRuntime().Get<Screen>().Mapping().scale * text_->GetNode().LossyScale().x;
  const Vec2 wrapped = TextLayout::PreferredSize(text_->text, text_->Params(pixelScale), scene_.Fonts());
  if (wrapped.x <= MAX_TEXT_WIDTH) text_->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  panel->SetSizeDelta({std::min(wrapped.x, MAX_TEXT_WIDTH) + 2 * PADDING_X, wrapped.y + 2 * PADDING_Y});
  // A toast that replaces one on screen does not fade in again.
  const bool replacing = Visible();
  root->SetActive(true);
  shownFor_ = replacing ? FADE : 0;
  root->GetComponent<CanvasGroup>()->alpha = replacing ? 1.0f : 0.0f;
}

bool ToastView::Visible() const {
  const Node* root = root_.Get();
  return root && root->ActiveSelf() && !root->IsDestroying();
}

void ToastView::Tick() {
  Node* root = root_.Get();
  if (!root || !root->ActiveSelf()) return;
  shownFor_ += clock_.UnscaledDeltaTime();
  if (shownFor_ >= DURATION) {
    root->SetActive(false);
    return;
  }
  const double fade = std::min({1.0, shownFor_ / FADE, (DURATION - shownFor_) / FADE});
  root->GetComponent<CanvasGroup>()->alpha = static_cast<float>(fade);
}

}  // namespace glorvin
