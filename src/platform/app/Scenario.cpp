/*
 * Turns a text script into checked lines and plays them against an engine, one line after another.
 * parse splits each line into words, finds the command named by the first word and lets its check
 * judge the rest; run then calls the commands in order and relies on what was checked. A command
 * that needs game time calls advanceFrames, and one that goes wrong calls fail, which sets a flag
 * that run reads once the line is over. print and expect share one query reader that turns game
 * state into text, so expectations compare text unless they use near.
 */
#include "platform/app/Scenario.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIAutomation.h"

namespace platform {

// The map lives inside the function so that it is built on first use. Other source files register
// verbs from static initialisers, which may run before this file's own statics would be ready.
std::map<std::string, ScenarioCommand>& ScenarioCommands::all() {
    static std::map<std::string, ScenarioCommand> m;
    return m;
}
// Adding a verb that is already there replaces it, so the last registration wins.
void ScenarioCommands::add(const std::string& verb, ScenarioCommand command) { all()[verb] = std::move(command); }
// Null means the verb is unknown. Later additions do not move a map's entries, so a returned
// pointer stays valid while other verbs are added.
const ScenarioCommand* ScenarioCommands::find(const std::string& verb) {
    auto it = all().find(verb);
    return it == all().end() ? nullptr : &it->second;
}

namespace {
std::map<std::string, ScenarioQuery>& extraQueries() {
    static std::map<std::string, ScenarioQuery> m;
    return m;
}
}  // namespace
// A query added under a built-in name such as scene is stored but not reached, because query and
// queryArity test the built-in names first.
void ScenarioQueries::add(const std::string& name, ScenarioQuery query) { extraQueries()[name] = std::move(query); }
const ScenarioQuery* ScenarioQueries::find(const std::string& name) {
    auto it = extraQueries().find(name);
    return it == extraQueries().end() ? nullptr : &it->second;
}

// Quotes group words and may hold an empty one; outside quotes a backslash is an ordinary
// character. A # starts a comment only where a word would begin: echo a#b gives the words echo and
// a#b, while echo a #b gives echo and a. On an unclosed quote the result is empty and error is
// set, so callers must look at error to tell it from a blank line.
std::vector<std::string> ScenarioRunner::tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') { closed = true; break; }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    // Only n and t have a special meaning after a backslash; another character
                    // stands for itself, which is how a quote or a backslash gets into a quoted
                    // word.
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) { error = "unclosed quote"; return {}; }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        out.push_back(word);
    }
    return out;
}

// The built-in verbs must be registered before parse looks them up, so constructing a runner is
// enough to make them available.
ScenarioRunner::ScenarioRunner(Engine& engine, float frameTime, float maxSeconds)
    : engine_(engine), frameTime_(frameTime), maxSeconds_(maxSeconds), log_(kLogBound) {
    registerCoreScenarioCommands();
}

// Bad lines are collected rather than stopping at the first, so one pass reports them together.
// The result depends on errors being empty at the end, so the caller must pass in an empty list.
bool ScenarioRunner::parse(const std::string& text, const std::string& label, std::vector<std::string>& errors) {
    lines_.clear();
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        // Scripts saved with Windows line ends leave a carriage return that would otherwise stick
        // to the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ++number;
        start = end + 1;
        std::string err;
        auto words = tokenize(raw, err);
        if (!err.empty()) {
            errors.push_back(label + ":" + std::to_string(number) + ": " + err + ": " + raw);
            continue;
        }
        if (words.empty()) continue;
        const ScenarioCommand* cmd = ScenarioCommands::find(words[0]);
        if (!cmd) {
            errors.push_back(label + ":" + std::to_string(number) + ": unknown command \"" + words[0] + "\": " + raw);
            continue;
        }
        if (cmd->check) {
            // The run functions index into words without testing the size, so a command's check
            // has to reject each word count that its run cannot handle.
            std::string problem = cmd->check(words);
            if (!problem.empty()) {
                errors.push_back(label + ":" + std::to_string(number) + ": " + problem + " (usage: " + cmd->usage + "): " + raw);
                continue;
            }
        }
        lines_.push_back({number, raw, std::move(words)});
        if (end == text.size()) break;
    }
    return errors.empty();
}

