#include "ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "base/Clock.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "platform/AppEvents.h"
#include "platform/HttpClient.h"
#include "scene/EventSystem.h"
#include "scene/Node.h"
#include "scene/PointerEventData.h"
#include "scene/Scene.h"
#include "scene/Text.h"

namespace glorvin {

namespace {

using Kind = ScriptStep::Kind;

const std::map<std::string_view, Kind>& StepNames() {
  static const std::map<std::string_view, Kind> names = {
      {"wait", Kind::Wait},
      {"wait-for", Kind::WaitFor},
      {"advance", Kind::Advance},
      {"background", Kind::Background},
      {"click", Kind::Click},
      {"drag", Kind::Drag},
      {"key", Kind::Key},
      {"expect-text", Kind::ExpectText},
      {"expect-visible", Kind::ExpectVisible},
      {"expect-hidden", Kind::ExpectHidden},
      {"screenshot", Kind::Screenshot},
      {"type", Kind::Type},
      {"admin", Kind::Admin},
  };
  return names;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Reads one word at `at` (quoted or not) and moves past it; an error text on a broken quote.
Result<std::string> ReadWord(std::string_view line, size_t& at) {
  while (at < line.size() && IsSpace(line[at])) ++at;
  std::string word;
  if (at < line.size() && line[at] == '"') {
    ++at;
    while (at < line.size() && line[at] != '"') {
      char c = line[at++];
      if (c == '\\' && at < line.size()) {
        const char e = line[at++];
        c = e == 'n' ? '\n' : e;
      }
      word += c;
    }
    if (at >= line.size()) return MakeError("a quote is not closed");
    ++at;
    if (at < line.size() && !IsSpace(line[at])) return MakeError("a quoted word runs into the next one");
    return word;
  }
  while (at < line.size() && !IsSpace(line[at])) word += line[at++];
  return word;
}

// The line without its comment: "#" at the start or after a space, outside quotes.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted && (i == 0 || IsSpace(line[i - 1]))) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::optional<double> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Vec2> Point(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto x = Number(text.substr(0, comma));
  auto y = Number(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

const char* Usage(Kind kind) {
  switch (kind) {
    case Kind::Wait: return "wait SECONDS";
    case Kind::WaitFor: return "wait-for PATH [TIMEOUT]";
    case Kind::Advance: return "advance SECONDS";
    case Kind::Background: return "background SECONDS";
    case Kind::Click: return "click PATH";
    case Kind::Drag: return "drag PATH X1,Y1 X2,Y2 [STEPS]";
    case Kind::Key: return "key back";
    case Kind::ExpectText: return "expect-text PATH TEXT";
    case Kind::ExpectVisible: return "expect-visible PATH";
    case Kind::ExpectHidden: return "expect-hidden PATH";
    case Kind::Screenshot: return "screenshot FILE.png";
    case Kind::Type: return "type TEXT";
    case Kind::Admin: return "admin COMMAND [WORDS...]";
  }
  return "";
}

// TEXT: the rest of the line, or one quoted text.
Result<std::string> ReadText(std::string_view text) {
  if (text.front() != '"') return std::string(text);
  size_t quoted = 0;
  auto q = ReadWord(text, quoted);
  if (!q) return Error{q.ErrorText()};
  if (!Trim(text.substr(quoted)).empty()) return MakeError("unexpected words after the quoted TEXT");
  return *q;
}

// Parses the arguments of one step; an error text without the line number.
Result<void> ParseArguments(ScriptStep& step, std::string_view line, size_t at) {
  std::vector<std::string> words;
  const auto word = [&]() -> Result<std::string> { return ReadWord(line, at); };
  const auto rest = [&] { return Trim(line.substr(std::min(at, line.size()))); };
  const auto usage = [&](const std::string& what) { return MakeError(what + " (" + Usage(step.kind) + ")"); };

  // Every step but the waits on time takes a PATH (or a name) first.
  if (step.kind == Kind::Wait || step.kind == Kind::Advance || step.kind == Kind::Background) {
    auto w = word();
    if (!w) return Error{w.ErrorText()};
    auto seconds = Number(*w);
    if (w->empty()) return usage("SECONDS is missing");
    if (!seconds || *seconds < 0) return usage("SECONDS must be a number of seconds, not " + Quoted(*w));
    step.seconds = *seconds;
    if (!rest().empty()) return usage("unexpected " + Quoted(std::string(rest())));
    return {};
  }
  if (step.kind == Kind::Key) {
    auto w = word();
    if (!w) return Error{w.ErrorText()};
    if (*w != "back") return usage(w->empty() ? std::string("the key is missing") : "unknown key " + Quoted(*w));
    step.text = *w;
    if (!rest().empty()) return usage("unexpected " + Quoted(std::string(rest())));
    return {};
  }
  if (step.kind == Kind::Type) {
    const std::string_view text = rest();
    if (text.empty()) return usage("TEXT is missing");
    auto read = ReadText(text);
    if (!read) return usage(read.ErrorText());
    if (read->empty()) return usage("TEXT is empty");
    step.text = *read;
    return {};
  }
  if (step.kind == Kind::Admin) {
    while (true) {
      auto w = word();
      if (!w) return Error{w.ErrorText()};
      if (w->empty()) break;
      step.words.push_back(*w);
    }
    if (step.words.empty()) return usage("COMMAND is missing");
    return {};
  }
  if (step.kind == Kind::Screenshot) {
    auto w = word();
    if (!w) return Error{w.ErrorText()};
    if (w->empty()) return usage("FILE is missing");
    if (w->size() < 5 || w->substr(w->size() - 4) != ".png") return usage("FILE must end in .png");
    const std::filesystem::path file(*w);
    if (file.is_absolute()) return usage("FILE is relative to the screenshot folder");
    // Inside the folder, never above it.
    for (const auto& part : file) {
      if (part == "..") return usage("FILE may not leave the screenshot folder");
    }
    step.text = *w;
    if (!rest().empty()) return usage("unexpected " + Quoted(std::string(rest())));
    return {};
  }

  auto path = word();
  if (!path) return Error{path.ErrorText()};
  if (path->empty()) return usage("PATH is missing");
  if (path->back() == '/' || path->find("///") != std::string::npos) return usage("bad PATH " + Quoted(*path));
  step.path = *path;

  switch (step.kind) {
    case Kind::WaitFor: {
      step.seconds = ScriptRunner::DEFAULT_TIMEOUT;
      auto w = word();
      if (!w) return Error{w.ErrorText()};
      if (!w->empty()) {
        auto timeout = Number(*w);
        if (!timeout || *timeout < 0) return usage("TIMEOUT must be a number of seconds, not " + Quoted(*w));
        step.seconds = *timeout;
      }
      break;
    }
    case Kind::Drag: {
      auto a = word();
      if (!a) return Error{a.ErrorText()};
      auto b = word();
      if (!b) return Error{b.ErrorText()};
      auto from = Point(*a);
      auto to = Point(*b);
      if (!from || !to) return usage("the points are X,Y fractions of the node's rectangle");
      step.from = *from;
      step.to = *to;
      step.steps = ScriptRunner::DEFAULT_DRAG_STEPS;
      auto s = word();
      if (!s) return Error{s.ErrorText()};
      if (!s->empty()) {
        auto n = Number(*s);
        if (!n || *n < 1 || *n > 1000 || std::floor(*n) != *n)
          return usage("STEPS must be a whole number from 1 to 1000");
        step.steps = static_cast<int>(*n);
      }
      break;
    }
    case Kind::ExpectText: {
      const std::string_view text = rest();
      if (text.empty()) return usage("TEXT is missing (\"\" for an empty text)");
      auto read = ReadText(text);
      if (!read) return usage(read.ErrorText());
      step.text = *read;
      return {};
    }
    default: break;
  }
  if (!rest().empty()) return usage("unexpected " + Quoted(std::string(rest())));
  return {};
}

// One segment of a PATH: a name, directly below the previous match or at any depth.
struct PathPart {
  std::string name;
  bool anyDepth = false;
};

std::vector<PathPart> SplitPath(std::string_view path) {
  std::vector<PathPart> parts;
  bool anyDepth = false;
  size_t at = 0;
  if (path.substr(0, 2) == "//") {
    anyDepth = true;
    at = 2;
  }
  while (at <= path.size()) {
    const size_t slash = path.find('/', at);
    const std::string_view name =
        path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
    if (!name.empty()) parts.push_back({std::string(name), anyDepth});
    if (slash == std::string_view::npos) break;
    anyDepth = path.substr(slash, 2) == "//";
    at = slash + (anyDepth ? 2 : 1);
  }
  return parts;
}

bool Shows(const Node& node) { return node.ActiveInHierarchy() && !node.IsDestroying(); }

// The matches in tree order, then ordered best first: shown before hidden, later (drawn on top)
// before earlier.
void Rank(std::vector<Node*>& matches) {
  std::reverse(matches.begin(), matches.end());
  std::stable_partition(matches.begin(), matches.end(), [](Node* n) { return Shows(*n); });
}

void CollectDescendants(Node& node, const std::string& name, std::vector<Node*>& out) {
  for (const auto& child : node.Children()) {
    if (child->Name() == name) out.push_back(child.get());
    CollectDescendants(*child, name, out);
  }
}

Vec2 PointIn(const Node& node, Vec2 fraction) {
  const Rect r = node.GetRect();
  const Vec2 local{r.x + r.width * fraction.x, r.y + r.height * fraction.y};
  return node.WorldMatrix().Apply(local);
}

}  // namespace

ParsedScript ScriptRunner::Parse(std::string_view text) {
  ParsedScript parsed;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view raw =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++number;
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;

    const std::string_view line = Trim(StripComment(raw));
    if (line.empty()) continue;
    const auto fail = [&](const std::string& what) {
      parsed.errors.push_back("line " + std::to_string(number) + ": " + what);
    };
    size_t at = 0;
    auto name = ReadWord(line, at);
    if (!name) {
      fail(name.ErrorText());
      continue;
    }
    auto kind = StepNames().find(*name);
    if (kind == StepNames().end()) {
      fail("unknown step " + Quoted(*name));
      continue;
    }
    ScriptStep step;
    step.kind = kind->second;
    step.line = number;
    step.source = std::string(line);
    if (auto args = ParseArguments(step, line, at); !args) {
      fail(*name + ": " + args.ErrorText());
      continue;
    }
    parsed.steps.push_back(std::move(step));
  }
  return parsed;
}

Result<ParsedScript> ScriptRunner::ParseFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return MakeError("cannot read the script " + file);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

std::vector<Node*> ScriptRunner::Resolve(Scene& scene, std::string_view path) {
  const std::vector<PathPart> parts = SplitPath(path);
  if (parts.empty()) return {};
  std::vector<Node*> current;
  if (parts.front().anyDepth) {
    // At any depth: every root may hold it (toasts and overlays can have canvases of their own).
    for (const auto& root : scene.Roots()) current.push_back(root.get());
  } else {
    current.push_back(&scene.RootCanvas());
  }
  for (const PathPart& part : parts) {
    std::vector<Node*> next;
    for (Node* from : current) {
      std::vector<Node*> matches;
      if (part.anyDepth) {
        CollectDescendants(*from, part.name, matches);
      } else {
        for (const auto& child : from->Children()) {
          if (child->Name() == part.name) matches.push_back(child.get());
        }
      }
      Rank(matches);
      for (Node* m : matches) {
        if (std::find(next.begin(), next.end(), m) == next.end()) next.push_back(m);
      }
    }
    current = std::move(next);
    if (current.empty()) break;
  }
  // Shown nodes of any branch go before hidden ones of a better branch.
  std::stable_partition(current.begin(), current.end(), [](Node* n) { return Shows(*n); });
  return current;
}

ScriptRunner::ScriptRunner(Runtime& runtime, std::vector<ScriptStep> steps, Options options)
    : runtime_(runtime), steps_(std::move(steps)), options_(std::move(options)) {}

double ScriptRunner::Now() const { return runtime_.Get<Clock>().UnscaledTime(); }

void ScriptRunner::Print(const std::string& line) {
  if (!options_.out) return;
  std::fprintf(options_.out, "%s\n", line.c_str());
  std::fflush(options_.out);
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& what) {
  status_ = Status::Failed;
  failure_ = "line " + std::to_string(step.line) + ": " + step.source + ": " + what;
  Print("script FAILED at " + failure_);
}

void ScriptRunner::AdvanceWallClock(double seconds) {
  if (!options_.clock) return;
  options_.clock->SetUtcMilliseconds(options_.clock->UtcMilliseconds() +
                                     static_cast<int64_t>(std::llround(seconds * 1000)));
}

Node* ScriptRunner::Shown(const ScriptStep& step) {
  const std::vector<Node*> found = Resolve(runtime_.Get<Scene>(), step.path);
  if (found.empty()) {
    Fail(step, "there is no node " + Quoted(step.path));
    return nullptr;
  }
  if (!Shows(*found.front())) {
    Fail(step, Quoted(step.path) + " is not shown");
    return nullptr;
  }
  return found.front();
}

bool ScriptRunner::OnlyCompletionLeft(const ScriptStep& step) const {
  switch (step.kind) {
    case Kind::Click: return phase_ == 2;
    case Kind::Drag: return phase_ == step.steps + 2;
    case Kind::Key: return phase_ == 1;
    default: return false;
  }
}

ScriptRunner::Status ScriptRunner::BeforeFrame() {
  while (status_ == Status::Running) {
    if (current_ >= steps_.size()) {
      status_ = Status::Done;
      Print("script done: " + std::to_string(steps_.size()) + " steps in " + std::to_string(frames_) + " frames");
      break;
    }
    const ScriptStep& step = steps_[current_];
    if (!started_) {
      started_ = true;
      phase_ = 0;
      char stamp[48];
      std::snprintf(stamp, sizeof stamp, "[%7.2fs] ", Now());
      Print(std::string(stamp) + "line " + std::to_string(step.line) + ": " + step.source);
    }
    if (Execute(step) == Progress::NeedsFrame) break;
    if (status_ != Status::Running) break;
    ++current_;
    started_ = false;
  }
  return status_;
}

ScriptRunner::Progress ScriptRunner::Execute(const ScriptStep& step) {
  Scene& scene = runtime_.Get<Scene>();
  EventSystem& events = runtime_.Get<EventSystem>();
  switch (step.kind) {
    case Kind::Wait:
      if (phase_++ == 0) deadline_ = Now() + step.seconds;
      return Now() + 1e-9 >= deadline_ ? Progress::Finished : Progress::NeedsFrame;

    case Kind::WaitFor: {
      if (phase_++ == 0) deadline_ = Now() + step.seconds;
      const std::vector<Node*> found = Resolve(scene, step.path);
      if (!found.empty() && Shows(*found.front())) return Progress::Finished;
      if (Now() + 1e-9 >= deadline_) {
        char what[96];
        std::snprintf(what, sizeof what, "not shown after %.2f s", step.seconds);
        Fail(step, Quoted(step.path) + " " + what + (found.empty() ? " (no such node)" : " (it exists, inactive)"));
        return Progress::Finished;
      }
      return Progress::NeedsFrame;
    }

    case Kind::Advance: AdvanceWallClock(step.seconds); return Progress::Finished;

    case Kind::Background: return Background(step);
    case Kind::Click: return Click(step);
    case Kind::Drag: return Drag(step);

    case Kind::Key:
      if (phase_++ == 0) {
        events.PushBackKey();
        return Progress::NeedsFrame;
      }
      return Progress::Finished;

    case Kind::ExpectText: {
      const std::vector<Node*> found = Resolve(scene, step.path);
      if (found.empty()) {
        Fail(step, "there is no node " + Quoted(step.path));
        return Progress::Finished;
      }
      const Text* text = found.front()->GetComponent<Text>();
      if (!text) text = found.front()->GetComponentInChildren<Text>(true);
      if (!text) {
        Fail(step, Quoted(step.path) + " shows no text");
      } else if (text->text != step.text) {
        Fail(step, "expected " + Quoted(step.text) + ", the text is " + Quoted(text->text));
      }
      return Progress::Finished;
    }

    case Kind::ExpectVisible: {
      Shown(step);
      return Progress::Finished;
    }

    case Kind::ExpectHidden: {
      const std::vector<Node*> found = Resolve(scene, step.path);
      if (!found.empty() && Shows(*found.front())) Fail(step, Quoted(step.path) + " is shown");
      return Progress::Finished;
    }

    case Kind::Type: {
      if (phase_++ > 0) return Progress::Finished;
      if (!events.Focused()) {
        Fail(step, "no text field has the keyboard focus (click one first)");
        return Progress::Finished;
      }
      events.PushText(step.text);
      return Progress::NeedsFrame;
    }

    case Kind::Admin: return Admin(step);

    case Kind::Screenshot: {
      const std::string file = (std::filesystem::path(options_.screenshotDir) / step.text).string();
      if (!options_.saveScreenshot) {
        Fail(step, "this run draws no frames to save");
        return Progress::Finished;
      }
      std::error_code ignored;
      std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
      if (auto saved = options_.saveScreenshot(file); !saved) {
        Fail(step, saved.ErrorText());
      } else {
        Print("           saved " + file);
      }
      return Progress::Finished;
    }
  }
  return Progress::Finished;
}

ScriptRunner::Progress ScriptRunner::Admin(const ScriptStep& step) {
  if (!options_.admin) {
    Fail(step, "this run started no local server to give operator commands to");
    return Progress::Finished;
  }
  std::vector<std::string> command = step.words;
  for (std::string& w : command) {
    if (w != VISITOR_WORD) continue;
    const AppConfig* config = runtime_.Find<AppConfig>();
    if (!config || !config->userInfo) {
      Fail(step, std::string(VISITOR_WORD) + " stands for the signed-in visitor, and no visitor has signed in yet");
      return Progress::Finished;
    }
    w = config->userInfo->uid;
  }
  Result<std::string> report = options_.admin(command);
  if (!report) {
    Fail(step, report.ErrorText());
    return Progress::Finished;
  }
  std::string text = *report;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (size_t start = 0; start <= text.size();) {
    const size_t end = text.find('\n', start);
    Print("           " + text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return Progress::Finished;
}

ScriptRunner::Progress ScriptRunner::Background(const ScriptStep& step) {
  AppEvents& app = runtime_.Get<AppEvents>();
  if (phase_ == 0) {
    phase_ = 1;
    app.onBackground.Emit();
    AdvanceWallClock(step.seconds);
    return Progress::NeedsFrame;
  }
  if (phase_ == 1) {
    phase_ = 2;
    app.onReturn.Emit();
    return Progress::NeedsFrame;
  }
  return Progress::Finished;
}

ScriptRunner::Progress ScriptRunner::Click(const ScriptStep& step) {
  EventSystem& events = runtime_.Get<EventSystem>();
  if (phase_ == 0) {
    Node* node = Shown(step);
    if (!node) return Progress::Finished;
    const Vec2 point = PointIn(*node, {0.5f, 0.5f});
    // The press goes wherever a finger at that point would land; a click that would land on
    // something else is a script that no longer matches the screen.
    Node* hit = events.Raycast(point).node;
    Node* handler = EventSystem::FindHandler(node, PointerEvent::Click);
    const bool reaches = hit && (hit == node || hit->IsChildOf(node) ||
                                 (handler && EventSystem::FindHandler(hit, PointerEvent::Click) == handler));
    if (!reaches) {
      char at[64];
      std::snprintf(at, sizeof at, "(%.0f, %.0f)", point.x, point.y);
      Fail(step, hit ? std::string("its centre ") + at + " is covered by " + Quoted(hit->Path())
                     : std::string("nothing takes the pointer at its centre ") + at);
      return Progress::Finished;
    }
    pointFrom_ = point;
    events.PushScreenPointer(EventSystem::PointerAction::Down, SCRIPT_POINTER, point);
    phase_ = 1;
    return Progress::NeedsFrame;
  }
  if (phase_ == 1) {
    events.PushScreenPointer(EventSystem::PointerAction::Up, SCRIPT_POINTER, pointFrom_);
    phase_ = 2;
    return Progress::NeedsFrame;
  }
  return Progress::Finished;
}

ScriptRunner::Progress ScriptRunner::Drag(const ScriptStep& step) {
  EventSystem& events = runtime_.Get<EventSystem>();
  if (phase_ == 0) {
    Node* node = Shown(step);
    if (!node) return Progress::Finished;
    pointFrom_ = PointIn(*node, step.from);
    pointTo_ = PointIn(*node, step.to);
    events.PushScreenPointer(EventSystem::PointerAction::Down, SCRIPT_POINTER, pointFrom_);
    phase_ = 1;
    return Progress::NeedsFrame;
  }
  if (phase_ <= step.steps) {
    const float k = static_cast<float>(phase_) / static_cast<float>(step.steps);
    events.PushScreenPointer(EventSystem::PointerAction::Move, SCRIPT_POINTER,
                             pointFrom_ + (pointTo_ - pointFrom_) * k);
    ++phase_;
    return Progress::NeedsFrame;
  }
  if (phase_ == step.steps + 1) {
    events.PushScreenPointer(EventSystem::PointerAction::Up, SCRIPT_POINTER, pointTo_);
    ++phase_;
    return Progress::NeedsFrame;
  }
  return Progress::Finished;
}

void ScriptRunner::AwaitNetwork() {
  HttpClient* http = runtime_.Find<HttpClient>();
  if (!http) return;
  AnswerUntilIdle(*http,
                  std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(options_.networkWaitSeconds)));
}

int ScriptRunner::Run() {
  using steady = std::chrono::steady_clock;
  const double period = 1.0 / options_.framesPerSecond;
  // The first frame builds and draws the start-up screen before any step looks at it.
  auto last = steady::now();
  if (frames_ == 0) {
    runtime_.Frame();
    ++frames_;
  }
  while (BeforeFrame() == Status::Running) {
    if (options_.maxFrames && frames_ >= options_.maxFrames) {
      Fail(steps_[current_], "the run reached its limit of " + std::to_string(options_.maxFrames) + " frames");
      break;
    }
    if (options_.clock) {
      if (options_.realTime) {
        std::this_thread::sleep_until(
            last + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(period)));
        const auto now = steady::now();
        options_.clock->Advance(std::chrono::duration<double>(now - last).count());
        last = now;
      } else {
        if (options_.awaitNetwork) AwaitNetwork();
        options_.clock->Advance(period);
      }
    }
    runtime_.Frame();
    ++frames_;
    if (runtime_.QuitRequested()) {
      // A last step whose input made the game quit has done its work.
      if (current_ + 1 == steps_.size() && OnlyCompletionLeft(steps_[current_])) {
        ++current_;
        started_ = false;
        BeforeFrame();
      } else if (status_ == Status::Running && current_ < steps_.size()) {
        Fail(steps_[current_], "the game quit before the script ended");
      }
      break;
    }
  }
  return status_ == Status::Done ? 0 : 1;
}

}  // namespace glorvin
