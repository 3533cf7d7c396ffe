#include "server/config/FaultInjector.h"

namespace glorvin::server {

std::string FaultInjector::PathKey(std::string_view path) {
  const size_t question = path.find('?');
  return std::string(path.substr(0, question));
}

Result<void> FaultInjector::Set(Fault fault) {
  fault.path = PathKey(fault.path);
  if (fault.path.empty() || fault.path.front() != '/') return MakeError("a fault needs a path starting with /");
  if (fault.delayMs < 0 || fault.delayMs > 60000) return MakeError("delayMs must be 0 to 60000");
  if (fault.status != 0 && (fault.status < 100 || fault.status > 599)) return MakeError("status must be 100 to 599");
  if (fault.times == 0 || fault.times < -1) return MakeError("times must be -1 (until cleared) or more than 0");
  if (fault.delayMs == 0 && !fault.ReplacesReply()) return MakeError("the fault does nothing");
  std::lock_guard lock(mutex_);
  faults_[fault.path] = std::move(fault);
  return {};
}

void FaultInjector::Clear(std::string_view path) {
  std::lock_guard lock(mutex_);
  if (auto found = faults_.find(PathKey(path)); found != faults_.end()) faults_.erase(found);
}

void FaultInjector::ClearAll() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::vector<Fault> FaultInjector::List() const {
  std::lock_guard lock(mutex_);
  std::vector<Fault> list;
  for (const auto& [path, fault] : faults_) list.push_back(fault);
  return list;
}

std::optional<Fault> FaultInjector::Take(std::string_view path) {
  std::lock_guard lock(mutex_);
  auto found = faults_.find(PathKey(path));
  if (found == faults_.end()) return std::nullopt;
  Fault fault = found->second;
  if (found->second.times > 0 && --found->second.times == 0) faults_.erase(found);
  return fault;
}

}  // namespace glorvin::server
