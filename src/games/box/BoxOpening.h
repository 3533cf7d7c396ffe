#pragma once
// The treasure box's opening, keyed on the tween engine ("newAnimation"): the closed chest
// shakes, then swaps for the open one as its lid flies off, a glow swells behind it and a
// starburst flashes. `onComplete` is raised once each time a played opening reaches its end;
// rewinding (back to the closed chest, stopped) or destroying it raises nothing, so only an
// opening that really played can lead on to the reward.

#include <string_view>

#include "anim/Tween.h"
#include "base/Math.h"
#include "base/Signal.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;
class UIImage;

class BoxOpening final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "BoxOpening";
  static constexpr const char* ANIMATION = "newAnimation";
  static constexpr double SHAKE_TIME = 0.6;
  static constexpr double DURATION = 1.5;
  static constexpr float LID_RISE = 260;

  // Set in the template: the closed chest, the open one, its lid, the glow, the starburst.
  Node* closed = nullptr;
  Node* chest = nullptr;
  Node* lid = nullptr;
  Node* glow = nullptr;
  Node* burst = nullptr;

  Signal<> onComplete;

  // Plays the named animation once from its first frame; nothing while it plays or for another
  // name.
  void Play(std::string_view animation = ANIMATION);
  // Back to the first frame, stopped.
  void Rewind();
  bool IsPlaying() const;

  static void ReadProperties(BoxOpening& opening, PropertyReader& reader);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Pose {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float rotation = 0;
    float alpha = 1;
  };
  static Pose PoseOf(const Node* node);
  static void Apply(Node* node, const Pose& pose, bool shown);
  void FirstFrame();
  void Opened();

  Tween tween_;
  bool posed_ = false;
  Pose closedPose_, chestPose_, lidPose_, glowPose_, burstPose_;
};

}  // namespace glorvin
