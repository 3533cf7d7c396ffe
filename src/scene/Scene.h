#pragma once
// The scene: a runtime service holding the root nodes, the screen the canvases lay out on, and
// the per-frame work of the tree.
//
// Frame work: in FrameStage::ViewHooks every active, enabled component that has not started gets
// Start, then every one gets Update (a component that becomes active during the pass is started in
// the next one); layout groups and fitters are applied after the pass and again before drawing. In
// FrameStage::EndOfFrame destroyed nodes and removed components go away: OnDestroy hooks, then
// deletion. The tree is never changed under a walk: destruction only happens there.
//
// The root canvases fill the platform's Screen (a fixed design resolution, world positions in its
// pixels) and are laid out again when it changes. The scene is the renderers' FrameSource: each
// frame they draw is the tree described by RenderListBuilder.
// Tearing the scene down with the runtime deletes the nodes without hooks; Clear() runs them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "base/Signal.h"
#include "platform/Screen.h"
#include "render/FontMetrics.h"
#include "render/FrameSource.h"
#include "scene/Node.h"
#include "scene/RenderListBuilder.h"

namespace glorvin {

class Log;
class Runtime;

class Scene {
 public:
  static constexpr const char* ROOT_CANVAS_NAME = "Canvas";

  explicit Scene(Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& GetRuntime() const { return runtime_; }

  // A new node, last child of `parent` or the last root.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // The root canvas "Canvas" (Canvas + CanvasScaler scaling with the screen, match 0.5), made on
  // first use.
  Node& RootCanvas();
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // "Canvas/WinView/Panel": a root by name, then a path below it.
  Node* Find(std::string_view path) const;

  // Deactivates the node at once (OnDisable below it) and destroys it, with its subtree, at the
  // end of the frame. Asking twice is harmless.
  void Destroy(Node* node);
  // Roots marked persistent survive Unload(), which destroys every other root.
  void MarkPersistent(Node& root);
  void Unload();
  // Destroys every node now, hooks included (for an orderly shutdown).
  void Clear();

  // The parts of a frame; the stages call them, tests may too.
  void RunHooks();
  void FlushDestroyed();
  // Places the root canvases on the screen and applies layout groups and content size fitters.
  void UpdateLayout();

  // The metrics text is laid out with (the FontService's).
  FontMetrics& Fonts() const { return fonts_.Metrics(); }
  // nullptr: back to the built-in proportions.
  void SetFontMetrics(FontMetrics* fonts) { fonts_.SetMetrics(fonts); }

  // While a pause lives, adding components and activating nodes runs no hooks; when the last
  // pause ends the caller syncs the subtree it built (templates do this).
  class HookPause {
   public:
    explicit HookPause(Scene& scene) : scene_(scene) { ++scene_.hookPause_; }
    ~HookPause() { --scene_.hookPause_; }
    HookPause(const HookPause&) = delete;
    HookPause& operator=(const HookPause&) = delete;

   private:
    Scene& scene_;
  };
  bool HooksPaused() const { return hookPause_ > 0; }
  // Runs the hooks held back by a pause for `root` and its subtree.
  void SyncHooks(Node& root);
  // Deletes a subtree that was built under a pause and never woke (a template that failed).
  void DiscardUnwoken(Node* node);

  // Queued for the end of the frame by Node::RemoveComponent.
  void QueueRemoval(Component& component);

  Log& GetLog() const { return log_; }

 private:
  friend class Node;

  uint64_t NextId() { return ++lastId_; }
  std::unique_ptr<Node> TakeOut(Node* node);
  void RunDestroyHooks(Node& node);
  void CollectUpdatable(Node& node);
  void ApplyRootCanvases();
  void ApplyLayout();

  Runtime& runtime_;
  Log& log_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Ref<Node>> pendingDestroy_;
  struct PendingRemoval {
    Ref<Node> node;
    Component* component;
  };
  std::vector<PendingRemoval> pendingRemoval_;
  std::vector<Component*> updateList_;
  std::vector<Ref<Node>> updateNodes_;
  uint64_t lastId_ = 0;
  int hookPause_ = 0;
  int layoutComponents_ = 0;
  Screen& screen_;
  FontService& fonts_;
  FrameSource& frames_;
  RenderListBuilder builder_;
  bool tearingDown_ = false;
  Connection hooksStage_;
  Connection endStage_;
  Connection screenChanged_;
};

}  // namespace glorvin
