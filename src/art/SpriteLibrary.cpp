/*
 * Paints sprites from recipes, on demand or ahead of time on worker threads, and keeps the results
 * by name. Find goes through registered sprites, painted ones, the disk and the jobs under way,
 * and paints on the calling thread when none of them has the name. Painting happens in a Session,
 * and Collect then moves its images into the library. The library's own maps have no lock and
 * belong to one thread; the workers' mutex guards the queue and the job states, and a job's
 * session is read only once the job is Done.
 */
#include "art/SpriteLibrary.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "art/SpriteDiskCache.h"
#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

namespace {

// A few, and fewer than the cores: the main thread keeps one for the frame.
int WorkerCount() {
  // May be 0 when the count is unknown; the clamp then gives one worker. Two cores also give one,
  // eight give three.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
}

}  // namespace

// Paints a sprite and the sprites it draws, each once, into a cache of its own. `held` answers
// the names the library holds already; a worker's session has none and paints everything itself.
class SpriteLibrary::Session {
 public:
  // What the library holds for a name: its image (nullptr: it failed before) and whether that
  // image can be painted again from the recipes alone.
  struct Held {
    const Image* image;
    bool remakeable;
  };
  using Lookup = std::function<std::optional<Held>(std::string_view name)>;

  struct Made {
    std::string name;
    std::optional<Image> image;
    std::string error;
    // False when the image (or one it draws) shows a registered sprite.
    bool remakeable = true;
  };

  explicit Session(std::shared_ptr<const ArtRecipes> recipes, Lookup held = {})
      : recipes(std::move(recipes)), held_(std::move(held)) {}

  // Calls itself through the callback for each sprite a recipe draws. nullptr means that the name
  // is unknown, failed, or is being painted further up the stack. The pointers returned stay valid
  // while more sprites are added, because a deque does not move its elements on push_back.
  const Image* Paint(std::string_view name) {
    if (const auto it = index_.find(name); it != index_.end()) {
      const Made& m = made[it->second];
      // A repeated request paints nothing, but the recipe now asking must still inherit the flag.
      Drawn(m.remakeable);
      return m.image ? &*m.image : nullptr;
    }
    if (held_) {
      if (const std::optional<Held> h = held_(name)) {
        Drawn(h->remakeable);
        return h->image;
      }
    }
    const ArtRecipe* recipe = recipes->Find(name);
    // A recipe that (through others) draws itself would never end.
    if (!recipe || painting_.count(name)) return nullptr;
    painting_.emplace(name);
    // One flag for each recipe under way, the innermost last. It starts true and is cleared by
    // Drawn when something that cannot be remade is used.
    remakeable_.push_back(true);
    auto image = recipes->Paint(*recipe, [this](std::string_view other) {
      asked.emplace(other);
      return Paint(other);
    });
    // Goes through find because erasing by a string_view key is not available before C++23.
    painting_.erase(painting_.find(name));
    Made m{std::string(name), std::nullopt, {}, remakeable_.back()};
    // Popped before the call to Drawn below, so that the call marks the recipe that asked for this
    // sprite and not the sprite itself.
    remakeable_.pop_back();
    if (image) {
      m.image = std::move(*image);
    } else {
      m.error = image.ErrorText();
    }
    Drawn(m.remakeable);
    // The index is taken before the push, when made.size() is the slot about to be filled.
    index_.emplace(m.name, made.size());
    made.push_back(std::move(m));
    return made.back().image ? &*made.back().image : nullptr;
  }

  const std::shared_ptr<const ArtRecipes> recipes;
  // In the order they were finished: a sprite after those it draws.
  std::deque<Made> made;
  // Every name the recipes drew.
  std::set<std::string, std::less<>> asked;

 private:
  // Passes "cannot be remade" up one level. If b draws a and a draws a registered sprite, a's flag
  // is cleared at once and b's when a is finished. At the outermost call there is no recipe left
  // to mark.
  void Drawn(bool remakeable) {
    if (!remakeable && !remakeable_.empty()) remakeable_.back() = false;
  }

  Lookup held_;
  std::map<std::string, size_t, std::less<>> index_;
  std::set<std::string, std::less<>> painting_;
  std::vector<bool> remakeable_;
};

