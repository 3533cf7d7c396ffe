#pragma once
// A checked handle to a node for anything that may outlive it (a callback, a tween, a pointer's
// press target): Get() answers the node while it exists and nullptr once it has been destroyed.

#include <cstdint>
#include <memory>

namespace glorvin {

class Node;

class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node, uint64_t id, std::weak_ptr<const void> life) : node_(node), id_(id), life_(std::move(life)) {}

  Node* Get() const { return life_.expired() ? nullptr : node_; }
  uint64_t Id() const { return id_; }
  bool Alive() const { return !life_.expired(); }
  explicit operator bool() const { return Alive(); }
  friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.id_ == b.id_; }

 private:
  Node* node_ = nullptr;
  uint64_t id_ = 0;
  std::weak_ptr<const void> life_;
};

}  // namespace glorvin