int ScenarioRunner::run() {
    for (const ScriptLine& line : lines_) {
        // current_ points into lines_, so parse, which clears that list, must not be called while
        // a script is running.
        current_ = &line;
        // Not tested for null, since parse keeps only lines whose verb was found.
        const ScenarioCommand* cmd = ScenarioCommands::find(line.words[0]);
        // A line acts between frames; what it destroys or loads takes effect
        // once the line is done, as it would at the end of a frame.
        try {
            engine_.deferringEndOfFrame([&] { cmd->run(*this, line.words); });
        } catch (const std::exception& e) {
            // A line that throws did not do what it says: the run fails.
            Engine::reportFault(nullptr, "scenario line", e);
            fail("the line threw an exception", "the line done", e.what());
        }
        // The failure is tested first, so a line that both fails and runs out of time gives 1, not
        // 3.
        if (failed_) return 1;
        if (timedOut_) return 3;
    }
    return 0;
}

void ScenarioRunner::advanceFrames(long long frames) {
    for (long long i = 0; i < frames && !stopped(); ++i) {
        // A limit of 0 or less means no limit. The clock is read before each frame and nowhere
        // else, so lines that advance no frames are not stopped by it, and unscaled time keeps the
        // limit working while the game is paused by its time scale.
        if (maxSeconds_ > 0 && engine_.time().unscaledTime >= maxSeconds_) {
            std::printf("time limit of %g s reached at line %d\n", maxSeconds_, current_ ? current_->number : 0);
            timedOut_ = true;
            return;
        }
        // Hooks run in the order of their keys, before the frame that should see their effect. A
        // hook must not clear its own key, as erasing the entry being visited would break this
        // loop.
        for (auto& [k, fn] : beforeFrame_) fn();
        if (frameDriver_) frameDriver_(frameTime_);
        else engine_.frame(frameTime_);
    }
}

void ScenarioRunner::advanceSeconds(double seconds) {
    // Rounded to the nearest frame, because the division is rarely exact: 0.5 s at a frame time of
    // 0.02 s gives 25 frames, and 0.009 s gives 0.45, so none. The time scale plays no part in the
    // count.
    advanceFrames(static_cast<long long>(std::llround(seconds / frameTime_)));
}

void ScenarioRunner::fail(const std::string& what, const std::string& expected, const std::string& actual) {
    failed_ = true;
    std::printf("FAILED line %d: %s\n  %s\n  expected: %s\n  actual:   %s\n", current_ ? current_->number : 0,
                current_ ? current_->text.c_str() : "", what.c_str(), expected.c_str(), actual.c_str());
    std::fflush(stdout);
}

void ScenarioRunner::info(const std::string& text) { Debug::Log(text); }

bool ScenarioRunner::screenshot(const std::string& file) {
    if (!screenshotter_) {
        // Counts as success, so the same script passes with and without a window.
        info("screenshot " + file + " skipped: no window (run the script without --headless to take it)");
        return true;
    }
    return screenshotter_(file);
}

// One hook is kept for each key, so setting a key again replaces the earlier hook instead of
// running both.
void ScenarioRunner::setBeforeFrame(const std::string& key, std::function<void()> fn) { beforeFrame_[key] = std::move(fn); }
void ScenarioRunner::clearBeforeFrame(const std::string& key) { beforeFrame_.erase(key); }

