#include "platform/headless/script_parser.h"

#include "platform/ads/ad_types.h"
#include "platform/headless/script_verbs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kerbside {

using namespace script;

namespace {

// Checks the words of one line against its verb and fills `c`.
bool parseCommand(const std::vector<ScriptWord>& w, ScriptCommand& c, std::string& why) {
    const VerbInfo* verb = findVerb(w[0].text);
    if (w[0].quoted || !verb) {
        why = "unknown script line \"" + w[0].text + "\" (see kerbside --help)";
        return false;
    }
    c.verb = verb->verb;
    const std::size_t n = w.size() - 1; // words after the verb
    auto usage = [&] {
        why = std::string("expected: ") + verb->name +
              (*verb->usage ? std::string(" ") + verb->usage : "");
        return false;
    };
    auto arg = [&](std::size_t i) -> const std::string& { return w[i + 1].text; };
    // A whole number, 0 or more, into c.count.
    auto count = [&](std::size_t i, const char* what) {
        if (toInt(arg(i), c.count) && c.count >= 0) return true;
        why = std::string(what) + " must be a whole number, 0 or more";
        return false;
    };

    switch (c.verb) {
    case ScriptVerb::Restart:
        return n == 0 ? true : usage();
    case ScriptVerb::Log:
        if (n == 0) return usage();
        for (std::size_t i = 0; i < n; ++i)
            c.text += (i ? " " : "") + arg(i);
        return true;
    case ScriptVerb::Ads:
        if (n != 1 || !adModeNamed(arg(0))) return usage();
        c.target = arg(0);
        return true;
    case ScriptVerb::Scene:
    case ScriptVerb::Tap:
    case ScriptVerb::ExpectActive:
    case ScriptVerb::ExpectInactive:
    case ScriptVerb::ExpectScene:
        if (n != 1) return usage();
        c.target = arg(0);
        return true;
    case ScriptVerb::TapText:
    case ScriptVerb::ExpectText:
    case ScriptVerb::ExpectNoText:
    case ScriptVerb::ExpectLog:
        if (n != 1) return usage();
        c.text = arg(0);
        return true;
    case ScriptVerb::Frames:
        if (n != 1) return usage();
        return count(0, "the number of frames");
    case ScriptVerb::Seconds:
        if (n != 1) return usage();
        if (!toFloat(arg(0), c.number) || c.number < 0) {
            why = "the number of seconds must be a number, 0 or more";
            return false;
        }
        return true;
    case ScriptVerb::Slider:
        if (n != 2) return usage();
        c.target = arg(0);
        if (!toFloat(arg(1), c.number)) {
            why = "the slider value must be a number";
            return false;
        }
        return true;
    case ScriptVerb::Toggle:
        if (n != 2) return usage();
        c.target = arg(0);
        if (arg(1) == "on" || arg(1) == "true")
            c.count = 1;
        else if (arg(1) == "off" || arg(1) == "false")
            c.count = 0;
        else
            return usage();
        return true;
    case ScriptVerb::Dropdown:
        if (n != 2) return usage();
        c.target = arg(0);
        return count(1, "the dropdown index");
    case ScriptVerb::ExpectCount:
        if (n != 2) return usage();
        c.target = arg(0);
        return count(1, "the count");
    case ScriptVerb::Text:
        if (n != 2) return usage();
        c.target = arg(0);
        c.text = arg(1);
        return true;
    case ScriptVerb::Hold: {
        if (n != 2 || !isDrivingInput(arg(0))) return usage();
        c.name = arg(0);
        float lo = c.name == "steer" ? -1.0f : 0.0f;
        if (!toFloat(arg(1), c.number) || c.number < lo || c.number > 1.0f) {
            why = c.name + " takes a value from " + formatFloat(lo) + " to 1";
            return false;
        }
        return true;
    }
    case ScriptVerb::Release:
        if (n != 1 || (!isDrivingInput(arg(0)) && arg(0) != "all")) return usage();
        c.name = arg(0);
        return true;
    case ScriptVerb::Place:
        if (n != 4 && n != 5) return usage();
        c.target = arg(0);
        for (std::size_t i = 1; i < n; ++i)
            if (!toFloat(arg(i), c.pose[i - 1])) {
                why = "\"" + arg(i) + "\" is not a number";
                return false;
            }
        c.hasYaw = n == 5;
        return true;
    case ScriptVerb::Walk:
        if ((n != 2 && n != 3) || (n == 3 && arg(2) != "run")) return usage();
        for (std::size_t i = 0; i < 2; ++i)
            if (!toFloat(arg(i), c.pose[i]) || c.pose[i] < -1.0f || c.pose[i] > 1.0f) {
                why = "walk takes values from -1 to 1";
                return false;
            }
        c.count = n == 3 ? 1 : 0;
        return true;
    case ScriptVerb::Look:
        if (n != 2) return usage();
        for (std::size_t i = 0; i < 2; ++i)
            if (!toFloat(arg(i), c.pose[i])) {
                why = "\"" + arg(i) + "\" is not a number";
                return false;
            }
        return true;
    case ScriptVerb::Press:
        if (n != 1 || (arg(0) != "enter-exit" && arg(0) != "jump")) return usage();
        c.name = arg(0);
        return true;
    case ScriptVerb::ExpectNear:
        if (n != 5) return usage();
        c.target = arg(0);
        for (std::size_t i = 1; i < 4; ++i)
            if (!toFloat(arg(i), c.pose[i - 1])) {
                why = "\"" + arg(i) + "\" is not a number";
                return false;
            }
        if (!toFloat(arg(4), c.number) || c.number < 0.0f) {
            why = "the distance takes a number of metres, 0 or more";
            return false;
        }
        return true;
    case ScriptVerb::Fuel:
        if (n != 1 && n != 2) return usage();
        if (!toFloat(arg(0), c.number) || c.number < 0) {
            why = "the tank content must be a number, 0 or more";
            return false;
        }
        c.hasCapacity = n == 2;
        if (c.hasCapacity && (!toFloat(arg(1), c.capacity) || c.capacity <= 0)) {
            why = "the tank capacity must be a number above 0";
            return false;
        }
        if (c.hasCapacity && c.number > c.capacity) {
            why = "the tank content is more than its capacity";
            return false;
        }
        return true;
    case ScriptVerb::ExpectPose: {
        if (n != 3) return usage();
        const std::string& what = arg(1);
        if (what != "x" && what != "y" && what != "z" && what != "yaw" && what != "pitch")
            return usage();
        c.target = arg(0);
        c.name = what;
        if (!toFloat(arg(2), c.number)) {
            why = quote(arg(2)) + " is not a number";
            return false;
        }
        return true;
    }
    case ScriptVerb::Axis:
        if (n != 2 || arg(0).empty()) return usage();
        c.name = arg(0);
        if (!toFloat(arg(1), c.number)) {
            why = quote(arg(1)) + " is not a number";
            return false;
        }
        return true;
    case ScriptVerb::Key:
        if (n != 2 || arg(0).empty() || (arg(1) != "down" && arg(1) != "up" && arg(1) != "tap"))
            return usage();
        c.name = arg(0);
        c.text = arg(1);
        return true;
    case ScriptVerb::Mouse:
    case ScriptVerb::Touch: {
        // mouse BUTTON down|up X Y, mouse move X Y, touch INDEX down|move|up X Y
        std::size_t at = 2;
        if (c.verb == ScriptVerb::Mouse && n == 3 && arg(0) == "move") {
            c.target = "move";
            c.text = "move";
            at = 1;
        } else if (n != 4) {
            return usage();
        } else if (c.verb == ScriptVerb::Mouse) {
            if (arg(0) != "left" && arg(0) != "right" && arg(0) != "middle") return usage();
            if (arg(1) != "down" && arg(1) != "up") return usage();
            c.target = arg(0);
            c.text = arg(1);
        } else {
            if (!toInt(arg(0), c.count) || c.count < 0 || c.count > 9) {
                why = "the touch index must be a whole number from 0 to 9";
                return false;
            }
            if (arg(1) != "down" && arg(1) != "move" && arg(1) != "up") return usage();
            c.text = arg(1);
        }
        for (std::size_t i = 0; i < 2; ++i)
            if (!toFloat(arg(at + i), c.pose[i])) {
                why = quote(arg(at + i)) + " is not a number";
                return false;
            }
        return true;
    }
    case ScriptVerb::Call:
        if (n < 2) return usage();
        c.target = arg(0);
        c.name = arg(1);
        if (c.name.find('.') == std::string::npos || c.name.front() == '.' || c.name.back() == '.')
            return usage();
        for (std::size_t i = 2; i < n; ++i)
            c.args.push_back(arg(i));
        c.hasText = n >= 3;
        if (c.hasText) c.text = arg(2);
        return true;
    case ScriptVerb::Set:
    case ScriptVerb::Expect:
        if (n != 3) return usage();
        if (arg(0) == "int")
            c.kind = StoreKind::Int;
        else if (arg(0) == "float")
            c.kind = StoreKind::Float;
        else if (arg(0) == "string")
            c.kind = StoreKind::String;
        else
            return usage();
        c.name = arg(1);
        c.text = arg(2);
        if (c.name.empty()) {
            why = "the store key is empty";
            return false;
        }
        if (c.kind == StoreKind::Int && !toInt(c.text, c.count)) {
            why = quote(c.text) + " is not a 32-bit whole number";
            return false;
        }
        if (c.kind == StoreKind::Float && !toFloat(c.text, c.number)) {
            why = quote(c.text) + " is not a number";
            return false;
        }
        return true;
    }
    return usage();
}

} // namespace

