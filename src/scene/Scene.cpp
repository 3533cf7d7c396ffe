/*
 * Holds the root nodes and drives the tree's work in each frame. The constructor ties the scene to
 * two frame stages, the screen's change signal and the renderers' describe callback. In the hooks
 * stage components are gathered into updateList_, started and updated, then canvases and layouts
 * are applied. Destroy and QueueRemoval fill the pending lists, which FlushDestroyed empties in
 * the end stage or when Clear calls it. It and DiscardUnwoken take nodes out through TakeOut,
 * which hands over their ownership.
 */
#include "scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "base/Log.h"
#include "base/Runtime.h"
#include "scene/Canvas.h"
#include "scene/CanvasScaler.h"
#include "scene/LayoutController.h"

namespace glorvin {

Scene::Scene(Runtime& runtime)
    : runtime_(runtime),
      log_(runtime.Get<Log>()),
      screen_(runtime.Get<Screen>()),
      fonts_(runtime.Get<FontService>()),
      frames_(runtime.Get<FrameSource>()) {
  hooksStage_ = runtime.OnFrame(FrameStage::ViewHooks, [this] { RunHooks(); });
  endStage_ = runtime.OnFrame(FrameStage::EndOfFrame, [this] { FlushDestroyed(); });
  screenChanged_ = screen_.onChanged.Connect([this] { ApplyRootCanvases(); });
  frames_.describe = [this](RenderList& list) { builder_.Build(*this, list); };
}

Scene::~Scene() {
  tearingDown_ = true;
  // The callback and the connected slots capture this, so they are let go before the nodes and the
  // scene are gone.
  frames_.describe = nullptr;
  screenChanged_.Disconnect();
  hooksStage_.Disconnect();
  endStage_.Disconnect();
  // Newest roots first, the way they were built up.
  while (!roots_.empty()) roots_.pop_back();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(*this, std::move(name), NextId()));
  Node& ref = *node;
  if (parent) {
    assert(&parent->scene_ == this);
    parent->Adopt(std::move(node));
  } else {
    roots_.push_back(std::move(node));
  }
  ref.RefreshActive();
  return ref;
}

Node& Scene::RootCanvas() {
  for (const auto& root : roots_) {
    // A canvas already marked for destruction is passed over, so asking again in the same frame
    // makes a fresh one.
    if (root->Name() == ROOT_CANVAS_NAME && !root->destroying_ && root->GetComponent<Canvas>()) return *root;
  }
  Node& canvas = CreateNode(ROOT_CANVAS_NAME);
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  ApplyRootCanvases();
  return canvas;
}

// Root names may repeat: when the rest of the path is not found under one match, the next root of
// that name is tried.
Node* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The flag goes up before RefreshActive, so a second Destroy, even from a hook run there, returns
// early and the node is queued once.
void Scene::Destroy(Node* node) {
  if (!node || node->destroying_) return;
  assert(&node->scene_ == this);
  node->destroying_ = true;
  pendingDestroy_.emplace_back(node);
  node->RefreshActive();
}

void Scene::MarkPersistent(Node& root) { root.persistent_ = true; }

void Scene::Unload() {
  std::vector<Node*> doomed;
  for (const auto& root : roots_) {
    if (!root->persistent_) doomed.push_back(root.get());
  }
  for (Node* n : doomed) Destroy(n);
}

void Scene::Clear() {
  std::vector<Node*> all;
  for (const auto& root : roots_) all.push_back(root.get());
  for (Node* n : all) Destroy(n);
  FlushDestroyed();
}

// The component pointer is only compared with the node's list until it is found there, so an entry
// already gone is skipped.
void Scene::QueueRemoval(Component& component) { pendingRemoval_.push_back({Ref<Node>(component.node_), &component}); }

std::unique_ptr<Node> Scene::TakeOut(Node* node) {
  if (node->parent_) return node->parent_->Detach(node);
  auto it = std::find_if(roots_.begin(), roots_.end(), [node](const auto& p) { return p.get() == node; });
  assert(it != roots_.end());
  std::unique_ptr<Node> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// Children come before the node's own components. Setting destroyed_ before the call keeps
// OnDestroy to one run per component; one that never woke gets none.
void Scene::RunDestroyHooks(Node& node) {
  std::vector<Node*> kids;
  for (auto& c : node.children_) kids.push_back(c.get());
  for (Node* child : kids) {
    if (child->parent_ == &node) RunDestroyHooks(*child);
  }
  // An index, not an iterator, since OnDestroy may add components and make the vector reallocate.
  for (size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    if (c.destroyed_) continue;
    c.destroyed_ = true;
    c.lifetime_.End();
    if (c.awoken_) c.Call(Component::Hook::OnDestroy);
  }
}

void Scene::FlushDestroyed() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!pendingDestroy_.empty() || !pendingRemoval_.empty()) {
    // The queue is moved aside because hooks run below may queue more; the outer loop picks those
    // up.
    auto removals = std::move(pendingRemoval_);
    pendingRemoval_.clear();
    for (const auto& r : removals) {
      Node* node = r.node.Get();
      if (!node) continue;
      auto& list = node->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == r.component; });
      if (it == list.end()) continue;
      Component& c = **it;
      if (!c.destroyed_) {
        c.destroyed_ = true;
        c.lifetime_.End();
        if (c.awoken_) c.Call(Component::Hook::OnDestroy);
      }
      // The hook may have added components: look it up again.
      it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == r.component; });
      if (it == list.end()) continue;
      if ((*it)->HasTrait(ComponentTrait::Layout)) --layoutComponents_;
      list.erase(it);
    }

    auto nodes = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const auto& ref : nodes) {
      Node* node = ref.Get();
      if (!node || !node->destroying_) continue;
      bool underDoomed = false;
      for (Node* p = node->parent_; p; p = p->parent_) underDoomed |= p->destroying_;
      if (underDoomed) continue;  // goes with its ancestor
      std::unique_ptr<Node> owned = TakeOut(node);
      // The node is already out of the tree when its hooks run; owned deletes the subtree as this
      // iteration ends.
      RunDestroyHooks(*owned);
    }
  }
}