// One sprite to be painted by a worker. It is shared between the library and the queue, so the
// library may forget it while a worker is still painting.
struct SpriteLibrary::Job {
  enum class State { Queued, Running, Done };

  Job(std::string name, std::shared_ptr<const ArtRecipes> recipes, std::atomic<size_t>& paintsRun)
      : name(std::move(name)), session(std::move(recipes)), paintsRun(paintsRun) {}
  void Run() {
    session.Paint(name);
    // Counts what the session attempted, nested sprites and failures included, and not just the
    // one asked for.
    paintsRun += session.made.size();
  }

  const std::string name;
  // The worker's alone while it runs; the main thread's once Done.
  Session session;
  // The library's; it outlives the workers.
  std::atomic<size_t>& paintsRun;
  // Guarded by the workers' mutex.
  State state = State::Queued;
};

// A fixed set of threads serving one queue. The mutex covers the queue, the stop flag and the job
// states, but is released while a job paints, so the main thread can queue, drop or reorder jobs
// meanwhile.
class SpriteLibrary::Workers {
 public:
  explicit Workers(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Loop(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      // Jobs still waiting are given up; one already running is finished before join returns.
      queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Start(std::shared_ptr<Job> job) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(job));
    }
    // Sent after the lock is released, so the woken worker does not run straight into it.
    wake_.notify_one();
  }
  // Seeing Done under the mutex also makes what the worker wrote to the session visible to the
  // caller.
  bool Done(const Job& job) {
    std::lock_guard lock(mutex_);
    return job.state == Job::State::Done;
  }
  // A job nobody will collect: not started, it never will be.
  void Drop(const Job& job) {
    std::lock_guard lock(mutex_);
    Unqueue(job);
  }
  // Moves those of `jobs` still queued to the front, in their order.
  void Hurry(const std::vector<const Job*>& jobs) {
    std::lock_guard lock(mutex_);
    auto front = queue_.begin();
    for (const Job* job : jobs) {
      // Searches only behind the jobs already moved, so a name given twice is moved once. With A B
      // C D queued, hurrying D then B gives D A B C, then D B A C; the rest keep their order.
      const auto it =
          std::find_if(front, queue_.end(), [&](const std::shared_ptr<Job>& queued) { return queued.get() == job; });
      if (it == queue_.end()) continue;
      std::rotate(front, it, it + 1);
      ++front;
    }
  }
  // Returns once `job` is done: run on this thread when no worker has taken it yet.
  void Finish(Job& job) {
    std::unique_lock lock(mutex_);
    // Checked and taken off the queue under one lock, so no worker can start the job in between.
    // The caller must hold its own shared_ptr, as the queue's may be the last other one.
    if (job.state == Job::State::Queued) {
      Unqueue(job);
      Run(job, lock);
      return;
    }
    done_.wait(lock, [&] { return job.state == Job::State::Done; });
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Stopping wins over waiting jobs. The condition is tested again after each wake-up, which
      // covers spurious ones and jobs that another thread took first.
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      // This copy keeps the job alive while it runs, even if the library drops it from jobs_.
      std::shared_ptr<Job> job = std::move(queue_.front());
      queue_.pop_front();
      Run(*job, lock);
    }
  }
  // Runs a job taken off the queue with the lock released, and tells the waiters.
  void Run(Job& job, std::unique_lock<std::mutex>& lock) {
    // Set before unlocking, so that Finish waits for the job instead of running it a second time.
    job.state = Job::State::Running;
    lock.unlock();
    job.Run();
    lock.lock();
    job.state = Job::State::Done;
    // Wakes all waiters, since they share one condition variable and each looks at its own job.
    done_.notify_all();
  }
  // Call with the mutex held. Does nothing when the job is not in the queue.
  void Unqueue(const Job& job) {
    std::erase_if(queue_, [&](const std::shared_ptr<Job>& queued) { return queued.get() == &job; });
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// ---------------------------------------------------------------------------------------------

SpriteLibrary::SpriteLibrary(Runtime& runtime) : SpriteLibrary(runtime, std::string()) {}

// Starts no loading: a folder given here is read on first use by EnsureLoaded, while
// SetAssetsFolder reads in the background. The recipes start as an empty set, so the pointer can
// be used before then.
SpriteLibrary::SpriteLibrary(Runtime& runtime, std::string assetsFolder)
    : log_(runtime.Get<Log>()),
      folder_(std::move(assetsFolder)),
      recipes_(std::make_shared<const ArtRecipes>()),
      alive_(std::make_shared<const bool>(true)) {}

// Defined here because the types the members point to are complete only in this file.
SpriteLibrary::~SpriteLibrary() = default;

// Forgets all that came from the old recipes but keeps the registered sprites. Jobs already
// running finish on the old recipes, which they hold by shared_ptr, and their results are not
// collected.
void SpriteLibrary::SetAssetsFolder(std::string folder) {
  folder_ = std::move(folder);
  loaded_ = false;
  recipes_ = std::make_shared<const ArtRecipes>();
  painted_.clear();
  failed_.clear();
  if (workers_) {
    for (const auto& [name, job] : jobs_) workers_->Drop(*job);
  }
  jobs_.clear();
  // Reading the recipes is tens of milliseconds of JSON: it runs while the game opens its window.
  if (!folder_.empty()) {
    // The task gets a copy of the path and returns its errors, leaving the log and the members to
    // EnsureLoaded. Assigning over a load still running waits for that one to end.
    loading_ = std::async(std::launch::async, [art = folder_ + "/Art"] {
      auto recipes = std::make_shared<ArtRecipes>();
      std::vector<Error> errors = recipes->LoadFolder(art);
      return std::make_pair(std::shared_ptr<const ArtRecipes>(std::move(recipes)), std::move(errors));
    });
  }
}

void SpriteLibrary::EnsureLoaded() {
  if (loaded_) return;
  // Set first, so that a missing folder or a failed load is reported once and not at each lookup.
  loaded_ = true;
  if (folder_.empty()) {
    log_.Error("SpriteLibrary: no assets folder set, only registered sprites are available");
    return;
  }
  // No background load was started, so the recipes are read here. Errors are logged, and the set
  // is installed all the same.
  if (!loading_.valid()) {
    auto recipes = std::make_shared<ArtRecipes>();
    for (const Error& e : recipes->LoadFolder(folder_ + "/Art")) log_.Error("SpriteLibrary: " + e.message);
    recipes_ = std::move(recipes);
    return;
  }
  // Waits when the background load is still running.
  auto [recipes, errors] = loading_.get();
  for (const Error& e : errors) log_.Error("SpriteLibrary: " + e.message);
  recipes_ = std::move(recipes);
}

void SpriteLibrary::Keep(const std::string& name, Image image, bool remakeable) {
  // What is there already wins, and the new image is discarded; pointers handed out earlier keep
  // their pixels.
  if (painted_.count(name) || registered_.count(name)) return;
  const ArtRecipe* recipe = recipes_->Find(name);
  if (!recipe) return;
  auto shared = std::make_shared<Image>(std::move(image));
  if (remakeable) {
    // Lets the image paint its pixels again on request. It holds the recipes it was painted from,
    // so a later folder change does not alter it, and the weak pointer makes it give up once the
    // library is gone.
    shared->remake = [recipes = recipes_, alive = std::weak_ptr<const bool>(alive_), name](std::vector<uint8_t>& rgba) {
      if (alive.expired()) return false;
      Session session(recipes);
      if (!session.Paint(name)) return false;
      // The sprite itself is the last one made, since those it draws are finished before it.
      rgba = std::move(session.made.back().image->rgba);
      return true;
    };
  }
  painted_.emplace(name, Sprite{std::move(shared), recipe->borderLeft, recipe->borderRight, recipe->borderTop,
                                recipe->borderBottom});
  // What the job for it would make is here already.
  if (const auto job = jobs_.find(name); job != jobs_.end()) {
    if (workers_) workers_->Drop(*job->second);
    jobs_.erase(job);
  }
}

// Takes over what a session made, including the sprites drawn along the way, so a later request
// for one of those finds it painted.
bool SpriteLibrary::Collect(Session& session) {
  // A worker's session cannot see registered sprites and may have painted the recipe of the same
  // name instead. Nothing of such a session is kept, and Find paints the sprite again with
  // PaintHere.
  if (std::any_of(session.asked.begin(), session.asked.end(),
                  [this](const std::string& name) { return registered_.count(name) > 0; })) {
    return false;
  }
  for (Session::Made& m : session.made) {
    if (m.image) {
      Keep(m.name, std::move(*m.image), m.remakeable);
    } else if (!painted_.count(m.name) && failed_.emplace(m.name).second) {
      log_.Error("SpriteLibrary: " + m.error);
    }
  }
  return true;
}

void SpriteLibrary::PaintHere(std::string_view name) {
  // Answers for each name before the session paints it: registered sprites first, as in Find, then
  // painted ones. Pixels are restored if needed because they are about to be drawn. A known
  // failure gives nullptr and is not tried again; nullopt tells the session to paint the name
  // itself.
  Session session(recipes_, [this](std::string_view other) -> std::optional<Session::Held> {
    if (const auto it = registered_.find(other); it != registered_.end()) {
      if (it->second.image) it->second.image->EnsurePixels();
      return Session::Held{it->second.image.get(), false};
    }
    if (const auto it = painted_.find(other); it != painted_.end()) {
      it->second.image->EnsurePixels();
      return Session::Held{it->second.image.get(), static_cast<bool>(it->second.image->remake)};
    }
    if (failed_.count(other)) return Session::Held{nullptr, false};
    return std::nullopt;
  });
  session.Paint(name);
  paintsRun_ += session.made.size();
  // It asked the library first for every name it drew: nothing registered was skipped.
  session.asked.clear();
  Collect(session);
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  if (const auto it = registered_.find(name); it != registered_.end()) return &it->second;
  EnsureLoaded();
  if (const auto it = painted_.find(name); it != painted_.end()) return &it->second;
  if (FromDisk(name)) return &painted_.find(name)->second;
  // A known failure is not painted again, but each request for it still logs a line.
  const bool knownFailure = failed_.count(name) > 0;
  if (!knownFailure) {
    if (const auto it = jobs_.find(name); it != jobs_.end()) {
      const std::shared_ptr<Job> job = it->second;
      // Removed before Finish and Collect; the local shared_ptr keeps the job and its session
      // alive until its images are taken.
      jobs_.erase(it);
      // Either runs the job on this thread or waits for the worker that has it.
      workers_->Finish(*job);
      if (!Collect(job->session)) PaintHere(name);
    } else {
      PaintHere(name);
    }
    if (const auto it = painted_.find(name); it != painted_.end()) {
      ToDisk(name);
      return &it->second;
    }
  }
  // A recipe that failed just now has logged its own error line.
  if (knownFailure || !failed_.count(name)) log_.Error("SpriteLibrary: no sprite named '" + std::string(name) + "'");
  return nullptr;
}

ImagePtr SpriteLibrary::Get(std::string_view name) {
  const Sprite* s = Find(name);
  return s ? s->image : nullptr;
}

// Tells whether a recipe or registration exists, not whether painting it works.
bool SpriteLibrary::Has(std::string_view name) {
  if (registered_.count(name)) return true;
  EnsureLoaded();
  return recipes_->Find(name) != nullptr;
}

// Queues only names that have a recipe and are not yet registered, painted, failed or queued, so
// repeated calls are cheap. The threads are started with the first job.
void SpriteLibrary::PaintAhead(const std::vector<std::string>& names) {
  EnsureLoaded();
  for (const std::string& name : names) {
    if (registered_.count(name) || painted_.count(name) || failed_.count(name) || jobs_.count(name) ||
        !recipes_->Find(name)) {
      continue;
    }
    if (!workers_) workers_ = std::make_unique<Workers>(WorkerCount());
    auto job = std::make_shared<Job>(name, recipes_, paintsRun_);
    jobs_.emplace(name, job);
    workers_->Start(std::move(job));
  }
}

void SpriteLibrary::PaintFirst(const std::vector<std::string>& names) {
  // Gives each new name a job first, so that Hurry can move it. Jobs already running or done are
  // not in the queue and are left alone.
  PaintAhead(names);
  std::vector<const Job*> jobs;
  for (const std::string& name : names) {
    if (const auto it = jobs_.find(name); it != jobs_.end()) jobs.push_back(it->second.get());
  }
  if (!jobs.empty()) workers_->Hurry(jobs);
}

bool SpriteLibrary::IsReady(std::string_view name) {
  if (registered_.count(name)) return true;
  EnsureLoaded();
  // Failed and unknown names count as ready, since no waiting would bring them.
  if (painted_.count(name) || failed_.count(name) || !recipes_->Find(name)) return true;
  const auto it = jobs_.find(name);
  return it != jobs_.end() && workers_->Done(*it->second);
}

void SpriteLibrary::KeepOnDisk(std::string folder, uint64_t salt, const std::vector<std::string>& names) {
  diskFolder_ = std::move(folder);
  diskSalt_ = salt;
  // Names add up over several calls, while the folder and salt are replaced.
  onDisk_.insert(names.begin(), names.end());
}

namespace {
// Made afresh for each use, because the recipes may have changed. A new salt or fingerprint gives
// another key, so files written under the old one are no longer accepted.
SpriteDiskCache DiskCache(const std::string& folder, uint64_t salt, const ArtRecipes& recipes) {
  return SpriteDiskCache(folder, (salt ^ recipes.Fingerprint()) * 0x9e3779b97f4a7c15ULL);
}
}  // namespace

bool SpriteLibrary::FromDisk(std::string_view name) {
  if (diskFolder_.empty() || !onDisk_.count(name) || failed_.count(name)) return false;
  const ArtRecipe* recipe = recipes_->Find(name);
  if (!recipe) return false;
  std::optional<Image> image =
      DiskCache(diskFolder_, diskSalt_, *recipes_).Read(recipe->name, recipe->width, recipe->height);
  if (!image) return false;
  // Marked as remakeable because ToDisk writes only images that are.
  Keep(recipe->name, std::move(*image), true);
  return painted_.count(name) > 0;
}

void SpriteLibrary::ToDisk(std::string_view name) {
  // A write that fails later on is ignored: the sprite is in memory, and a later run paints it
  // again.
  if (diskFolder_.empty() || !onDisk_.count(name)) return;
  const auto it = painted_.find(name);
  // Pixels that show a registered sprite cannot be painted again from the recipes alone.
  if (it == painted_.end() || !it->second.image->remake) return;
  (void)DiskCache(diskFolder_, diskSalt_, *recipes_).Write(it->first, *it->second.image);
}

size_t SpriteLibrary::PixelBytes() const {
  size_t bytes = 0;
  for (const auto& [name, sprite] : painted_) bytes += sprite.image->rgba.size();
  for (const auto& [name, job] : jobs_) {
    // A job not yet done is skipped, as its session still belongs to the worker.
    if (!workers_->Done(*job)) continue;
    for (const Session::Made& m : job->session.made) bytes += m.image ? m.image->rgba.size() : 0;
  }
  return bytes;
}

void SpriteLibrary::Register(std::string name, ImagePtr image) { Register(std::move(name), Sprite{std::move(image)}); }

void SpriteLibrary::Register(std::string name, Sprite sprite) {
  // The registered sprite takes the name over, so a job painting the recipe of that name is no
  // longer wanted.
  if (const auto job = jobs_.find(name); job != jobs_.end()) {
    if (workers_) workers_->Drop(*job->second);
    jobs_.erase(job);
  }
  registered_[std::move(name)] = std::move(sprite);
}

std::vector<std::string> SpriteLibrary::Names() {
  EnsureLoaded();
  std::vector<std::string> names = recipes_->Names();
  for (const auto& [name, sprite] : registered_) names.push_back(name);
  // Sorted first because unique drops only neighbours; a name with both a recipe and a
  // registration is then listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Do not keep the reference across SetAssetsFolder, which replaces the set.
const ArtRecipes& SpriteLibrary::Recipes() {
  EnsureLoaded();
  return *recipes_;
}

}  // namespace glorvin
