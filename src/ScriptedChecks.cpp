/*
 * Answers the `expect` lines of a scripted run. AddScriptedChecks registers one function per check
 * word with the input system; each gets the rest of its line as text and returns true when the
 * expectation holds, or false with the reason in `why`. Most checks look up the current state when
 * they run, in services, the scene or the save file. The log check instead relies on RunLog, which
 * has to listen from the start, so WatchLogForScript must run before AddScriptedChecks looks that
 * service up.
 */
#include "ScriptedChecks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/LevelDataFile.h"
#include "platform/app/DataFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ih {
namespace {

// Returns a view into the given text, so that text must outlive the result; a text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Splits off the first word of `rest`; the rest keeps its inner blanks.
std::string_view NextWord(std::string_view& rest) {
  // For "stars 3 unlocked" the word is "stars" and `rest` becomes "3 unlocked"; an empty `rest`
  // gives an empty word, which callers take as a missing argument.
  rest = Trim(rest);
  const auto end = rest.find_first_of(" \t");
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

// The whole word must be a number that fits an int: "-3" is read, while "", "3x", "+3" and an
// overflowing value give nothing.
std::optional<int> ParseInt(std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view s) {
  std::string quoted = "'";
  quoted.append(s).append("'");
  return quoted;
}

// Climbs from the object to its root and puts each parent's name in front, so Kills under HUD
// under Canvas gives "Canvas/HUD/Kills", with no leading slash.
std::string PathOf(const GameObject& obj) {
  std::string path = obj.name();
  for (const Transform* t = obj.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool CheckSetting(Runtime& rt, std::string_view args, std::string& why) {
  const std::string_view key = NextWord(args);
  // NextWord has already cut the key off, so `args` is now the expected value, inner blanks
  // included; an empty value cannot be asked for.
  if (key.empty() || args.empty()) {
    why = "needs a key and the expected value";
    return false;
  }
  auto* settings = rt.Service<SettingsStore>();
  const std::optional<std::string> stored = settings ? settings->GetAsText(key) : std::nullopt;
  // The comparison is between texts, so an expected "01" does not match a stored "1".
  if (stored && *stored == args) return true;
  why = "the stored value is " + (stored ? Quoted(*stored) : std::string("absent"));
  return false;
}

bool CheckCash(Runtime& rt, std::string_view args, std::string& why) {
  const std::optional<int> expected = ParseInt(Trim(args));
  if (!expected) {
    why = "needs the expected balance as a whole number";
    return false;
  }
  auto* currency = rt.Service<CurrencyStore>();
  // Without a currency store the balance counts as 0.
  const int balance = currency ? currency->GetBalance("cash") : 0;
  if (balance == *expected) return true;
  why = "the balance is " + std::to_string(balance);
  return false;
}

bool CheckLevel(Runtime& rt, std::string_view args, std::string& why) {
  const std::optional<int> number = ParseInt(NextWord(args));
  if (!number || *number < 1 || args.empty()) {
    why = "needs a level number from 1 and 'stars <n>', 'unlocked' or 'locked'";
    return false;
  }
  auto* folder = rt.Service<DataFolder>();
  // The save file is loaded again for each check, so the answer reflects what has been written to
  // disk by then.
  const std::optional<game::LevelData> data =
      folder ? game::LevelDataFile(folder->Path()).Load() : std::nullopt;
  if (!data) {
    why = "there is no readable save file";
    return false;
  }
  // Level 1 is entry 0. Stars and Levels are separate lists, so the index must lie within both
  // before either is read.
  const size_t index = static_cast<size_t>(*number - 1);
  if (index >= data->Stars.size() || index >= data->Levels.size()) {
    why = "the save file holds " + std::to_string(data->Levels.size()) + " levels";
    return false;
  }
  // Conditions are taken one after another and must all hold: "stars 3 unlocked" needs both, and
  // the first that fails ends the check with its reason.
  while (!args.empty()) {
    const std::string_view word = NextWord(args);
    if (word == "stars") {
      const std::optional<int> stars = ParseInt(NextWord(args));
      if (!stars) {
        why = "'stars' needs a number";
        return false;
      }
      if (data->Stars[index] != *stars) {
        why = "the level has " + std::to_string(data->Stars[index]) + " stars";
        return false;
      }
    } else if (word == "unlocked" || word == "locked") {
      // An entry in Levels is true for an unlocked level, so one comparison serves both words.
      if (data->Levels[index] != (word == "unlocked")) {
        why = std::string("the level is ") + (data->Levels[index] ? "unlocked" : "locked");
        return false;
      }
    } else {
      why = "unknown condition " + Quoted(word) + " (stars <n>, unlocked, locked)";
      return false;
    }
  }
  return true;
}

bool CheckLabel(Runtime& rt, std::string_view args, std::string& why) {
  const std::string_view path = NextWord(args);
  if (path.empty()) {
    why = "needs a label's object path and the expected text";
    return false;
  }
  for (GameObject* obj : rt.objects()) {
    // The object's own name is compared with the last part of the path first, which spares
    // building the full path for nearly every object. Without a slash, rfind gives npos, and npos
    // + 1 wraps to 0, so the whole path is compared.
    if (!obj->activeInHierarchy() || obj->name() != path.substr(path.rfind('/') + 1) || PathOf(*obj) != path)
      continue;
    const Text* label = obj->GetComponent<Text>();
    // Several objects can share a path, so one without a label is passed over; the first active
    // label found decides.
    if (!label) continue;
    if (label->text == args) return true;
    why = "the label shows " + Quoted(label->text);
    return false;
  }
  why = "no active label at that path";
  return false;
}

// `shown` and `hidden`: whether the object at the path is active in its hierarchy (a panel, a button, a
// marker) and no canvas switched off on it or above it hides it; an object that does not exist is hidden.
bool Shown(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return false;
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>(); canvas && !canvas->enabled())
      return false;
  return true;
}

bool CheckShown(Runtime& rt, std::string_view args, bool wanted, std::string& why) {
  const std::string_view path = Trim(args);
  // The path is the only argument here, so a blank inside it means extra words and is refused.
  if (path.empty() || path.find_first_of(" \t") != std::string_view::npos) {
    why = "needs one object path";
    return false;
  }
  for (GameObject* obj : rt.objects()) {
    // Inactive objects are not skipped as in CheckLabel, because being inactive is one of the
    // answers; the first object at the path decides.
    if (obj->name() != path.substr(path.rfind('/') + 1) || PathOf(*obj) != path) continue;
    if (Shown(*obj) == wanted) return true;
    why = std::string("it is ") + (wanted ? "hidden" : "shown");
    return false;
  }
  if (!wanted) return true;  // nothing at that path is shown
  why = "no object at that path";
  return false;
}

// `heading`: the main camera's compass heading in degrees (0 looks along +z, 90 along +x), to within
// a degree either way unless the line gives another tolerance: `expect heading 90 5`.
bool CheckHeading(std::string_view args, std::string& why) {
  const std::string_view wantedWord = NextWord(args);
  const std::string_view toleranceWord = NextWord(args);
  float wanted = 0, tolerance = 1;
  const auto number = [](std::string_view word, float& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars also reads "inf" and "nan", which would make the comparison below meaningless,
    // hence the test for a finite number.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
  };
  if (!number(wantedWord, wanted) || (!toleranceWord.empty() && !number(toleranceWord, tolerance)) ||
      !args.empty()) {
    why = "needs a heading in degrees and, optionally, a tolerance";
    return false;
  }
  const Camera* camera = Camera::main();
  if (!camera) {
    why = "there is no main camera";
    return false;
  }
  const Vec3 forward = camera->transform().forward();
  // With x first and z second the angle is 0 along +z and 90 along +x; the result lies between
  // -180 and 180.
  const float heading = glm::degrees(std::atan2(forward.x, forward.z));
  // Takes the shorter way round the circle: heading -179 against a wanted 180 differs by -359,
  // which remainder folds to 1, within the default tolerance.
  const float off = std::abs(std::remainder(heading - wanted, 360.0f));
  if (off <= tolerance) return true;
  char found[32];
  // Negative headings are turned into compass form for the message only: -90 is reported as 270.0.
  std::snprintf(found, sizeof found, "%.1f", heading < 0 ? heading + 360 : heading);
  why = std::string("the camera heads ") + found + " degrees";
  return false;
}

// The texts the script's `expect log` lines look for, and whether a line of the run held each yet. Lines
// may come from worker threads (network callbacks).
class RunLog : public LogSink {
 public:
  explicit RunLog(const InputScript& script) {
    // Texts are trimmed just as CheckLog trims its argument, since Seen finds an entry by exact
    // equality.
    for (const InputStep& step : script.steps())
      if (step.kind == InputStep::Kind::Expect && step.text == "log")
        watched_.push_back({std::string(Trim(step.args))});
    // Registered last, so the list is complete before a line can arrive from another thread; it
    // does not grow afterwards.
    AddLogSink(this);
  }
  ~RunLog() override { RemoveLogSink(this); }
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  void Write(std::string_view line) override {
    std::lock_guard lock(mutex_);
    for (Watched& w : watched_)
      if (!w.seen && line.find(w.text) != std::string_view::npos) w.seen = true;
  }
  // Two `expect log` lines with the same text make two entries, but Write marks them together, so
  // the first match is enough.
  bool Seen(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Watched& w : watched_)
      if (w.text == text) return w.seen;
    return false;
  }

 private:
  struct Watched {
    std::string text;
    bool seen = false;
  };
  // Guards the `seen` flags, which Write may set on a worker thread while Seen reads them; mutable
  // so that the const Seen can lock it.
  mutable std::mutex mutex_;
  std::vector<Watched> watched_;
};

bool CheckLog(const RunLog* log, std::string_view args, std::string& why) {
  const std::string_view text = Trim(args);
  if (text.empty()) {
    why = "needs the text of a logged line";
    return false;
  }
  // `log` is null when no RunLog was added to the runtime; the expectation then fails like one
  // whose text was not logged.
  if (log && log->Seen(text)) return true;
  why = "no line of this run's log contains it";
  return false;
}

}  // namespace

// The runtime takes ownership of the watcher, and the watcher leaves the log's sinks when it is
// destroyed.
void WatchLogForScript(Runtime& runtime, const InputScript& script) {
  runtime.AddService(std::make_unique<RunLog>(script));
}

void AddScriptedChecks(Runtime& runtime) {
  auto* input = runtime.Service<InputSystem>();
  if (!input) return;
  // The handlers keep these plain pointers, so the runtime and its RunLog must live as long as the
  // handlers can be called.
  Runtime* rt = &runtime;
  const RunLog* log = runtime.Service<RunLog>();
  input->SetExpectation("log", [log](std::string_view a, std::string& why) { return CheckLog(log, a, why); });
  input->SetExpectation("setting",
                        [rt](std::string_view a, std::string& why) { return CheckSetting(*rt, a, why); });
  input->SetExpectation("cash",
                        [rt](std::string_view a, std::string& why) { return CheckCash(*rt, a, why); });
  input->SetExpectation("level",
                        [rt](std::string_view a, std::string& why) { return CheckLevel(*rt, a, why); });
  input->SetExpectation("label",
                        [rt](std::string_view a, std::string& why) { return CheckLabel(*rt, a, why); });
  input->SetExpectation("shown",
                        [rt](std::string_view a, std::string& why) { return CheckShown(*rt, a, true, why); });
  input->SetExpectation("heading", [](std::string_view a, std::string& why) { return CheckHeading(a, why); });
  input->SetExpectation(
      "hidden", [rt](std::string_view a, std::string& why) { return CheckShown(*rt, a, false, why); });
}

}  // namespace ih
