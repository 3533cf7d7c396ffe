#pragma once
// The base of single-instance scene components (T is the component's own type, which also
// derives from Component): Start builds a scene object named after T under `parent`, puts a T on
// it and makes that the current instance. Component has a Start hook of its own, so callers name
// this one in full: BaseController<T>::Start(parent).

#include "economy/InstanceRegistry.h"
#include "base/Runtime.h"
#include "scene/Node.h"

namespace glorvin {

template <class T>
class BaseController {
 public:
  BaseController() = default;
  BaseController(const BaseController&) = delete;
  BaseController& operator=(const BaseController&) = delete;
  ~BaseController() {
    if (!Runtime::HasCurrent()) return;
    if (auto* registry = Runtime::Current().Find<InstanceRegistry>()) registry->Clear<T>(this);
  }

  static T* Instance() { return Runtime::Current().Get<InstanceRegistry>().Get<T>(); }

  static T& Start(Node& parent) {
    Node& node = parent.CreateChild(T::TYPE_NAME);
    T& instance = node.AddComponent<T>();
    Runtime::Current().Get<InstanceRegistry>().Set<T>(&instance, static_cast<BaseController*>(&instance));
    return instance;
  }
};

}  // namespace glorvin
