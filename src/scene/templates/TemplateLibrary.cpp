/*
 * Reads JSON templates, keeps the parsed results by path and builds node trees from them. Build
 * creates a node or includes another template, and Dress fills the node in and calls Build for
 * each child, so the two recurse down the tree sharing one fixup list and one include stack. The
 * fixups run when the tree is complete. LoadAsync spreads the loading over several frames and uses
 * the same cache.
 */
#include "scene/templates/TemplateLibrary.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "base/Runtime.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/ComponentRegistry.h"

namespace glorvin {

namespace {

// Fields the template leaves out keep the node's current value, so an entry that includes a
// template overrides just what it names. Offsets are applied after size and position.
void ApplyRect(Node& node, const TemplateRect& r) {
  if (r.anchorMin) node.SetAnchorMin(*r.anchorMin);
  if (r.anchorMax) node.SetAnchorMax(*r.anchorMax);
  if (r.pivot) node.SetPivot(*r.pivot);
  if (r.size) node.SetSizeDelta(*r.size);
  if (r.pos) node.SetAnchoredPosition(*r.pos);
  if (r.offsetMin) node.SetOffsetMin(*r.offsetMin);
  if (r.offsetMax) node.SetOffsetMax(*r.offsetMax);
  if (r.scale) node.SetLocalScale(*r.scale);
  if (r.rot) node.SetLocalRotation(*r.rot);
}

Result<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return MakeError(file + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TemplateLibrary::TemplateLibrary(Runtime& runtime)
    : scene_(runtime.Get<Scene>()), registry_(runtime.Get<ComponentRegistry>()) {
  stage_ = runtime.OnFrame(FrameStage::Scheduler, [this] { StepRequests(); });
}

TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::SetFolder(std::string folder) {
  folder_ = std::move(folder);
  // The cached paths refer to the old folder. Templates added from text are dropped too.
  ClearCache();
}

std::string TemplateLibrary::FileOf(std::string_view path) const { return folder_ + "/" + std::string(path) + ".json"; }

void TemplateLibrary::ClearCache() { cache_.clear(); }

Result<std::shared_ptr<const Template>> TemplateLibrary::Load(std::string_view path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  if (path.empty()) return MakeError("empty template path");
  const std::string file = FileOf(path);
  auto text = ReadFile(file);
  if (!text) return MakeError(text.ErrorText());
  auto parsed = Template::Parse(*text, std::string(path), file);
  // Failures aren't cached, so the next call tries the file again.
  if (parsed) cache_[std::string(path)] = *parsed;
  return parsed;
}

Result<std::shared_ptr<const Template>> TemplateLibrary::AddFromText(std::string path, std::string_view json) {
  // The bracketed path takes the place of a file name in messages.
  auto parsed = Template::Parse(json, path, "(" + path + ")");
  if (parsed) cache_[path] = *parsed;
  return parsed;
}

Result<Node*> TemplateLibrary::Instantiate(std::string_view path, Node* parent) {
  auto t = Load(path);
  if (!t) return MakeError(t.ErrorText());
  // Keep the template alive while building, even if the cache is cleared meanwhile.
  std::shared_ptr<const Template> keep = *t;
  return Instantiate(*keep, parent);
}

Result<Node*> TemplateLibrary::Instantiate(const Template& t, Node* parent) {
  Node* root = nullptr;
  {
    // The pause ends with this block, so hooks are held back until the references are resolved.
    Scene::HookPause pause(scene_);
    TemplateFixups fixups;
    std::vector<std::string> stack{t.path};
    auto built = Build(t.root, t, parent, fixups, stack, &root);
    if (!built) {
      scene_.DiscardUnwoken(root);
      return built;
    }
    fixups.root = root;
    // Runs after the whole tree exists, so a component can refer to one built later. The first
    // failure discards the tree.
    for (auto& fix : fixups.pending) {
      if (auto r = fix(); !r) {
        scene_.DiscardUnwoken(root);
        return MakeError(r.ErrorText());
      }
    }
  }
  // If an outer pause still holds, as when a factory instantiates a template during a build, the
  // sync is skipped here.
  if (!scene_.HooksPaused()) scene_.SyncHooks(*root);
  return root;
}

Result<Node*> TemplateLibrary::Build(const TemplateNode& entry, const Template& file, Node* parent,
                                     TemplateFixups& fixups, std::vector<std::string>& stack, Node** made) {
  const std::string here = file.file + ": " + entry.where;
  Node* node = nullptr;
  if (!entry.templatePath.empty()) {
    // The stack is the chain of templates being built, outermost first. If A includes B and B
    // includes A, the message ends in "A -> B -> A".
    if (std::find(stack.begin(), stack.end(), entry.templatePath) != stack.end()) {
      std::string chain;
      for (const auto& p : stack) chain += p + " -> ";
      return MakeError(here + ": template includes itself: " + chain + entry.templatePath);
    }
    auto nested = Load(entry.templatePath);
    if (!nested) return MakeError(nested.ErrorText() + " (used at " + here + ")");
    std::shared_ptr<const Template> keep = *nested;
    stack.push_back(entry.templatePath);
    auto inner = Build(keep->root, *keep, parent, fixups, stack, made);
    // Popped so that a sibling entry can include the same template again.
    stack.pop_back();
    if (!inner) return MakeError(inner.ErrorText() + " (used at " + here + ")");
    node = *inner;
    if (!entry.name.empty()) node->SetName(entry.name);
  } else {
    node = &scene_.CreateNode(entry.name, parent);
    *made = node;
  }
  // An included root has already been dressed from its own file; this entry's rect, components and
  // children are applied on top.
  if (auto r = Dress(*node, entry, file, fixups, stack); !r) return MakeError(r.ErrorText());
  return node;
}

Result<void> TemplateLibrary::Dress(Node& node, const TemplateNode& entry, const Template& file, TemplateFixups& fixups,
                                    std::vector<std::string>& stack) {
  const std::string here = file.file + ": " + entry.where;
  ApplyRect(node, entry.rect);
  if (entry.active) node.SetActive(*entry.active);
  for (const auto& c : entry.components) {
    const ComponentRegistry::Factory* factory = registry_.Find(c.type);
    if (!factory) return MakeError(here + ": unknown component type \"" + c.type + "\"");
    PropertyReader reader(c.properties, node, fixups, here + ": " + c.type);
    try {
      (*factory)(node, reader);
    } catch (const std::exception& e) {
      // A factory of a higher layer that throws fails the build like a bad property.
      return MakeError(here + ": " + c.type + ": " + e.what());
    }
    // Factories don't check their reads one by one, so a bad property surfaces here.
    if (auto r = reader.Finish(); !r) return MakeError(here + ": " + c.type + ": " + r.ErrorText());
  }
  for (const auto& child : entry.children) {
    Node* made = nullptr;
    if (auto r = Build(child, file, &node, fixups, stack, &made); !r) return MakeError(r.ErrorText());
  }
  return {};
}

std::shared_ptr<TemplateRequest> TemplateLibrary::LoadAsync(std::string path) {
  auto request = std::make_shared<TemplateRequest>(std::move(path));
  requests_.push_back(request);
  return request;
}

void TemplateLibrary::StepRequests() {
  if (requests_.empty()) return;
  // Walks a copy, since a callback may call LoadAsync and grow requests_. Such a request gets its
  // first step on the next call.
  auto now = requests_;
  for (auto& r : now) Step(*r);
  requests_.erase(std::remove_if(requests_.begin(), requests_.end(), [](const auto& r) { return r->done_; }),
                  requests_.end());
}

void TemplateLibrary::Step(TemplateRequest& r) {
  const auto finish = [&](std::shared_ptr<const Template> asset, std::string error) {
    r.asset_ = std::move(asset);
    r.error_ = std::move(error);
    r.progress_ = 1;
    r.done_ = true;
    r.text_.clear();
    // Called last, so the callback sees a finished request with its asset or error in place.
    if (r.onComplete) r.onComplete(r);
  };
  const auto progress = [&](float p) {
    r.progress_ = p;
    if (r.onProgress) r.onProgress(p);
  };
  // The counter moves on before the step runs, so each call does one step: read (0.5), parse
  // (0.9), complete (1). A cached template completes in the first.
  switch (r.step_++) {
    case 0: {
      if (auto it = cache_.find(r.path_); it != cache_.end()) {
        finish(it->second, {});
        return;
      }
      if (r.path_.empty()) {
        finish(nullptr, "empty template path");
        return;
      }
      auto text = ReadFile(FileOf(r.path_));
      if (!text) {
        finish(nullptr, text.ErrorText());
        return;
      }
      r.text_ = std::move(*text);
      progress(0.5f);
      return;
    }
    case 1: {
      auto parsed = Template::Parse(r.text_, r.path_, FileOf(r.path_));
      if (!parsed) {
        finish(nullptr, parsed.ErrorText());
        return;
      }
      cache_[r.path_] = *parsed;
      progress(0.9f);
      return;
    }
    default: {
      // Looked up again because the cache may have been cleared since the parse step, for example
      // by SetFolder; the request then ends with an error.
      auto it = cache_.find(r.path_);
      finish(it != cache_.end() ? it->second : nullptr,
             it != cache_.end() ? "" : "template was dropped from the cache");
      return;
    }
  }
}

}  // namespace glorvin
