#include "ui/EscapeEntry.h"

#include "ui/EscapeManager.h"

namespace glorvin {

void EscapeEntry::Push(std::function<void()> action) {
  if (Held()) return;
  EscapeManager& manager = EscapeManager::Instance();
  manager_ = &manager;
  id_ = EscapeManager::AddEscape(std::move(action));
}

void EscapeEntry::Pop() {
  if (EscapeManager* manager = manager_.Get()) manager->Remove(id_);
  manager_.Reset();
  id_ = 0;
}

bool EscapeEntry::Held() const {
  const EscapeManager* manager = manager_.Get();
  return manager && manager->Holds(id_);
}

}  // namespace glorvin
