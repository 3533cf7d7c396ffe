#include "games/scratch/Scratchers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/TweenManager.h"
#include "art/SpriteLibrary.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "games/scratch/ScratchGame.h"
#include "games/scratch/ScratchGuide.h"
#include "games/scratch/ScratchShaders.h"
#include "net/DataScript.h"
#include "platform/Screen.h"
#include "scene/Canvas.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/RawImage.h"
#include "scene/Scene.h"
#include "wire/NumberText.h"

namespace glorvin {

namespace {

// A brush sprite as a mask: its alpha is how hard it scratches.
std::shared_ptr<const RasterMask> BrushFromImage(Image& image) {
  image.EnsurePixels();
  auto brush = std::make_shared<RasterMask>(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) brush->SetPixel(x, y, image.Pixel(x, y)[3]);
  }
  return brush;
}

}  // namespace

Scratchers::Scratchers() { HandlePointer(PointerEvent::BeginDrag | PointerEvent::Drag); }

void Scratchers::ReadProperties(Scratchers& surface, PropertyReader& reader) {
  SpriteLibrary& sprites = surface.GetRuntime().Get<SpriteLibrary>();
  std::string cover;
  reader.Read("foregroundMap", cover);
  if (!cover.empty()) {
    surface.foregroundMap = sprites.Get(cover);
    if (!surface.foregroundMap) reader.Fail("foregroundMap", "no sprite \"" + cover + "\"");
  }
  std::string brush;
  reader.Read("paintBrushMap", brush);
  if (!brush.empty()) {
    ImagePtr image = sprites.Get(brush);
    if (image) {
      surface.paintBrushMap = BrushFromImage(*image);
    } else {
      reader.Fail("paintBrushMap", "no sprite \"" + brush + "\"");
    }
  }
  reader.Read("paintBrushSize", surface.paintBrushSize);
  reader.ReadEnum("ratio", surface.ratio,
                  {{"_1x", BrushResolutionRatio::_1x},
                   {"_2x", BrushResolutionRatio::_2x},
                   {"_4x", BrushResolutionRatio::_4x},
                   {"_8x", BrushResolutionRatio::_8x},
                   {"_16x", BrushResolutionRatio::_16x}});
}

void Scratchers::Awake() {
  paintCanvas = GetNode().GetComponent<RawImage>();
  // A surface made without a brush still scratches, with a plain soft one.
  if (!paintBrushMap) paintBrushMap = std::make_shared<RasterMask>(RasterMask::SoftRoundBrush(64));
}

int Scratchers::MaskDivisor() const {
  const int d = paintBrushResolutionRatio - static_cast<int>(ratio);
  return d > 0 ? d : 1;
}