bool splitScriptWords(std::string_view line, std::vector<ScriptWord>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (i < line.size()) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        ScriptWord word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash in a quoted text";
                        return false;
                    }
                    ch = line[i++];
                }
                word.text += ch;
            }
            if (!closed) {
                error = "the quoted text is not closed";
                return false;
            }
            if (i < line.size() && !space(line[i])) {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !space(line[i]))
                word.text += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

bool parseScript(const std::string& file, std::string_view source, Script& out,
                 std::string& error) {
    out = Script{};
    out.file = file;
    int number = 0;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string text(line);
        std::vector<ScriptWord> words;
        std::string why;
        if (!splitScriptWords(line, words, why)) {
            error = lineError(file, number, text, why);
            return false;
        }
        if (words.empty() || (!words[0].quoted && words[0].text.front() == '#')) continue;
        ScriptCommand c;
        c.line = number;
        c.source = text;
        if (!parseCommand(words, c, why)) {
            error = lineError(file, number, text, why);
            return false;
        }
        out.commands.push_back(std::move(c));
        if (end == source.size()) break;
    }
    return true;
}

bool loadScript(const std::filesystem::path& file, Script& out, std::string& error,
                bool* notAScript) {
    auto refuse = [&](const std::string& why) {
        error = file.string() + ": " + why;
        if (notAScript) *notAScript = true;
        return false;
    };
    if (notAScript) *notAScript = false;
    // Non-blocking, so a named pipe with no writer cannot hang the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = file.string() + ": cannot read the script (" + std::strerror(errno) + ")";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0) return refuse("cannot read the script");
    if (S_ISDIR(info.st_mode)) return refuse("is a folder, not a script file");
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file (a device or a pipe?)");
    if (info.st_size > static_cast<off_t>(kScriptSizeLimit))
        return refuse("is " + std::to_string(info.st_size) + " bytes, over the " +
                      std::to_string(kScriptSizeLimit / (1024 * 1024)) + " MB a script may hold");
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = file.string() + ": cannot read the script (" + std::strerror(errno) + ")";
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > kScriptSizeLimit)
            return refuse("grew past the " + std::to_string(kScriptSizeLimit / (1024 * 1024)) +
                          " MB a script may hold");
    }
    return parseScript(file.string(), text, out, error);
}

} // namespace kerbside