template <class T>
static bool readNumber(const std::string& s, T& out) {
    // from_chars stops at the first character it cannot use, so the end pointer must have reached
    // the end of the word: "2.5x" is refused, and so is an empty word. It also reads "inf" and
    // "nan", which isfinite turns away. After a refusal out may already have been written, so use
    // it only on true.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
bool scriptNumber(const std::string& word, double& out) { return readNumber(word, out); }
bool scriptNumber(const std::string& word, float& out) { return readNumber(word, out); }

// ------------------------------------------------------------ built-ins
namespace {

// The counts include the verb itself, so "load SCENE" asks for exactly 2.
std::string argCount(const std::vector<std::string>& w, size_t lo, size_t hi) {
    if (w.size() < lo || w.size() > hi) return "wrong number of words";
    return {};
}

// A minimal reading context for `set`: absolute paths only.
class ScriptReadContext final : public ReadContext {
public:
    explicit ScriptReadContext(Engine& e) : e_(e) {}
    std::string problem;
    void error(const std::string& m) override { problem = m; }
    GameObject* resolveObject(const Json& ref) override {
        // Null gives no object but leaves problem empty, which sets it apart from a path that
        // leads nowhere.
        if (ref.is_null()) return nullptr;
        if (!ref.is_string()) { problem = "expected an object path"; return nullptr; }
        GameObject* g = e_.findByPath(ref.get<std::string>());
        if (!g) problem = "no object " + ref.get<std::string>();
        return g;
    }
    Component* resolveComponent(const Json& ref, const std::function<bool(Component*)>& accepts,
                                const std::string& typeName) override {
        GameObject* g = resolveObject(ref);
        if (!g) return nullptr;
        // The first component that the field accepts is taken, in the object's own order.
        for (auto& c : g->components()) if (accepts(c.get())) return c.get();
        problem = g->path() + " has no " + typeName;
        return nullptr;
    }
    std::shared_ptr<void> loadAsset(const std::string&, const std::string&,
                                    const std::function<std::shared_ptr<void>(const std::string&, std::string&)>&) override {
        problem = "assets cannot be set from a script";
        return nullptr;
    }

private:
    Engine& e_;
};

// Fails the run before returning null, so callers only have to return. component and fieldText
// below follow the same rule.
GameObject* object(ScenarioRunner& r, const std::string& path) {
    GameObject* g = r.engine().findByPath(path);
    if (!g) r.fail("no object at this path", path, "nothing");
    return g;
}

Component* component(ScenarioRunner& r, const std::string& path, const std::string& type) {
    GameObject* g = object(r, path);
    if (!g) return nullptr;
    Component* c = g->componentOfType(type);
    if (!c) r.fail("object has no such component", type + " on " + path, "none");
    return c;
}

bool fieldText(ScenarioRunner& r, const std::string& path, const std::string& type, const std::string& field,
               std::string& out) {
    Component* c = component(r, path, type);
    if (!c) return false;
    const FieldInfo* f = c->type().field(field);
    if (!f) {
        r.fail("component has no such field", type + "." + field, "none");
        return false;
    }
    out = f->text(*c);
    return true;
}

// Makes a value readable on one line of a message: quotes around it show an empty text or stray
// spaces. Backslashes are not doubled, so the result is meant for reading, not for parsing back.
std::string escaped(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '\n') o += "\\n";
        else if (c == '"') o += "\\\"";
        else o += c;
    }
    return o + "\"";
}

// `expect noerrors`: no error-level line (a fault, a MissingReference, a
// refused load) since the script began. Levels are read from the capture,
// not from the text, which carries no level mark.
void expectNoErrors(ScenarioRunner& r) {
    // Counted as they are written, so none is missed however long the run
    // (the capture keeps only the recent lines in order).
    const int errors = r.log().errorCount();
    if (errors == 0) return;
    std::string shown = escaped(r.log().firstError());
    // Three errors are shown as 3: "first text" and 2 more.
    if (errors > 1) shown += " and " + std::to_string(errors - 1) + " more";
    r.fail("error lines were logged", "none", std::to_string(errors) + ": " + shown);
}

// The numbers of a value's text: "2.5", "(1, 2, 3)", "RGBA(1, 0, 0, 1)" or
// "1 2 3". False when there are none or anything else is in the way.
bool numbersIn(const std::string& text, std::vector<double>& out) {
    out.clear();
    std::string t = text;
    if (t.rfind("RGBA", 0) == 0) t.erase(0, 4);
    std::string word;
    // Ends the current number at a separator or at the end of the text. An empty word is fine,
    // since ", " puts two separators side by side: "(1, 2, 3)" gives 1, 2 and 3, while "2.5 km"
    // stops at km and returns false.
    auto flush = [&] {
        if (word.empty()) return true;
        double v;
        if (!scriptNumber(word, v)) return false;
        out.push_back(v);
        word.clear();
        return true;
    };
    for (char c : t) {
        if (c == ' ' || c == ',' || c == '(' || c == ')') {
            if (!flush()) return false;
        } else {
            word += c;
        }
    }
    return flush() && !out.empty();
}

