#pragma once
// Sets up the view layer in a runtime: registers the views and UI components under the type
// names templates use, makes the back-key stack (so that it checks every frame), opens the
// account alert when the server layer reports the account suspended, and shows the busy overlay
// while the economy waits on the servers. The app calls it at
// start-up, tests in their fixtures; calling it again does no harm.

namespace glorvin {

class ComponentRegistry;
class Runtime;

class UIModule {
 public:
  static void Install(Runtime& runtime);
  static void RegisterComponents(ComponentRegistry& registry);
};

}  // namespace glorvin
