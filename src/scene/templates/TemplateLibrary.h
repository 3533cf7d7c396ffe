#pragma once
// Templates by path, a runtime service: "UIViews/WinView" is <assets>/UIViews/WinView.json.
// Parsed templates are kept, so a view opened again builds from memory.
//
// Instantiate builds the whole tree first with hooks held back, resolves the references between
// its components, attaches it (to `parent`, keeping the template's local layout, or as a new root)
// and only then wakes it: Awake and OnEnable for every active component, parents before children,
// components in template order. So a view's Awake finds its children and their components in
// place. A failure (missing file, bad JSON, unknown component type, bad property, unresolved
// reference, a template that includes itself) builds nothing and names the file and node.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/Signal.h"
#include "scene/PropertyReader.h"
#include "scene/Template.h"
#include "scene/templates/TemplateRequest.h"

namespace glorvin {

class ComponentRegistry;
class Node;
class Runtime;
class Scene;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(Runtime& runtime);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The folder the paths are relative to (default "assets"). Changing it clears the cache.
  void SetFolder(std::string folder);
  const std::string& Folder() const { return folder_; }
  std::string FileOf(std::string_view path) const;

  Result<std::shared_ptr<const Template>> Load(std::string_view path);
  // A template made in code (or by a test) under a path; it hides a file of that path.
  Result<std::shared_ptr<const Template>> AddFromText(std::string path, std::string_view json);
  void ClearCache();

  Result<Node*> Instantiate(std::string_view path, Node* parent = nullptr);
  Result<Node*> Instantiate(const Template& t, Node* parent = nullptr);

  std::shared_ptr<TemplateRequest> LoadAsync(std::string path);
  size_t PendingRequests() const { return requests_.size(); }
  // One step of every pending request (the Scheduler stage calls it).
  void StepRequests();

 private:
  // `made` is set to the node as soon as it exists, so a failed build can be thrown away.
  Result<Node*> Build(const TemplateNode& entry, const Template& file, Node* parent, TemplateFixups& fixups,
                      std::vector<std::string>& stack, Node** made);
  Result<void> Dress(Node& node, const TemplateNode& entry, const Template& file, TemplateFixups& fixups,
                     std::vector<std::string>& stack);
  void Step(TemplateRequest& request);

  Scene& scene_;
  ComponentRegistry& registry_;
  std::string folder_ = "assets";
  std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
  std::vector<std::shared_ptr<TemplateRequest>> requests_;
  Connection stage_;
};

}  // namespace glorvin