// The value a `print` or `expect` query reads; false when the run failed.
bool query(ScenarioRunner& r, const std::vector<std::string>& w, size_t at, std::string& out) {
    const std::string& what = w[at];
    if (what == "active") {
        GameObject* g = r.engine().findByPath(w[at + 1]);
        // A missing object reads as false here and in exists, so a script can expect an object to
        // be gone. The text, slider and field queries fail the run instead.
        out = g && g->activeInHierarchy() ? "true" : "false";
        return true;
    }
    if (what == "exists") {
        out = r.engine().findByPath(w[at + 1]) ? "true" : "false";
        return true;
    }
    if (what == "text") return fieldText(r, w[at + 1], "Text", "text", out);
    if (what == "slider") return fieldText(r, w[at + 1], "Slider", "value", out);
    if (what == "field") return fieldText(r, w[at + 1], w[at + 2], w[at + 3], out);
    if (what == "scene") { out = r.engine().scene().name; return true; }
    if (what == "timescale") { out = toText(r.engine().time().timeScale); return true; }
    if (what == "saved") {
        const std::string& kind = w[at + 1];
        const std::string& key = w[at + 2];
        // An absent key is a value of its own, so `expect saved int coins missing` passes when
        // nothing was stored.
        if (!PlayerPrefs::HasKey(key)) { out = "missing"; return true; }
        out = kind == "int" ? std::to_string(PlayerPrefs::GetInt(key)) : PlayerPrefs::GetString(key);
        return true;
    }
    if (const ScenarioQuery* q = ScenarioQueries::find(what)) {
        // Passes on only the query's own words. For `expect NAME A B VALUE` with arity 2 and at 1,
        // the range runs from index 2 up to but not including 4, so A and B are taken and VALUE is
        // left for expect.
        return q->read(r, std::vector<std::string>(w.begin() + long(at) + 1, w.begin() + long(at + 1 + q->arity)), out);
    }
    r.fail("unknown query", "active|exists|text|slider|field|scene|timescale|saved", what);
    return false;
}

// Words a query takes after its name.
size_t queryArity(const std::string& what) {
    if (what == "active" || what == "exists" || what == "text" || what == "slider") return 1;
    if (what == "field") return 3;
    if (what == "saved") return 2;
    if (what == "scene" || what == "timescale") return 0;
    if (const ScenarioQuery* q = ScenarioQueries::find(what)) return q->arity;
    return 99;
}

// trailing is the number of words after the query: 0 for print, 1 for expect, 2 for near. For
// `expect near field /A Slider value 0.5 0.1` that is 2 + 1 + 3 + 2 = 8 words, the exact length of
// the line.
std::string checkQuery(const std::vector<std::string>& w, size_t at, size_t trailing) {
    if (w.size() <= at) return "missing query";
    size_t n = queryArity(w[at]);
    if (n == 99) return "unknown query \"" + w[at] + "\"";
    if (w[at] == "saved" && w.size() > at + 1 && w[at + 1] != "int" && w[at + 1] != "string")
        return "saved takes int or string";
    if (w.size() != at + 1 + n + trailing) return "wrong number of words";
    return {};
}

}  // namespace

