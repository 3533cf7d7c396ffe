#pragma once
// The advertising configuration: the kinds reported to the game server, the business ids, the
// placement names passed with every show call, and the native advertisement's size in screen
// pixels (250 x 192 density-independent pixels, from the screen density when first used). The
// SDK's keys and unit ids are settings, read into KivConfig (sdk/KivConfig.h).

#include <cstdint>

namespace glorvin {

class Runtime;

class AdConfig {
 public:
  enum class AdType : int32_t { Video = 0, Ins = 1, Native = 2 };

  static constexpr const char* cardInsBusinessId = "325";
  static constexpr const char* spinInsBusinessId = "335";
  static constexpr const char* slotInsBusinessId = "337";
  static constexpr const char* scoreGuideBusinessId = "361";

  static constexpr const char* video_unlock = "Unlock_video";
  static constexpr const char* video_extracard = "extracard_video";
  static constexpr const char* video_box = "box_video";
  static constexpr const char* video_double = "double tools_video";
  static constexpr const char* video_slot = "slot_video";
  static constexpr const char* video_wheel = "wheel_video";
  static constexpr const char* video_letto_history = "letto_history_video";
  static constexpr const char* video_letto_extra = "letto_extra_video";
  static constexpr const char* ins_scratch = "Scratch cards_ins";
  static constexpr const char* ins_slot = "slot_ins";
  static constexpr const char* ins_wheel = "wheel_ins";
  static constexpr const char* ins_box = "box_ins";
  static constexpr const char* native_settlement = "native";
  static constexpr const char* native_box_open = "open box_native";
  static constexpr const char* native_card_ad_failed = "cards advertising guide_native";
  static constexpr const char* native_box_ad_failed = "box advertising guide_native";
  static constexpr const char* native_slot_ad_failed = "slot advertising guide_native";
  static constexpr const char* native_slot_not_coupon = "slot not coupon_native";
  static constexpr const char* native_turntable_ad_failed = "turntable advertising guide_native";
  static constexpr const char* native_letto_extra_ad_failed = "letto advertising get_extra_native";
  static constexpr const char* native_letto_history_ad_failed = "letto advertising history_native";
  static constexpr const char* native_card_settlement = "cards settlemmet_native";
  static constexpr const char* native_box_settlement = "box settlemmet_native";
  static constexpr const char* native_slot_settlement = "slot settlemmet_native";
  static constexpr const char* native_turntable_settlement = "wheel settlemmet_native";

  // A density the screen does not report counts as the baseline 160.
  static constexpr float BASELINE_DENSITY = 160;

  struct NativeSize {
    int32_t width = 0;
    int32_t height = 0;
  };
  struct NativePlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
  };

  // Reads the scene's density once.
  explicit AdConfig(Runtime& runtime);
  static AdConfig& Instance();

  int32_t nativeWidth = 0;
  int32_t nativeHeight = 0;

  static NativeSize NativeSizeFor(float density);
  // Where every screen puts the native advertisement: centred, 50 pixels above the bottom edge.
  static NativePlacement PlacementFor(NativeSize size, int32_t screenWidth, int32_t screenHeight);
  // The standard place on the current screen.
  NativePlacement StandardPlacement() const;

 private:
  Runtime& runtime_;
};

}  // namespace glorvin
