#pragma once
// The requests' transactions, made durable together. Requests that arrive while a commit is
// being made wait for it, and then all run, one after another under the database mutex, in one
// transaction, each in a savepoint of its own: a refused request (or one whose statements
// failed) undoes only its own work. One commit (one fsync of the WAL) then makes them all
// durable before any of them is answered; a commit that fails answers every one of them with an
// internal error, and nothing of theirs stays. Requests wait for a database that is written one
// commit at a time, not one request at a time.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>

#include "server/protocol/Outcome.h"
#include "server/store/Database.h"

namespace glorvin::server {

class GroupCommit {
 public:
  // Runs under the database mutex, in a savepoint; its changes stand when it returns ok.
  using Work = std::function<Outcome()>;

  GroupCommit(Database& db, std::mutex& dbMutex, std::function<void(std::string_view)> logError)
      : db_(db), dbMutex_(dbMutex), logError_(std::move(logError)) {}

  // Any handler thread; returns once the work's outcome is durable (or refused).
  Outcome Run(Work work);

 private:
  struct Job {
    Work work;
    Outcome outcome;
    bool done = false;
  };
  static constexpr size_t MAX_GROUP = 64;

  void RunGroup(std::deque<Job*> group);
  void Failed(std::deque<Job*>& group, size_t count);

  Database& db_;
  std::mutex& dbMutex_;
  std::function<void(std::string_view)> logError_;
  std::mutex queueMutex_;
  std::condition_variable finished_;
  std::deque<Job*> waiting_;
  bool committing_ = false;
};

}  // namespace glorvin::server