void registerCoreScenarioCommands() {
    // Without this flag each new runner would put the built-in verbs back over any that were
    // replaced since.
    static bool done = false;
    if (done) return;
    done = true;

    ScenarioCommands::add("load", {"load SCENE",
        [](auto& w) { return argCount(w, 2, 2); },
        [](ScenarioRunner& r, auto& w) {
            if (!SceneManager::LoadScene(w[1])) r.fail("scene load refused", w[1], "error (see log)");
        }});

    ScenarioCommands::add("wait", {"wait SECONDS | wait N frames",
        [](auto& w) -> std::string {
            if (w.size() < 2 || w.size() > 3) return "wrong number of words";
            std::string n = w[1];
            // The s is dropped only when no unit word follows, so "2s" means 2 seconds and "30s
            // frames" is refused. A lone "s" becomes empty and is refused as well.
            if (w.size() == 2 && !n.empty() && n.back() == 's') n.pop_back();
            double v;
            if (!scriptNumber(n, v) || v < 0) return "not a number of seconds or frames";
            if (w.size() == 3 && w[2] != "frames" && w[2] != "frame") return "the unit is frames";
            return {};
        },
        [](ScenarioRunner& r, auto& w) {
            std::string n = w[1];
            if (w.size() == 2 && n.back() == 's') n.pop_back();
            double v = 0;
            scriptNumber(n, v);
            // The fraction is cut off, so "2.9 frames" runs 2, whereas the seconds form rounds.
            if (w.size() == 3) r.advanceFrames(static_cast<long long>(v));
            else r.advanceSeconds(v);
        }});

    ScenarioCommands::add("timescale", {"timescale X",
        [](auto& w) { double v; return w.size() == 2 && scriptNumber(w[1], v) && v >= 0 ? "" : "needs a number of at least 0"; },
        [](ScenarioRunner&, auto& w) { double v = 0; scriptNumber(w[1], v); Time::setTimeScale(static_cast<float>(v)); }});

    ScenarioCommands::add("press", {"press PATH",
        [](auto& w) { return argCount(w, 2, 2); },
        [](ScenarioRunner& r, auto& w) {
            std::string error;
            // Logged before the press, so that this line comes ahead of whatever the button's
            // handlers log.
            r.info("press " + w[1]);
            if (!UIAutomation::pressButton(r.engine(), w[1], error)) r.fail("the button cannot be pressed", w[1], error);
        }});

    ScenarioCommands::add("call", {"call PATH COMPONENT METHOD [ARG]",
        [](auto& w) { return argCount(w, 4, 5); },
        [](ScenarioRunner& r, auto& w) {
            Component* c = component(r, w[1], w[2]);
            if (!c) return;
            const MethodInfo* m = c->type().method(w[3]);
            if (!m) { r.fail("no such method", w[2] + "." + w[3], "none"); return; }
            MethodArg arg;
            if (w.size() == 5) {
                double v = 0;
                // The argument's type is known only once the component is found, so the check
                // before the run can only count words. An Int cuts off the fraction, 2.9 becoming
                // 2, a Bool is true only for the exact word true, and a signature not listed here
                // leaves arg at its default.
                switch (m->signature) {
                    case MethodSignature::Int: scriptNumber(w[4], v); arg = static_cast<int>(v); break;
                    case MethodSignature::Float: scriptNumber(w[4], v); arg = static_cast<float>(v); break;
                    case MethodSignature::Bool: arg = w[4] == "true"; break;
                    case MethodSignature::String: arg = w[4]; break;
                    default: break;
                }
            }
            Engine::guarded(c, m->name.c_str(), [&] { m->call(*c, arg); });
        }});

    ScenarioCommands::add("set", {"set PATH COMPONENT FIELD JSON",
        [](auto& w) { return argCount(w, 5, 5); },
        [](ScenarioRunner& r, auto& w) {
            Component* c = component(r, w[1], w[2]);
            if (!c) return;
            const FieldInfo* f = c->type().field(w[3]);
            if (!f) { r.fail("no such field", w[2] + "." + w[3], "none"); return; }
            // With the last argument false, bad JSON gives a discarded value instead of an
            // exception. So 5 is a number, true a boolean, and hello or the path /Key becomes a
            // string. To pass 5 as a string, the script word must itself hold JSON quotes, written
            // "\"5\"".
            Json value = Json::parse(w[4], nullptr, false);
            if (value.is_discarded()) value = w[4];  // a bare word is a string
            ScriptReadContext ctx(r.engine());
            if (!f->read(*c, value, ctx)) r.fail("value not accepted", w[4], ctx.problem);
        }});

    for (const char* verb : {"activate", "deactivate"}) {
        // Captured by value below, because the stored command outlives this loop.
        const bool on = std::string(verb) == "activate";
        ScenarioCommands::add(verb, {std::string(verb) + " PATH",
            [](auto& w) { return argCount(w, 2, 2); },
            [on](ScenarioRunner& r, auto& w) { if (GameObject* g = object(r, w[1])) g->SetActive(on); }});
    }

    ScenarioCommands::add("screenshot", {"screenshot FILE",
        [](auto& w) { return argCount(w, 2, 2); },
        [](ScenarioRunner& r, auto& w) {
            if (!r.screenshot(w[1])) r.fail("screenshot failed", w[1], "see the log");
        }});

    // Takes exactly one word, so a text with spaces has to be quoted.
    ScenarioCommands::add("echo", {"echo TEXT",
        [](auto& w) { return argCount(w, 2, 2); },
        [](ScenarioRunner& r, auto& w) { r.info(w[1]); }});

    ScenarioCommands::add("print", {"print QUERY...",
        [](auto& w) { return checkQuery(w, 1, 0); },
        [](ScenarioRunner& r, auto& w) {
            std::string v;
            if (!query(r, w, 1, v)) return;
            std::string label;
            // Repeats the query's words as the label: `print scene` in a scene named Menu logs
            // scene = "Menu".
            for (size_t i = 1; i < w.size(); ++i) label += (i > 1 ? " " : "") + w[i];
            r.info(label + " = " + escaped(v));
        }});

    ScenarioCommands::add("expect", {"expect QUERY... VALUE | expect log TEXT | expect nolog TEXT | expect noerrors | expect near QUERY... VALUE TOLERANCE",
        [](auto& w) -> std::string {
            // log, nolog, noerrors and near are recognised before any query name, so a query
            // registered under one of them could be printed but not expected.
            if (w.size() >= 2 && (w[1] == "log" || w[1] == "nolog")) return argCount(w, 3, 3);
            if (w.size() >= 2 && w[1] == "noerrors") return argCount(w, 2, 2);
            if (w.size() >= 2 && w[1] == "near") {
                std::string q = checkQuery(w, 2, 2);
                double a, b;
                std::vector<double> want;
                if (q.empty() && (!numbersIn(w[w.size() - 2], want) || !scriptNumber(w.back(), b)))
                    return "value must be a number (or a quoted list of numbers) and tolerance a number";
                (void)a;
                return q;
            }
            return checkQuery(w, 1, 1);
        },
        [](ScenarioRunner& r, auto& w) {
            if (w[1] == "log" || w[1] == "nolog") {
                // The runner's own capture accounts for every line since the
                // run began; should its bound ever drop a text, an absent one
                // cannot be told from a dropped one, and the line fails.
                const bool seen = r.log().contains(w[2]);
                if (!seen && !r.log().complete()) {
                    r.fail("cannot tell: the log capture's bound was reached", escaped(w[2]),
                           std::to_string(r.log().unkeptLines()) + " lines not kept");
                    return;
                }
                // Fails for log with the text absent and for nolog with it present. Both look at
                // the whole run so far, not just at what the previous line caused.
                if (seen != (w[1] == "log")) r.fail(w[1] == "log" ? "no log line contains the text" : "a log line contains the text",
                                                    escaped(w[2]), seen ? "present" : "absent");
                return;
            }
            if (w[1] == "noerrors") {
                expectNoErrors(r);
                return;
            }
            if (w[1] == "near") {
                std::string v;
                if (!query(r, w, 2, v)) return;
                // A number, or a vector or colour compared part by part.
                std::vector<double> want, actual;
                double tol = 0;
                numbersIn(w[w.size() - 2], want);
                scriptNumber(w.back(), tol);
                // The number of parts must match, so a single number cannot be compared with a
                // vector.
                if (!numbersIn(v, actual) || actual.size() != want.size()) {
                    r.fail("value is not comparable", w[w.size() - 2], escaped(v));
                    return;
                }
                for (size_t i = 0; i < want.size(); ++i) {
                    // The tolerance holds for each part on its own, not for the distance: (0.05,
                    // 1, 0) against "0 1 0" passes with 0.1. A difference equal to the tolerance
                    // passes too.
                    if (std::fabs(actual[i] - want[i]) > tol) {
                        r.fail("value out of tolerance", w[w.size() - 2] + " +- " + w.back(), v);
                        return;
                    }
                }
                return;
            }
            std::string v;
            if (!query(r, w, 1, v)) return;
            // Compared character by character, so 0.50 does not match 0.5; near is the form for
            // numbers.
            if (v != w.back()) r.fail("value differs", escaped(w.back()), escaped(v));
        }});
}

}  // namespace platform
