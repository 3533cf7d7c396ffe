#include "ui/TemplateManager.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/templates/TemplateLibrary.h"

namespace glorvin {

TemplateManager::TemplateManager(Runtime& runtime)
    : library_(runtime.Get<TemplateLibrary>()), log_(runtime.Get<Log>()) {}

TemplateManager& TemplateManager::Instance() { return Runtime::Current().Get<TemplateManager>(); }

std::shared_ptr<const Template> TemplateManager::Load(std::string_view path) {
  TemplateManager& self = Instance();
  auto loaded = self.library_.Load(path);
  if (!loaded) {
    self.log_.Error(loaded.ErrorText());
    return nullptr;
  }
  return *loaded;
}

Node* TemplateManager::New(std::string_view name) {
  return Instance().Instantiate(std::string(VIEW_PATH) + std::string(name));
}

Node* TemplateManager::Game(std::string_view name) {
  return Instance().Instantiate(std::string(GAME_PATH) + std::string(name));
}

Node* TemplateManager::Instantiate(std::string_view path, Node* parent) {
  building_.emplace_back(path);
  auto made = library_.Instantiate(path, parent);
  building_.pop_back();
  if (!made) {
    log_.Error(made.ErrorText());
    return nullptr;
  }
  return *made;
}

const std::string& TemplateManager::InstantiatingPath() const {
  static const std::string none;
  return building_.empty() ? none : building_.back();
}

}  // namespace glorvin
