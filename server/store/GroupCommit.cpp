/*
 * Threads queue their jobs in Run, and one thread at a time leads: it takes up to MAX_GROUP jobs
 * from the front and passes them to RunGroup while the others wait. queueMutex_ guards the queue
 * and the done flags, dbMutex_ the database, and neither is taken here while the other is held. An
 * outcome is final only once done is set.
 */
#include "server/store/GroupCommit.h"

namespace glorvin::server {
namespace {

Outcome Internal() { return Outcome::Fail(reply_code::INTERNAL, "internal error"); }

}  // namespace

Outcome GroupCommit::Run(Work work) {
  Job job;
  job.work = std::move(work);
  std::unique_lock lock(queueMutex_);
  // The queue points into this stack frame, which holds because Run does not return before done is
  // set.
  waiting_.push_back(&job);
  while (!job.done) {
    if (committing_) {
      finished_.wait(lock);
      continue;
    }
    // No group under way: this thread runs the next one, which holds its own job.
    committing_ = true;
    // With 70 jobs queued, 64 go now; a thread whose job is among the last 6 loops round for a
    // later group.
    std::deque<Job*> group;
    while (!waiting_.empty() && group.size() < MAX_GROUP) {
      group.push_back(waiting_.front());
      waiting_.pop_front();
    }
    lock.unlock();
    RunGroup(std::move(group));
    lock.lock();
    committing_ = false;
    finished_.notify_all();
  }
  return job.outcome;
}

void GroupCommit::Failed(std::deque<Job*>& group, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (group[i]->outcome.ok()) group[i]->outcome = Internal();
  }
}

void GroupCommit::RunGroup(std::deque<Job*> group) {
  {
    std::lock_guard lock(dbMutex_);
    db_.Begin();
    if (db_.Failed()) {
      logError_("database: " + db_.ErrorText());
      db_.Rollback();
      for (Job* job : group) job->outcome = Internal();
    } else {
      for (size_t i = 0; i < group.size(); ++i) {
        Job& job = *group[i];
        db_.Savepoint();
        job.outcome = db_.Failed() ? Internal() : job.work();
        if (db_.Failed()) {
          logError_("database: " + db_.ErrorText());
          // The work may have answered ok, since statements after a failure are no-ops.
          job.outcome = Internal();
          const bool kept = db_.InTransaction();
          db_.Undo();
          if (!kept) {
            // SQLite ended the transaction: the group's earlier work went with it.
            Failed(group, i);
            db_.Begin();
          }
        } else if (job.outcome.ok()) {
          db_.Release();
        } else {
          db_.Undo();
        }
      }
      if (!db_.Commit()) {
        logError_("database: " + db_.ErrorText());
        Failed(group, group.size());
      }
    }
  }
  // Once done is visible, the waiting thread may return and destroy its Job, so nothing may touch
  // the group after this.
  std::lock_guard lock(queueMutex_);
  for (Job* job : group) job->done = true;
}

}  // namespace glorvin::server
