#pragma once
// A fresh runtime with a scene, and a component that writes its hooks into a shared journal.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/TestRuntime.h"

namespace glorvin::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDestroy;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void OnDisable() override { Note("OnDisable", {}); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* hook, const std::function<void()>& then) {
    journal_.push_back(tag_ + "." + hook);
    if (then) then();
  }
  Journal& journal_;
  std::string tag_;
};

class SceneTest : public ::testing::Test {
 protected:
  TestRuntime rt;
  Scene& scene = rt.runtime().Get<Scene>();
  Journal journal;

  // A root that behaves like a canvas child: a 1000 x 1000 rect with its lower-left corner at the
  // origin of the screen.
  Node& Root() {
    Node& r = scene.CreateNode("root");
    r.SetSizeDelta({1000, 1000});
    r.SetPivot({0, 0});
    return r;
  }
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace glorvin::test