void Scene::SyncHooks(Node& root) {
  assert(!HooksPaused());
  root.SyncSubtree();
}

void Scene::DiscardUnwoken(Node* node) {
  if (!node) return;
  std::unique_ptr<Node> owned = TakeOut(node);
  owned.reset();
}

void Scene::CollectUpdatable(Node& node) {
  if (!node.activeInHierarchy_) return;
  for (auto& c : node.components_) {
    if (c->enabled_ && !c->removed_ && c->awoken_) updateList_.push_back(c.get());
  }
  for (auto& child : node.children_) CollectUpdatable(*child);
}

void Scene::RunHooks() {
  updateList_.clear();
  for (auto& root : roots_) CollectUpdatable(*root);
  // Components are only deleted at the end of the frame, so the pointers stay valid; their state
  // may change under the pass, hence the checks.
  for (Component* c : updateList_) {
    // The Starts of this pass all come before its first Update. A component inactive at its turn
    // here stays unstarted, so the second loop passes it over even if it was activated meanwhile.
    if (!c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->Call(Component::Hook::Start);
    }
  }
  for (Component* c : updateList_) {
    if (c->started_ && c->IsActiveAndEnabled()) c->Call(Component::Hook::Update);
  }
  updateList_.clear();
  UpdateLayout();
}

void Scene::UpdateLayout() {
  ApplyRootCanvases();
  // Canvases are placed first, as layouts build on their size; the count saves a tree walk when
  // there is no layout component.
  if (layoutComponents_ > 0) ApplyLayout();
}

void Scene::ApplyRootCanvases() {
  for (auto& root : roots_) {
    const Canvas* canvas = root->GetComponent<Canvas>();
    if (!canvas || !canvas->IsEnabled()) continue;
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    const Vec2 screenSize = screen_.Size();
    float k = scaler && scaler->IsEnabled() ? scaler->ComputeScaleFactor(screenSize, screen_.Dpi()) : 1.0f;
    // Written this way round so that NaN, like zero and negative factors, falls back to 1.
    if (!(k > 0)) k = 1;
    root->anchorMin_ = root->anchorMax_ = Vec2{0, 0};
    root->pivot_ = {0.5f, 0.5f};
    // Dividing by k undoes the scale: with k = 2 on a 2160 x 3840 screen the canvas is 1080 x 1920
    // units, centred at (1080, 1920), and covers the screen exactly.
    root->sizeDelta_ = {screenSize.x / k, screenSize.y / k};
    root->anchoredPosition_ = {screenSize.x * 0.5f, screenSize.y * 0.5f};
    root->localScale_ = {k, k, 1};
    root->localRotation_ = 0;
  }
}

namespace {
void CollectLayout(Node& node, std::vector<LayoutController*>& out) {
  if (!node.ActiveInHierarchy()) return;
  for (const auto& c : node.Components()) {
    // The cast below relies on the Layout trait being set only on LayoutController types.
    if (c->HasTrait(ComponentTrait::Layout) && c->IsEnabled() && !c->IsRemoved()) {
      out.push_back(static_cast<LayoutController*>(c.get()));
    }
  }
  for (const auto& child : node.Children()) CollectLayout(*child, out);
}
}  // namespace

void Scene::ApplyLayout() {
  std::vector<LayoutController*> controllers;
  for (auto& root : roots_) CollectLayout(*root, controllers);
  // Each axis goes bottom-up through LayoutSelf, then top-down through LayoutChildren, so a parent
  // can build on its descendants' results. The first axis is finished before the second begins.
  for (int axis = 0; axis < 2; ++axis) {
    // Reverse pre-order puts every node after all of its descendants.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) (*it)->LayoutSelf(axis);
    for (LayoutController* c : controllers) c->LayoutChildren(axis);
  }
}

}  // namespace glorvin
