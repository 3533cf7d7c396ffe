#pragma once
// The scratchable cover of a card: a one-channel reveal mask over the cover image, stamped with the
// brush wherever the player drags, filled in every 20 screen pixels between touch samples, and
// measured now and then on a 1-in-16 sample; when a quarter of it is revealed the cover fades out
// and the card's reward is asked for.
//
// The mask is (rect width / d) x (rect height / d) pixels, d = 16 - ratio. Stamps go through the
// brush program (PaintBrushMaterial, which says how "_UV", "_Size" and "_Color" place a stamp) and
// the cover is drawn through the mask by the cover program (ScratchersMaterial). Positions are
// screen pixels; the surface's rect is taken again for every stamp, so the stamp follows the card.

#include <memory>
#include <optional>
#include <string>

#include "anim/Tween.h"
#include "base/Math.h"
#include "base/Ref.h"
#include "games/scratch/BrushResolutionRatio.h"
#include "games/scratch/PaintBrushMaterial.h"
#include "games/scratch/ScratchersMaterial.h"
#include "render/Image.h"
#include "render/RasterMask.h"
#include "scene/CanvasScaler.h"
#include "scene/Component.h"

namespace glorvin {

class Canvas;
class PropertyReader;
class RawImage;
class ScratchGuide;

class Scratchers final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "Scratchers";
  static constexpr const char* NO_SHADER = "No Find Scratchers Shader";
  // The revealed share that completes the card, after rounding to two decimals.
  static constexpr float COMPLETE_SHARE = 0.25f;
  static constexpr double FADE_DURATION = 0.5;
  // Every SAMPLE_STEP-th column of every SAMPLE_STEP-th row is measured.
  static constexpr int SAMPLE_STEP = 4;
  // The band of touches that stamp, in screen pixels: see Paint.
  static constexpr float LOWEST_TOUCH_Y = 550;

  Scratchers();

  // Set in the template.
  ImagePtr foregroundMap;
  std::shared_ptr<const RasterMask> paintBrushMap;
  float paintBrushSize = 120;
  BrushResolutionRatio ratio = BrushResolutionRatio::_8x;

  Color paintBrushColol{1, 1, 1, 1};
  int paintBrushResolutionRatio = 16;
  float paintBrushLerpIntervalSize = 20;
  double intervalTime = 0.1;
  double tempTime = 0;
  float currentProgress = 0;
  bool canDrag = false;
  Vec2 screenSize;
  Ref<Canvas> mainCanvas;
  RawImage* paintCanvas = nullptr;
  float paintCanvasWidth = 0;
  float paintCanvasHeight = 0;
  Vec2 paintCanvasPosition;
  Vec2 paintCanvasPivot;
  std::shared_ptr<RasterMask> renderTexture;
  std::optional<RasterMask> texture2dprogress;
  std::optional<PaintBrushMaterial> paintBrushMat;
  std::optional<ScratchersMaterial> scratchersMat;
  Vec2 currentPoint;
  Vec2 lastPoint;

  // A cleared mask and the cover shown in full again (also whenever the object becomes active).
  void Reset();
  // The mask and its snapshot go (also whenever the object becomes inactive).
  void Release();

  void LerpPaint(float x, float y);
  void Paint(float x, float y);
  // The revealed share, measured again only once the throttle has run out.
  float GetScratchersProgress(const RasterMask& mask);
  // Screen pixels per layout unit, by the root canvas's scale mode.
  float PixelAdaptation(float x, float y);
  float ScaleWithScreenSize(float x, float y, const CanvasScaler& scaler) const;
  float ConstantPhysicalSize(float x, float y, const CanvasScaler& scaler) const;
  void PaintComplete();
  void PlayFlow() { canDrag = true; }
  void StopFlow();

  // The mask divisor d of the current ratio (a divisor of 0 counts as 1).
  int MaskDivisor() const;
  // Fades of the cover image started and not yet ended.
  size_t RunningFades() const;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  static void ReadProperties(Scratchers& surface, PropertyReader& reader);

 protected:
  void Awake() override;
  void OnEnable() override { Reset(); }
  void OnDisable() override { Release(); }

 private:
  void TakeRect();
  Canvas* FindRootCanvas() const;
  uint64_t FadeTarget() const;
  void Fade();
  // The running guide when this surface is its demonstration card.
  ScratchGuide* Guide() const;

  bool completing_ = false;
};

}  // namespace glorvin
