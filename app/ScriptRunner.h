#pragma once
// Headless automation: a script of steps, one per line ("#" starts a comment), run against the
// live game frame by frame.
//
//   wait SECONDS              let the game run
//   wait-for PATH [TIMEOUT]   until the node is shown (default time-out 10 s)
//   advance SECONDS           move the wall clock on while the game runs
//   background SECONDS        go to the background, the wall clock moves on, and come back
//   click PATH                press and release over the node's centre
//   drag PATH X1,Y1 X2,Y2 [STEPS]   press, move and release across the node; points are
//                             fractions of its rectangle (0,0 lower left, 1,1 upper right)
//   key back                  the back key
//   type TEXT                 types TEXT into the text field that has the keyboard focus (a
//                             click on a field gives it the focus)
//   expect-text PATH TEXT     the node's text (its own, or its first child's) is exactly TEXT
//   expect-visible PATH       the node exists and is active
//   expect-hidden PATH        the node is missing or inactive
//   screenshot FILE.png       the last drawn frame, into the screenshot folder
//   admin COMMAND [WORDS...]  an operator command on the local server this run started
//                             (settle 1, grant {visitor} USD 20); {visitor} is the signed-in
//                             visitor's id
//
// A PATH names nodes from the root canvas, joined by "/" ("MainUI/TopUI/GoldBtn"); "//" before a
// name matches it at any depth below the previous match ("//card1//cover"), the top-most active
// node first. Words with spaces go in double quotes; TEXT is the rest of the line or a quoted
// text (\" \\ \n inside).
//
// Input goes through the event system as a player's would: a click is a press in one frame and
// a release in the next. Steps that only look (expect-*, screenshot, advance) run back to back
// before a frame; the others let at least one frame run. The first failing step stops the run.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "base/Result.h"

namespace glorvin {

class ManualClock;
class Node;
class Runtime;
class Scene;

struct ScriptStep {
  enum class Kind {
    Wait,
    WaitFor,
    Advance,
    Background,
    Click,
    Drag,
    Key,
    ExpectText,
    ExpectVisible,
    ExpectHidden,
    Screenshot,
    Type,
    Admin
  };

  Kind kind = Kind::Wait;
  int line = 0;
  std::string source;  // the step as written, without its comment
  double seconds = 0;  // wait, advance, background; the time-out of wait-for
  std::string path;
  std::string text;                // expect-text's and type's TEXT, screenshot's FILE, key's name
  std::vector<std::string> words;  // admin's command
  Vec2 from;                       // drag
  Vec2 to;
  int steps = 10;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  // "line N: what is wrong", in line order.
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
};

class ScriptRunner {
 public:
  static constexpr double DEFAULT_TIMEOUT = 10;
  static constexpr int DEFAULT_DRAG_STEPS = 10;
  // The pointer id scripted input uses.
  static constexpr int SCRIPT_POINTER = 1;

  struct Options {
    std::string screenshotDir = ".";
    // Saves the last drawn frame as a PNG; screenshot steps fail without it.
    std::function<Result<void>(const std::string& pngPath)> saveScreenshot;
    // The game's clock: the runner moves its wall time (advance, background) and, per frame, its
    // frame time: by 1/framesPerSecond, or by the real time that passed when `realTime`.
    ManualClock* clock = nullptr;
    bool realTime = false;
    double framesPerSecond = 30;
    // 0: no limit. The run fails when the script has not ended after this many frames.
    uint64_t maxFrames = 0;
    std::FILE* out = stdout;
    // With a manual clock that does not follow real time: before each frame, answer the requests
    // that are out (up to `networkWaitSeconds` of real time), so the game's time stands still
    // while the network works and a script plays the same frames however fast the server is.
    bool awaitNetwork = false;
    double networkWaitSeconds = 2;
    // Runs an operator command on the local server and answers its report; admin steps fail
    // without it (a run against remote servers).
    std::function<Result<std::string>(const std::vector<std::string>& command)> admin;
  };

  // The word of an admin step that stands for the signed-in visitor's id.
  static constexpr const char* VISITOR_WORD = "{visitor}";

  static ParsedScript Parse(std::string_view text);
  static Result<ParsedScript> ParseFile(const std::string& file);

  ScriptRunner(Runtime& runtime, std::vector<ScriptStep> steps, Options options);

  enum class Status { Running, Done, Failed };
  // The script's work before one frame: runs steps until one needs the frame to run.
  Status BeforeFrame();
  // Runs frames until the script ends, a step fails or the game quits; 0 when the script ended.
  int Run();

  Status GetStatus() const { return status_; }
  const std::string& Failure() const { return failure_; }
  uint64_t Frames() const { return frames_; }

  // The nodes a PATH names, best first (top-most active first); empty when none.
  static std::vector<Node*> Resolve(Scene& scene, std::string_view path);

 private:
  void AwaitNetwork();
  // What a step did in this call: finished (go on with the next), or wait for a frame.
  enum class Progress { Finished, NeedsFrame };

  Progress Execute(const ScriptStep& step);
  Progress Click(const ScriptStep& step);
  Progress Drag(const ScriptStep& step);
  Progress Background(const ScriptStep& step);
  Progress Admin(const ScriptStep& step);
  void Fail(const ScriptStep& step, const std::string& what);
  void Print(const std::string& line);
  double Now() const;
  // The shown node at `path`, or nullptr with the step failed.
  Node* Shown(const ScriptStep& step);
  // True when the current step has done all it does and waits only to be counted as done.
  bool OnlyCompletionLeft(const ScriptStep& step) const;
  void AdvanceWallClock(double seconds);

  Runtime& runtime_;
  std::vector<ScriptStep> steps_;
  Options options_;
  size_t current_ = 0;
  int phase_ = 0;
  bool started_ = false;
  double deadline_ = 0;
  Vec2 pointFrom_;
  Vec2 pointTo_;
  Status status_ = Status::Running;
  std::string failure_;
  uint64_t frames_ = 0;
};

}  // namespace glorvin
