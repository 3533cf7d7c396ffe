#pragma once
// The base of single-instance scene components (T is the component's own type, which also
// derives from Component): Start builds a scene object named after T under `parent`, puts a T on
// it and makes that the current instance, until it goes. Component has a Start hook of its own,
// so callers name this one in full: BaseController<T>::Start(parent).

#include "base/Runtime.h"
#include "economy/InstanceRegistry.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace glorvin {

template <class T>
class BaseController {
 public:
  static T* Instance() { return Runtime::Current().Get<InstanceRegistry>().Get<T>(); }

  static T& Start(Node& parent) {
    Node& node = parent.CreateChild(T::TYPE_NAME);
    T& instance = node.AddComponent<T>();
    parent.GetScene().GetRuntime().Get<InstanceRegistry>().Set<T>(&instance, instance.Guard());
    return instance;
  }
};

}  // namespace glorvin
