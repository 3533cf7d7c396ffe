#include "ui/InstantiateTools.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "ui/TemplateManager.h"

namespace glorvin {

InstantiateTools* InstantiateTools::ins() { return Runtime::Current().Get<State>().ins.Get(); }

void InstantiateTools::Awake() { GetScene().GetRuntime().Get<State>().ins = this; }

Node* InstantiateTools::Instantiate(const Template& prefeb, Node* parent) {
  Runtime& runtime = GetScene().GetRuntime();
  auto made = runtime.Get<TemplateLibrary>().Instantiate(prefeb);
  if (!made) {
    runtime.Get<Log>().Error(made.ErrorText());
    return nullptr;
  }
  Node* node = *made;
  node->SetParent(parent, true);
  return node;
}

Node* InstantiateTools::Instantiate(const std::string& path, Node* parent) {
  auto loaded = TemplateManager::Load(path);
  return loaded ? Instantiate(*loaded, parent) : nullptr;
}

}  // namespace glorvin