Canvas* Scratchers::FindRootCanvas() const {
  for (const Node* n = &GetNode(); n; n = n->Parent()) {
    if (Canvas* canvas = n->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas;
  }
  return nullptr;
}

void Scratchers::TakeRect() {
  const Node& node = GetNode();
  const Rect rect = node.GetRect();
  paintCanvasWidth = rect.width;
  paintCanvasHeight = rect.height;
  const Vec3 world = node.WorldPosition();
  paintCanvasPosition = {world.x, world.y};
  paintCanvasPivot = node.Pivot();
}

void Scratchers::Reset() {
  Runtime& runtime = GetRuntime();
  ScratchShaders& shaders = runtime.Get<ScratchShaders>();
  if (!shaders.Find(PaintBrushMaterial::SHADER) || !shaders.Find(ScratchersMaterial::SHADER)) {
    runtime.Get<Log>().Error(NO_SHADER);
    return;
  }
  if (!paintCanvas) paintCanvas = GetNode().GetComponent<RawImage>();
  if (!paintCanvas) {
    runtime.Get<Log>().Error("Scratchers on " + GetNode().Path() + " has no raw image to draw the cover with");
    return;
  }
  if (!paintBrushMat) paintBrushMat.emplace();
  if (!scratchersMat) scratchersMat.emplace();
  screenSize = GetScene().GetRuntime().Get<Screen>().Size();

  paintBrushMat->brushTex = paintBrushMap;
  paintBrushMat->color = paintBrushColol;
  paintBrushMat->size = paintBrushSize;
  scratchersMat->brushTex = foregroundMap;

  TakeRect();
  const int d = MaskDivisor();
  renderTexture =
      std::make_shared<RasterMask>(static_cast<int>(paintCanvasWidth) / d, static_cast<int>(paintCanvasHeight) / d);
  paintBrushMat->Blit(*renderTexture, PaintBrushMaterial::PASS_CLEAR, static_cast<float>(d));
  scratchersMat->maskTex = renderTexture;
  scratchersMat->Apply(*paintCanvas);
  mainCanvas = FindRootCanvas();
  texture2dprogress.emplace(renderTexture->Width(), renderTexture->Height());

  // A fresh mask reveals nothing, and the cover shows in full (a fade may have left it clear).
  currentProgress = 0;
  paintCanvas->color.a = 1;
  completing_ = false;
}

void Scratchers::Release() {
  currentProgress = 0;
  renderTexture.reset();
  texture2dprogress.reset();
  if (scratchersMat) scratchersMat->maskTex.reset();
  if (paintCanvas) paintCanvas->mask.reset();
}

void Scratchers::OnBeginDrag(PointerEventData& data) {
  lastPoint = currentPoint = data.position;
  StopFlow();
  if (ScratchGuide* guide = Guide()) guide->HideHand();
}

void Scratchers::OnDrag(PointerEventData& data) {
  if (!canDrag || !renderTexture) return;
  lastPoint = data.position;
  LerpPaint(data.position.x, data.position.y);
  if (GetScratchersProgress(*renderTexture) >= COMPLETE_SHARE) Fade();
}

void Scratchers::LerpPaint(float x, float y) {
  Paint(x, y);
  const Vec2 along = lastPoint - currentPoint;
  const float distance = along.Length();
  if (distance > paintBrushLerpIntervalSize) {
    const Vec2 unit = along * (1.0f / distance);
    const int count = static_cast<int>(std::floor(distance / paintBrushLerpIntervalSize));
    for (int i = 1; i <= count; ++i) {
      const Vec2 p = currentPoint + unit * (paintBrushLerpIntervalSize * static_cast<float>(i));
      Paint(p.x, p.y);
    }
  }
  currentPoint = lastPoint;
}

void Scratchers::Paint(float x, float y) {
  if (!renderTexture || !paintBrushMat) return;
  paintBrushMat->size = paintBrushSize;
  TakeRect();
  const float a = PixelAdaptation(x, y);
  paintCanvasWidth *= a;
  paintCanvasHeight *= a;
  if (!(paintCanvasWidth > 0) || !(paintCanvasHeight > 0)) return;
  const float left = paintCanvasPosition.x - paintCanvasPivot.x * paintCanvasWidth;
  const float bottom = paintCanvasPosition.y - paintCanvasPivot.y * paintCanvasHeight;
  // The accepted band, with its factors exactly as the game has always had them.
  if (x < 2 * left || y < LOWEST_TOUCH_Y || x > 2 * (left + paintCanvasWidth) || y > 3 * (bottom + paintCanvasHeight)) {
    return;
  }
  paintBrushMat->uv = {(x - left) / paintCanvasWidth - PaintBrushMaterial::UV_OFFSET_X,
                       (y - bottom) / paintCanvasHeight - PaintBrushMaterial::UV_OFFSET_Y};
  paintBrushMat->Blit(*renderTexture, PaintBrushMaterial::PASS_STAMP, static_cast<float>(MaskDivisor()));
}

float Scratchers::GetScratchersProgress(const RasterMask& mask) {
  tempTime += GetRuntime().Get<Clock>().FixedDeltaTime();
  // The slack keeps n fixed steps that add up to the interval from counting as more than it.
  if (tempTime <= intervalTime + 1e-9) return currentProgress;
  tempTime = 0;
  if (!texture2dprogress) texture2dprogress.emplace();
  *texture2dprogress = mask;
  const RasterMask::Sample sample = texture2dprogress->CountSample(SAMPLE_STEP);
  const float share = sample.visited > 0 ? static_cast<float>(sample.nonZero) / static_cast<float>(sample.visited) : 0;
  currentProgress = std::stof(FixedText(share, 2));
  return currentProgress;
}

float Scratchers::PixelAdaptation(float x, float y) {
  Canvas* canvas = mainCanvas.Get();
  if (!canvas || !canvas->IsRootCanvas()) {
    mainCanvas = FindRootCanvas();
    canvas = mainCanvas.Get();
  }
  const CanvasScaler* scaler = canvas ? canvas->GetNode().GetComponent<CanvasScaler>() : nullptr;
  if (!scaler) return 1;
  switch (scaler->uiScaleMode) {
    case CanvasScaler::ScaleMode::ConstantPixelSize: return scaler->scaleFactor;
    case CanvasScaler::ScaleMode::ScaleWithScreenSize: return ScaleWithScreenSize(x, y, *scaler);
    case CanvasScaler::ScaleMode::ConstantPhysicalSize: return ConstantPhysicalSize(x, y, *scaler);
  }
  return 1;
}

float Scratchers::ScaleWithScreenSize(float, float, const CanvasScaler& scaler) const {
  const Vec2 ref = scaler.referenceResolution;
  if (!(ref.x > 0) || !(ref.y > 0) || !(screenSize.x > 0) || !(screenSize.y > 0)) return 1;
  const float wx = screenSize.x / ref.x;
  const float wy = screenSize.y / ref.y;
  switch (scaler.screenMatchMode) {
    case CanvasScaler::ScreenMatchMode::MatchWidthOrHeight: {
      const float m = std::clamp(scaler.matchWidthOrHeight, 0.0f, 1.0f);
      const float lx = std::log2(wx);
      return std::exp2(lx + (std::log2(wy) - lx) * m);
    }
    case CanvasScaler::ScreenMatchMode::Expand: return std::min(wx, wy);
    case CanvasScaler::ScreenMatchMode::Shrink: return std::max(wx, wy);
  }
  return 1;
}

float Scratchers::ConstantPhysicalSize(float, float, const CanvasScaler& scaler) const {
  const float screenDpi = GetScene().GetRuntime().Get<Screen>().Dpi();
  const float dpi = screenDpi == 0 ? scaler.fallbackScreenDPI : screenDpi;
  return dpi / CanvasScaler::UnitsPerInch(scaler.physicalUnit);
}

uint64_t Scratchers::FadeTarget() const { return GetNode().Id(); }

size_t Scratchers::RunningFades() const { return GetRuntime().Get<TweenManager>().CountTarget(FadeTarget()); }

void Scratchers::Fade() {
  if (!paintCanvas) return;
  RawImage* image = paintCanvas;
  GetRuntime()
      .Get<TweenManager>()
      .To<float>([image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, FADE_DURATION)
      .SetTarget(FadeTarget())
      .SetGuard(Guard())
      .OnComplete([this] { PaintComplete(); });
}

void Scratchers::PaintComplete() {
  if (completing_) return;
  completing_ = true;
  Runtime& runtime = GetRuntime();
  GetNode().SetActive(false);
  TweenManager& tweens = runtime.Get<TweenManager>();
  tweens.RewindTarget(FadeTarget());
  tweens.KillTarget(FadeTarget());
  if (ScratchGuide* guide = Guide()) {
    guide->FetchReward();
    return;
  }
  if (ScratchGame* game = ScratchGame::Instance()) game->FetchReward();
  canDrag = false;
  runtime.Get<DataScript>().SetUseCardNum();
}

ScratchGuide* Scratchers::Guide() const {
  ScratchGuide* guide = GetRuntime().TryGet<ScratchGuide>();
  return guide && guide->Running() && guide->Owns(*this) ? guide : nullptr;
}

void Scratchers::StopFlow() {
  if (scratchersMat && paintCanvas) scratchersMat->Apply(*paintCanvas);
}

}  // namespace glorvin
