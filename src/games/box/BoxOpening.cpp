#include "games/box/BoxOpening.h"

#include <iterator>

#include "anim/PropertyTweener.h"
#include "anim/TweenManager.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Scene.h"
#include "scene/UIImage.h"

namespace glorvin {

namespace {

UIImage* ImageOf(Node* node) { return node ? node->GetComponent<UIImage>() : nullptr; }

PropertyTweener<float> Rotation(Node* node, float from, float to, double duration, Ease ease = Ease::InOutSine) {
  return PropertyTweener<float>(
             nullptr, [node](float r) { node->SetLocalRotation(r); }, to, duration)
      .From(from)
      .SetEase(ease);
}

PropertyTweener<Vec3> Scale(Node* node, float from, float to, double duration, Ease ease) {
  return PropertyTweener<Vec3>(
             nullptr, [node](Vec3 s) { node->SetLocalScale(s); }, Vec3{to, to, 1}, duration)
      .From(Vec3{from, from, 1})
      .SetEase(ease);
}

PropertyTweener<float> Alpha(UIImage* image, float from, float to, double duration, Ease ease) {
  return PropertyTweener<float>(
             nullptr, [image](float a) { image->color.a = a; }, to, duration)
      .From(from)
      .SetEase(ease);
}

}  // namespace

void BoxOpening::ReadProperties(BoxOpening& opening, PropertyReader& reader) {
  reader.ReadNode("closed", opening.closed);
  reader.ReadNode("chest", opening.chest);
  reader.ReadNode("lid", opening.lid);
  reader.ReadNode("glow", opening.glow);
  reader.ReadNode("burst", opening.burst);
}

BoxOpening::Pose BoxOpening::PoseOf(const Node* node) {
  Pose pose;
  if (!node) return pose;
  pose.position = node->LocalPosition();
  pose.scale = node->LocalScale();
  pose.rotation = node->LocalRotation();
  if (const UIImage* image = node->GetComponent<UIImage>()) pose.alpha = image->color.a;
  return pose;
}

void BoxOpening::Apply(Node* node, const Pose& pose, bool shown) {
  if (!node) return;
  node->SetLocalPosition(pose.position);
  node->SetLocalScale(pose.scale);
  node->SetLocalRotation(pose.rotation);
  if (UIImage* image = node->GetComponent<UIImage>()) image->color.a = pose.alpha;
  node->SetActive(shown);
}

void BoxOpening::Start() { FirstFrame(); }

void BoxOpening::OnDestroy() { tween_.Kill(); }

void BoxOpening::FirstFrame() {
  if (!posed_) {
    // The template's look is the first frame.
    posed_ = true;
    closedPose_ = PoseOf(closed);
    chestPose_ = PoseOf(chest);
    lidPose_ = PoseOf(lid);
    glowPose_ = PoseOf(glow);
    burstPose_ = PoseOf(burst);
  }
  Apply(closed, closedPose_, true);
  Apply(chest, chestPose_, false);
  Apply(lid, lidPose_, false);
  Apply(glow, glowPose_, false);
  Apply(burst, burstPose_, false);
}

bool BoxOpening::IsPlaying() const { return tween_.IsPlaying(); }

void BoxOpening::Rewind() {
  tween_.Kill();
  FirstFrame();
}

void BoxOpening::Play(std::string_view animation) {
  if (animation != ANIMATION || IsPlaying()) return;
  tween_.Kill();
  FirstFrame();
  Tween tween = GetScene().GetRuntime().Get<TweenManager>().Sequence();
  if (closed) {
    const float angles[] = {0, 8, -8, 7, -7, 4, 0};
    double at = 0;
    for (size_t i = 1; i < std::size(angles); ++i, at += SHAKE_TIME / (std::size(angles) - 1)) {
      tween.Insert(at, Rotation(closed, angles[i - 1], angles[i], SHAKE_TIME / (std::size(angles) - 1)));
    }
    tween.Insert(0, Scale(closed, closedPose_.scale.x, closedPose_.scale.x * 1.08f, SHAKE_TIME, Ease::InQuad));
  }
  tween.InsertCallback(SHAKE_TIME, [this] {
    if (closed) closed->SetActive(false);
    for (Node* shown : {chest, lid, glow, burst}) {
      if (shown) shown->SetActive(true);
    }
  });
  if (chest)
    tween.Insert(SHAKE_TIME, Scale(chest, chestPose_.scale.x * 0.85f, chestPose_.scale.x, 0.35, Ease::OutBack));
  if (lid) {
    Node* node = lid;
    const Vec3 start = lidPose_.position;
    tween.Insert(SHAKE_TIME, PropertyTweener<float>(
                                 nullptr,
                                 [node, start](float y) {
                                   node->SetLocalPosition({start.x, y, start.z});
                                 },
                                 start.y + LID_RISE, 0.5)
                                 .From(start.y)
                                 .SetEase(Ease::OutQuad));
    tween.Insert(SHAKE_TIME, Rotation(lid, lidPose_.rotation, lidPose_.rotation + 30, 0.5, Ease::OutQuad));
    if (UIImage* image = ImageOf(lid)) tween.Insert(SHAKE_TIME, Alpha(image, lidPose_.alpha, 0, 0.5, Ease::InQuad));
  }
  if (glow) {
    tween.Insert(SHAKE_TIME, Scale(glow, glowPose_.scale.x * 0.3f, glowPose_.scale.x * 1.15f, 0.4, Ease::OutCubic));
    if (UIImage* image = ImageOf(glow)) tween.Insert(SHAKE_TIME, Alpha(image, 0, glowPose_.alpha, 0.4, Ease::OutCubic));
  }
  if (burst) {
    tween.Insert(SHAKE_TIME, Scale(burst, 0, burstPose_.scale.x * 1.4f, 0.4, Ease::OutCubic));
    if (UIImage* image = ImageOf(burst)) {
      tween.Insert(SHAKE_TIME + 0.1, Alpha(image, burstPose_.alpha, 0, 0.4, Ease::InQuad));
    }
  }
  // The opening lasts DURATION whichever parts the template has.
  tween.InsertCallback(DURATION, [] {});
  tween_ = tween.SetTarget(GetNode().Id()).SetGuard(Guard()).OnComplete([this] { Opened(); });
}

void BoxOpening::Opened() { onComplete.Emit(); }

}  // namespace glorvin
