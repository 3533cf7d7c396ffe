#pragma once
// Templates by the paths the game addresses them with: ordinary views under "UIViews/", game
// views under "Games/". A runtime service over the scene's TemplateLibrary that also knows which
// template is being built, so that a view binding its fields can name its template in errors.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glorvin {

class Log;
class Node;
class Runtime;
class Template;
class TemplateLibrary;

class TemplateManager {
 public:
  static constexpr const char* GAME_PATH = "Games/";
  static constexpr const char* VIEW_PATH = "UIViews/";

  explicit TemplateManager(Runtime& runtime);
  static TemplateManager& Instance();

  // The template at `path`, or nullptr (with an error line naming the file).
  static std::shared_ptr<const Template> Load(std::string_view path);
  // Instantiates "UIViews/<name>" / "Games/<name>" as a new root node; nullptr when it fails.
  static Node* New(std::string_view name);
  static Node* Game(std::string_view name);

  // Instantiates the template at `path` under `parent` (nullptr: a new root); nullptr (logged)
  // when it fails.
  Node* Instantiate(std::string_view path, Node* parent = nullptr);
  // The template being instantiated right now (the innermost one); empty between instantiations.
  const std::string& InstantiatingPath() const;

  TemplateLibrary& Library() const { return library_; }

 private:
  TemplateLibrary& library_;
  Log& log_;
  std::vector<std::string> building_;
};

}  // namespace glorvin
