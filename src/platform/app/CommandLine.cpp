/*
 * Turns the program's argument list into an Options value, or into a one-line message saying why
 * it can't. parseCommandLine walks the arguments once from left to right; flags that take a value
 * pull in the next argument, and numbers go through strict parsers that refuse trailing text. The
 * first fault ends the walk with an empty optional and the caller's error string filled in; on
 * success that string is left untouched. Rules that involve two options are checked after the
 * walk, so options may come in any order.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/time/Time.h"

namespace platform {

const char* usageText() {
    // The defaults and ranges here are typed by hand, while the --frame-time error below prints
    // the real limits. Change an option, a default or a limit and this text must be changed with
    // it.
    return "usage: truckgame [options]\n"
           "  --headless               run without a window (needs --script)\n"
           "  --script FILE            run a scenario script (see docs/scenarios.md); in a window too\n"
           "  --seed N                 seed of the random generator (default 1)\n"
           "  --frame-time S           fixed frame time of a script run, 0.001 to 0.1 seconds\n"
           "                           (default 1/60)\n"
           "  --data-dir DIR           folder of the saved progress\n"
           "  --fresh-data             start from an empty saved progress\n"
           "  --max-seconds S          stop a headless run after S seconds of game time\n"
           "  --scene NAME             open this scene first\n"
           "  --set NAME=VALUE         set a start-up value (level, truck)\n"
           "  --windowed WxH           window size (default 1280x720)\n"
           "  --fullscreen             start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --screenshot FILE        write a PNG of the window and exit\n"
           "  --screenshot-at SECONDS  when to take it (default 0)\n"
           "  --log-file FILE          also write the debug log to FILE (playing in a window:\n"
           "                           instead of DATA-DIR/truckgame.log)\n"
           "  --verbose                playing in a window, print every debug line here too\n"
           "                           (else only warnings and errors)\n";
}

// The longest frame the engine runs is TimeState::maximumDeltaTime (longer
// ones are clamped, so a script's waits would end early); below a
// millisecond a run of a few game minutes takes hundreds of thousands of
// frames and, towards zero, never ends.
float maxFrameTime() { return TimeState{}.maximumDeltaTime; }

static bool toFloat(const std::string& s, float& out) {
    // from_chars ignores the locale and skips no leading spaces. It stops at the first character
    // it can't use, so "0.5s" parses as 0.5 with the pointer left on the s, and the end check
    // refuses it. It also reads "inf" and "nan", which isfinite keeps out; a NaN would slip past
    // the caller's f < 0 test.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// "1280x720" exactly: digits, an x, digits, nothing after.
static bool parseSize(const std::string& s, int& w, int& h) {
    const char* end = s.data() + s.size();
    auto rw = std::from_chars(s.data(), end, w);
    // The end test must come before the dereference: for "1280" the pointer is already at the end
    // and there is no x to read.
    if (rw.ec != std::errc() || rw.ptr == end || *rw.ptr != 'x') return false;
    auto rh = std::from_chars(rw.ptr + 1, end, h);
    // "1280x" fails here because an empty range is an invalid number, and "1280x720p" because the
    // p is left over. A minus sign does parse, so the caller's range check is what refuses
    // negative sizes.
    return rh.ec == std::errc() && rh.ptr == end;
}

std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    // Takes i by reference and moves it onto the value, so the loop's own ++i then steps past it.
    // The value is not inspected: in "--script --headless" the script is named "--headless".
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--headless") o.headless = true;
        else if (a == "--fresh-data") o.freshData = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!(v = need(i, "--script"))) return {}; o.script = v; }
        else if (a == "--data-dir") { if (!(v = need(i, "--data-dir"))) return {}; o.dataDir = v; }
        else if (a == "--scene") { if (!(v = need(i, "--scene"))) return {}; o.scene = v; }
        else if (a == "--screenshot") { if (!(v = need(i, "--screenshot"))) return {}; o.screenshot = v; }
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--log-file") { if (!(v = need(i, "--log-file"))) return {}; o.logFile = v; }
        else if (a == "--seed") {
            if (!(v = need(i, "--seed"))) return {};
            const std::string s = v;
            auto r = std::from_chars(s.data(), s.data() + s.size(), o.seed);
            // An overflowing number is refused through r.ec, a partly numeric one such as "12x"
            // through r.ptr.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) { error = "--seed takes a whole number"; return {}; }
        } else if (a == "--frame-time" || a == "--max-seconds" || a == "--screenshot-at") {
            if (!(v = need(i, a.c_str()))) return {};
            float f;
            if (!toFloat(v, f) || f < 0) { error = a + " takes a number of seconds"; return {}; }
            if (a == "--frame-time") {
                // Zero passes the shared check above, which suits the other two options, but as a
                // frame time it is stopped here.
                if (f < kMinFrameTime || f > maxFrameTime()) {
                    char buf[128];
                    std::snprintf(buf, sizeof buf, "--frame-time must be from %g to %g seconds (the engine's longest frame)",
                                  double(kMinFrameTime), double(maxFrameTime()));
                    error = buf;
                    return {};
                }
                o.frameTime = f;
            } else if (a == "--max-seconds") o.maxSeconds = f;
            else o.screenshotAt = f;
        } else if (a == "--windowed") {
            if (!(v = need(i, "--windowed"))) return {};
            int w = 0, h = 0;
            if (!parseSize(v, w, h) || w < 160 || h < 120 || w > 16384 || h > 16384) {
                error = "--windowed takes WIDTHxHEIGHT, e.g. 1280x720";
                return {};
            }
            o.width = w;
            o.height = h;
        } else if (a == "--set") {
            if (!(v = need(i, "--set"))) return {};
            const std::string s = v;
            const size_t eq = s.find('=');
            // Splits at the first equals sign: "level=a=b" gives the name "level" and the value
            // "a=b". "level=" is accepted with an empty value, "=3" is refused for want of a name.
            // Repeated names are all kept, in the order given.
            if (eq == std::string::npos || eq == 0) { error = "--set takes NAME=VALUE"; return {}; }
            o.settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else {
            error = "unknown option " + a;
            return {};
        }
    }
    // Done after the loop because --script may follow --headless. An empty script name counts as
    // none.
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE";
        return {};
    }
    return o;
}

}  // namespace platform
