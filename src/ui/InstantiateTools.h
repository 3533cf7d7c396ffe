#pragma once
// A scene component holding a list of templates other code instantiates by index, and the
// instantiation that keeps the new node's world placement under its parent.

#include <string>
#include <vector>

#include "base/Ref.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class Template;

class InstantiateTools final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "InstantiateTools";

  // The current runtime's tools; nullptr until one has woken.
  static InstantiateTools* ins();

  // Template paths, set in the scene.
  std::vector<std::string> templates;

  // Instantiates `prefeb` and moves the new node under `parent` keeping its world position;
  // nullptr (logged) when it cannot be built.
  Node* Instantiate(const Template& prefeb, Node* parent);
  Node* Instantiate(const std::string& path, Node* parent);

  struct State {
    Ref<InstantiateTools> ins;
  };

 protected:
  void Awake() override;
};

}  // namespace glorvin
