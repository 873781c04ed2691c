/*
 * Turns the command line into an Options value, works out where the save file lies and holds the
 * help text. parseOptions walks the arguments once, left to right, and three small lambdas take a
 * required value, refuse a value or take an optional file. They share the loop's index, so a value
 * taken from the next argument is not read again as an option. The first bad argument ends the
 * walk with false and a sentence in `error`. Rules between options are checked after the loop, so
 * the order they were typed in does not matter.
 */
#include "app/options.h"

#include "platform/data/parse_number.h"
#include "platform/headless/script_parser.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kerbside {

namespace {

bool parseInt(const std::string& s, int& out) {
    return parseNumber(s, out);
}

bool parseDouble(const std::string& s, double& out) {
    return parseNumber(s, out);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test must come first: sizes are unsigned, so for "png" against ".png" 3 - 4 would
    // wrap to a huge position and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Splits at the first x of either case: "1280x720" gives 1280 and 720. `out` is written only on
// success, so a refused text leaves the caller's size as it was.
bool parseDisplaySize(const std::string& text, DisplaySize& out) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    constexpr int kLargest = 16384; // beyond any display made
    if (w < 1 || h < 1 || w > kLargest || h > kLargest) return false;
    out = {w, h};
    return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Starts from the defaults, so nothing the caller had in `out` survives. After a failure it
    // holds what was read before the bad argument. When an option with a value is repeated, the
    // last one wins: "--frames 5 --frames 9" leaves 9.
    out = Options{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names with two dashes are split, and at the first equals sign: "--data-dir=a=b"
        // gives the name "--data-dir" and the value "a=b". The value is copied out before the name
        // is cut, since both come from the same string.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // The value of an option that needs one: "--opt=V" or the next argument.
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like: in "--scene --headless" the
                // scene is named "--headless". Moving the index on keeps the loop from reading it
                // as an option.
                v = args[++i];
            } else {
                error = name + " needs a value";
                return false;
            }
            // Catches both "--scene=" and a quoted empty argument. An empty string in Options
            // therefore keeps its meaning of not given, which the start code relies on to choose
            // its defaults.
            if (v.empty()) {
                error = name + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&] {
            // "--headless=1" is refused rather than read as plain "--headless".
            if (!inlineValue) return true;
            error = name + " takes no value";
            return false;
        };
        // A dump takes an optional file: "--dump-x=FILE", or a next argument that is not an
        // option ("-" means standard output).
        auto dump = [&](DumpTarget& target) {
            // Set before any file is looked for, since the dump is wanted even without one. In
            // "--dump-ui --frames 3" the next argument starts with a dash, so it is left for the
            // loop; in "--dump-ui ui.json" it is consumed. A lone "-" also starts with a dash and
            // so has its own test.
            target.wanted = true;
            std::string file;
            if (inlineValue)
                file = *inlineValue;
            else if (i + 1 < args.size() && (args[i + 1] == "-" || args[i + 1].rfind("-", 0) != 0))
                file = args[++i];
            // "-" is not stored as a name, so it reads the same as giving no file.
            if (file != "-") target.file = file;
        };

        std::string v;
        if (name == "--headless") {
            if (!flag()) return false;
            out.headless = true;
        } else if (name == "--help" || name == "-h") {
            if (!flag()) return false;
            out.help = true;
        } else if (name == "--version") {
            if (!flag()) return false;
            out.version = true;
        } else if (name == "--list-components") {
            if (!flag()) return false;
            out.listComponents = true;
        } else if (name == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (name == "--frames") {
            if (!value(v)) return false;
            int n = 0;
            // 0 is a real request: the optional then holds 0, and a headless run plays no extra
            // frames instead of falling back to its single default frame.
            if (!parseInt(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more (got \"" + v + "\")";
                return false;
            }
            out.frames = n;
        } else if (name == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (!parseDouble(v, s) || s < 0) {
                error = "--seconds needs a number of seconds, 0 or more (got \"" + v + "\")";
                return false;
            }
            out.seconds = s;
        } else if (name == "--step") {
            if (!value(v)) return false;
            double s = 0;
            // Checked as a double, before the narrowing to float: 1 is accepted and 0 is not.
            if (!parseDouble(v, s) || s <= 0 || s > 1) {
                error = "--step needs a frame length in seconds, above 0 and at most 1 (got \"" +
                        v + "\")";
                return false;
            }
            out.step = static_cast<float>(s);
        } else if (name == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (name == "--assets") {
            if (!value(v)) return false;
            out.assetsDir = v;
        } else if (name == "--script") {
            if (!value(v)) return false;
            out.script = v;
        } else if (name == "--screenshot") {
            if (!value(v)) return false;
            // The case counts, so "shot.PNG" is refused.
            if (!endsWith(v, ".png")) {
                error = "--screenshot needs a file name ending in .png (got \"" + v + "\")";
                return false;
            }
            out.screenshot = v;
        } else if (name == "--ads") {
            if (!value(v)) return false;
            auto mode = adModeNamed(v);
            if (!mode) {
                error = "--ads needs fill, no-fill or fail-show (got \"" + v + "\")";
                return false;
            }
            out.ads = *mode;
        } else if (name == "--display") {
            if (!value(v)) return false;
            // Read into a local first, so `out.display` stays unset unless the whole size is good.
            DisplaySize size;
            if (!parseDisplaySize(v, size)) {
                error = "--display needs a size in pixels like 1280x720, each side 1 to 16384 "
                        "(got \"" +
                        v + "\")";
                return false;
            }
            out.display = size;
        } else if (name == "--system-language") {
            if (!value(v)) return false;
            out.systemLanguage = v;
        } else if (name == "--dump-store") {
            dump(out.dumpStore);
        } else if (name == "--dump-ui") {
            dump(out.dumpUi);
        } else if (name == "--dump-scene") {
            dump(out.dumpScene);
        } else if (name.rfind("-", 0) == 0) {
            // Reached once no known name has matched, so a leading dash means an option that does
            // not exist. A stray word, such as the 5 in "--headless 5", goes to the branch below.
            error = "unknown option \"" + name + "\" (see --help)";
            return false;
        } else {
            error = "unexpected argument \"" + name + "\" (see --help)";
            return false;
        }
    }
    // This tests whether each was given, not its value, so "--frames 0 --seconds 2" is refused
    // too.
    if (out.frames && out.seconds) {
        error = "use --frames or --seconds, not both";
        return false;
    }
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return false;
    }
    return true;
}

// Tries XDG_DATA_HOME, then HOME, and treats a variable set to nothing like one not set. With
// neither, the folder is relative and so depends on where the game was started.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kerbside";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kerbside";
    return std::filesystem::path("kerbside-data");
}

std::filesystem::path storeFile(const Options& options) {
    // The environment is consulted only when no data folder was named. The result is just a path;
    // nothing is created here.
    return (options.dataDir.empty() ? defaultDataDir() : options.dataDir) / "save.db";
}

std::string helpText() {
    // A raw string, printed with the line breaks and spaces it has here. The defaults, limits and
    // exit codes in it are typed by hand, so a change to an option above must be made here as
    // well.
    std::string text = R"(Usage: kerbside [OPTIONS]

Starts the game in a window, or with --headless runs it without one (tests, scenario
scripts, automation).

Options:
  --headless            run without a window, at a fixed step
  --scene NAME|INDEX    the scene to start in (default: build index 0)
  --frames N            run N frames, then exit (after the script, if any)
  --seconds S           run S seconds of frames, then exit (after the script, if any)
  --step S              the fixed frame length in seconds (default 0.0166667, 1/60)
  --data-dir DIR        keep the save store in DIR/save.db
                        (default $XDG_DATA_HOME/kerbside, else ~/.local/share/kerbside)
  --assets DIR          read the game's data (scenes, prefabs, textures) from DIR
                        (default $KERBSIDE_ASSETS, else ../share/kerbside/assets beside
                        the program; run from its build folder, the source tree's assets/)
  --script FILE         run a scenario script (see below); in the window its lines
                        run between frames
  --dump-store [FILE]   at exit, write the store as JSON to FILE (or standard output)
  --dump-ui [FILE]      at exit, write the visible interface as JSON
  --dump-scene [FILE]   at exit, write the object tree as JSON (fields and materials too)
  --screenshot FILE.png
                        (window mode) save a screenshot after the last frame
  --ads fill|no-fill|fail-show
                        how the offline ad SDK answers: ads load and show (default),
                        no ad ever loads, or ads load but fail when shown
  --display WxH         the display size of a headless run (default 1280x720);
                        the window uses the desktop's
  --system-language NAME
                        the device language the game sees, as an English name
                        ("Turkish", "German"); default: the desktop's (LANGUAGE,
                        LC_ALL, LC_MESSAGES, LANG)
  --list-components     print every component a scene file may name: its folder, its
                        fields with their types and its operations
  --help                show this text
  --version             print the version

A headless run without --frames, --seconds or --script runs one frame.
The game quitting ends any run.

Exit status:
  0                     done
  1                     a script line failed
  2                     bad options
  3                     the save store could not be opened or is in use by another copy
  4                     the game could not start
  5                     the game ended with changes it could not save

Environment:
  KERBSIDE_ASSETS       the game's data folder, when --assets is not given
  XDG_DATA_HOME         the save store is $XDG_DATA_HOME/kerbside/save.db
                        (else ~/.local/share/kerbside/save.db)
  XDG_STATE_HOME        the log is $XDG_STATE_HOME/kerbside/kerbside.log, kept to about
                        1 MB (else ~/.local/state/kerbside/kerbside.log)
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                        the desktop's language, the game's first choice

)";
    // Supplies the part that "see below" under --script points to.
    text += scriptHelpText();
    return text;
}

} // namespace kerbside
