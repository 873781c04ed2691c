#include "platform/headless/script_runner.h"

#include "platform/data/registry.h"
#include "platform/headless/dumps.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace kerbside {

namespace {

struct VerbInfo {
    ScriptVerb verb;
    const char* usage; // the words after the verb
    const char* help;
};

// The one list of script lines: parsing, messages and --help all read it.
const std::map<std::string, VerbInfo, std::less<>>& verbs() {
    static const std::map<std::string, VerbInfo, std::less<>> table = {
        {"scene", {ScriptVerb::Scene, "NAME|INDEX", "load a scene of the build list now"}},
        {"frames", {ScriptVerb::Frames, "N", "run N frames"}},
        {"seconds", {ScriptVerb::Seconds, "S", "run S seconds of frames"}},
        {"tap", {ScriptVerb::Tap, "PATH", "click the button at PATH"}},
        {"tap-text", {ScriptVerb::TapText, "\"TEXT\"", "click the visible button showing TEXT"}},
        {"slider", {ScriptVerb::Slider, "PATH VALUE", "set a slider (notifies its listeners)"}},
        {"toggle", {ScriptVerb::Toggle, "PATH on|off", "switch a toggle"}},
        {"dropdown", {ScriptVerb::Dropdown, "PATH INDEX", "choose a dropdown option (from 0)"}},
        {"text", {ScriptVerb::Text, "PATH \"TEXT\"", "type TEXT into an input field and finish"}},
        {"hold",
         {ScriptVerb::Hold, "throttle|brake|steer|handbrake VALUE",
          "hold a driving input (steer -1..1, the others 0..1) until released"}},
        {"release",
         {ScriptVerb::Release, "throttle|brake|steer|handbrake|all", "let a driving input go"}},
        {"place",
         {ScriptVerb::Place, "PATH X Y Z [YAW]",
          "move an object (and its physics body) to a world position and heading"}},
        {"call",
         {ScriptVerb::Call, "PATH|* Component.Operation [ARG]",
          "call a registered operation; * = the first active component of that type"}},
        {"set", {ScriptVerb::Set, "int|float|string KEY VALUE", "preset a store key"}},
        {"expect",
         {ScriptVerb::Expect, "int|float|string KEY VALUE", "expect a store key's value"}},
        {"expect-text",
         {ScriptVerb::ExpectText, "\"TEXT\"", "expect a visible text equal to TEXT"}},
        {"expect-no-text",
         {ScriptVerb::ExpectNoText, "\"TEXT\"", "expect no visible text equal to TEXT"}},
        {"expect-active",
         {ScriptVerb::ExpectActive, "PATH", "expect the object to be active in the hierarchy"}},
        {"expect-inactive",
         {ScriptVerb::ExpectInactive, "PATH", "expect the object to exist and be inactive"}},
        {"expect-count",
         {ScriptVerb::ExpectCount, "PATH|tag:TAG N",
          "expect N active objects at PATH (or tagged TAG)"}},
        {"expect-scene", {ScriptVerb::ExpectScene, "NAME", "expect the loaded scene"}},
        {"expect-log",
         {ScriptVerb::ExpectLog, "\"TEXT\"", "expect a log line containing TEXT so far"}},
        {"restart",
         {ScriptVerb::Restart, "",
          "save, end the game and start it again on the same data, at the start scene"}},
        {"log", {ScriptVerb::Log, "\"TEXT\"", "write TEXT to the log"}},
    };
    return table;
}

const char* const drivingInputs[] = {"throttle", "brake", "steer", "handbrake"};

bool isDrivingInput(const std::string& name) {
    return std::find(std::begin(drivingInputs), std::end(drivingInputs), name) !=
           std::end(drivingInputs);
}

float* drivingValue(DrivingInput& d, const std::string& name) {
    if (name == "throttle") return &d.throttle;
    if (name == "brake") return &d.brake;
    if (name == "steer") return &d.steer;
    if (name == "handbrake") return &d.handbrake;
    return nullptr;
}

bool toInt(const std::string& s, int& out) {
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string formatFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

std::string describeValue(const StoreValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + formatFloat(*f);
    return "string " + quote(std::get<std::string>(v));
}

bool floatsMatch(float got, float want) {
    return std::abs(got - want) <= 1e-4f * std::max(1.0f, std::abs(want));
}

// Checks the words of one line against its verb and fills `c`.
bool parseCommand(const std::vector<ScriptWord>& w, ScriptCommand& c, std::string& why) {
    auto it = verbs().find(w[0].text);
    if (w[0].quoted || it == verbs().end()) {
        why = "unknown script line \"" + w[0].text + "\" (see kerbside --help)";
        return false;
    }
    c.verb = it->second.verb;
    const std::size_t n = w.size() - 1; // words after the verb
    auto usage = [&] {
        why = std::string("expected: ") + it->first +
              (*it->second.usage ? std::string(" ") + it->second.usage : "");
        return false;
    };
    auto arg = [&](std::size_t i) -> const std::string& { return w[i + 1].text; };

    switch (c.verb) {
    case ScriptVerb::Restart:
        return n == 0 ? true : usage();
    case ScriptVerb::Log:
        if (n == 0) return usage();
        for (std::size_t i = 0; i < n; ++i)
            c.text += (i ? " " : "") + arg(i);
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
        if (!toInt(arg(0), c.count) || c.count < 0) {
            why = "the number of frames must be a whole number, 0 or more";
            return false;
        }
        return true;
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
        if (!toInt(arg(1), c.count) || c.count < 0) {
            why = "the dropdown index must be a whole number, 0 or more";
            return false;
        }
        return true;
    case ScriptVerb::ExpectCount:
        if (n != 2) return usage();
        c.target = arg(0);
        if (!toInt(arg(1), c.count) || c.count < 0) {
            why = "the count must be a whole number, 0 or more";
            return false;
        }
        return true;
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
    case ScriptVerb::Call:
        if (n != 2 && n != 3) return usage();
        c.target = arg(0);
        c.name = arg(1);
        if (c.name.find('.') == std::string::npos || c.name.front() == '.' || c.name.back() == '.')
            return usage();
        c.hasText = n == 3;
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
            error = file + ":" + std::to_string(number) + ": " + text + ": " + why;
            return false;
        }
        if (words.empty() || (!words[0].quoted && words[0].text.front() == '#')) continue;
        ScriptCommand c;
        c.line = number;
        c.source = text;
        if (!parseCommand(words, c, why)) {
            error = file + ":" + std::to_string(number) + ": " + text + ": " + why;
            return false;
        }
        out.commands.push_back(std::move(c));
        if (end == source.size()) break;
    }
    return true;
}

bool loadScript(const std::filesystem::path& file, Script& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseScript(file.string(), text.str(), out, error);
}

ScriptRunner::ScriptRunner(HeadlessHost& host, float step) : host_(host), step_(step) {
    logSink_ =
        logging::addSink([this](LogLevel, std::string_view m) { logLines_.emplace_back(m); });
}

ScriptRunner::~ScriptRunner() {
    logging::removeSink(logSink_);
}

bool ScriptRunner::quitRequested() const {
    return host_.world().quitRequested();
}

Scene& ScriptRunner::scene() const {
    return *host_.world().scene();
}

bool ScriptRunner::run(const Script& script, std::string& error) {
    std::size_t next = 0;
    for (;;) {
        int frames = 0;
        switch (runUntilFrames(script, next, frames, error)) {
        case ScriptPause::Frames:
            runFrames(host_.world(), step_, frames);
            break;
        case ScriptPause::End:
            return true;
        case ScriptPause::Failed:
            return false;
        }
    }
}

ScriptPause ScriptRunner::runUntilFrames(const Script& script, std::size_t& next, int& frames,
                                         std::string& error) {
    frames = 0;
    while (next < script.commands.size()) {
        const ScriptCommand& c = script.commands[next];
        if (quitRequested()) {
            logging::info(script.file + ":" + std::to_string(c.line) +
                          ": the game quit; the rest of the script is skipped");
            next = script.commands.size();
            return ScriptPause::End;
        }
        ++next;
        if (c.verb == ScriptVerb::Frames || c.verb == ScriptVerb::Seconds) {
            frames = c.verb == ScriptVerb::Frames ? c.count : framesFor(c.number, step_);
            if (frames > 0) return ScriptPause::Frames;
            continue;
        }
        std::string why;
        bool ok = false;
        try {
            ok = execute(c, why);
        } catch (const std::exception& e) {
            why = std::string("the game failed: ") + e.what();
        }
        if (!ok) {
            error = script.file + ":" + std::to_string(c.line) + ": " + c.source + ": " + why;
            return ScriptPause::Failed;
        }
    }
    return ScriptPause::End;
}

Object* ScriptRunner::find(const std::string& path, std::string& why) const {
    Scene* s = host_.world().scene();
    if (!s) {
        why = "no scene is loaded";
        return nullptr;
    }
    if (path.rfind("tag:", 0) == 0) {
        Object* o = s->findWithTag(path.substr(4));
        if (!o) why = "no active object tagged " + quote(path.substr(4)) + " in " + s->name();
        return o;
    }
    Object* o = s->findByPath(path);
    if (!o) why = "no object " + quote(path) + " in " + s->name();
    return o;
}

namespace {

// Whether a player could use the control: visible, enabled, interactable.
template <class C>
C* usableControl(Object& o, const char* kind, bool C::*interactable, std::string& why) {
    C* c = o.get<C>();
    if (!c) {
        why = quote(o.path()) + " has no " + kind;
        return nullptr;
    }
    if (!o.activeInHierarchy())
        why = "the " + std::string(kind) + " " + quote(o.path()) + " is hidden";
    else if (!c->enabled())
        why = "the " + std::string(kind) + " " + quote(o.path()) + " is disabled";
    else if (!(c->*interactable))
        why = "the " + std::string(kind) + " " + quote(o.path()) +
              " is not usable (not interactable)";
    else
        return c;
    return nullptr;
}

} // namespace

bool ScriptRunner::execute(const ScriptCommand& c, std::string& why) {
    World& world = host_.world();
    switch (c.verb) {
    case ScriptVerb::Scene: {
        int index = 0;
        bool ok = toInt(c.target, index) ? world.loadSceneNow(index) : world.loadSceneNow(c.target);
        if (!ok) why = "the scene " + quote(c.target) + " did not load (see the log)";
        return ok;
    }
    case ScriptVerb::Frames: // run by the caller of runUntilFrames
    case ScriptVerb::Seconds:
        return true;
    case ScriptVerb::Tap: {
        Object* o = find(c.target, why);
        if (!o) return false;
        Button* b = usableControl(*o, "button", &Button::interactable, why);
        if (!b) return false;
        if (!b->click()) why = "the button " + quote(c.target) + " refused the tap";
        return why.empty();
    }
    case ScriptVerb::TapText: {
        if (!world.scene()) return why = "no scene is loaded", false;
        Object* hidden = nullptr;
        for (Object* o : objectsInTreeOrder(scene())) {
            if (!o->get<Button>() || buttonText(*o) != c.text) continue;
            if (!o->activeInHierarchy()) {
                if (!hidden) hidden = o;
                continue;
            }
            Button* b = usableControl(*o, "button", &Button::interactable, why);
            if (!b) return false;
            if (!b->click()) why = "the button " + quote(o->path()) + " refused the tap";
            return why.empty();
        }
        why = hidden ? "the button " + quote(hidden->path()) + " showing " + quote(c.text) +
                           " is hidden"
                     : "no button shows " + quote(c.text);
        return false;
    }
    case ScriptVerb::Slider: {
        Object* o = find(c.target, why);
        Slider* s = o ? usableControl(*o, "slider", &Slider::interactable, why) : nullptr;
        if (!s) return false;
        if (c.number < s->minValue || c.number > s->maxValue) {
            why = "the slider runs from " + formatFloat(s->minValue) + " to " +
                  formatFloat(s->maxValue);
            return false;
        }
        s->setValue(c.number);
        return true;
    }
    case ScriptVerb::Toggle: {
        Object* o = find(c.target, why);
        Toggle* t = o ? usableControl(*o, "toggle", &Toggle::interactable, why) : nullptr;
        if (!t) return false;
        t->setIsOn(c.count == 1);
        return true;
    }
    case ScriptVerb::Dropdown: {
        Object* o = find(c.target, why);
        Dropdown* d = o ? usableControl(*o, "dropdown", &Dropdown::interactable, why) : nullptr;
        if (!d) return false;
        if (c.count >= static_cast<int>(d->options.size())) {
            why = "the dropdown has " + std::to_string(d->options.size()) + " options";
            return false;
        }
        d->setValue(c.count);
        return true;
    }
    case ScriptVerb::Text: {
        Object* o = find(c.target, why);
        InputField* f =
            o ? usableControl(*o, "input field", &InputField::interactable, why) : nullptr;
        if (!f) return false;
        f->setText(c.text);
        f->endEdit();
        return true;
    }
    case ScriptVerb::Hold:
        *drivingValue(world.platform().input.driving(), c.name) = c.number;
        return true;
    case ScriptVerb::Release: {
        DrivingInput& d = world.platform().input.driving();
        if (c.name == "all")
            d = DrivingInput{};
        else
            *drivingValue(d, c.name) = 0.0f;
        return true;
    }
    case ScriptVerb::Place: {
        Object* o = find(c.target, why);
        if (!o) return false;
        glm::vec3 p(c.pose[0], c.pose[1], c.pose[2]);
        // Physics sees the transform's version change and moves the body with it.
        if (c.hasYaw)
            o->transform().setPose(p, eulerDegrees(glm::vec3(0.0f, c.pose[3], 0.0f)));
        else
            o->transform().setPosition(p);
        return true;
    }
    case ScriptVerb::Call: {
        auto dot = c.name.find('.');
        std::string type = c.name.substr(0, dot);
        std::string operation = c.name.substr(dot + 1);
        const TypeInfo* info = world.registry().find(type);
        if (!info || !info->isComponent) return why = "no component type " + quote(type), false;
        const MethodInfo* method = info->method(operation);
        if (!method) return why = type + " has no operation " + quote(operation), false;
        if (!world.scene()) return why = "no scene is loaded", false;
        Component* target = nullptr;
        if (c.target == "*") {
            for (Object* o : objectsInTreeOrder(scene())) {
                if (!o->activeInHierarchy()) continue;
                for (auto& comp : o->components())
                    if (!comp->destroyed() && comp->enabled() && comp->typeName() == type) {
                        target = comp.get();
                        break;
                    }
                if (target) break;
            }
            if (!target) return why = "no active " + type + " in " + scene().name(), false;
        } else {
            Object* o = find(c.target, why);
            if (!o) return false;
            for (auto& comp : o->components())
                if (!comp->destroyed() && comp->typeName() == type) {
                    target = comp.get();
                    break;
                }
            if (!target) return why = quote(c.target) + " has no " + type, false;
        }
        if (method->kind == ArgKind::None && c.hasText)
            return why = c.name + " takes no argument", false;
        if (method->kind != ArgKind::None && !c.hasText)
            return why = c.name + " needs an argument", false;
        Arg value;
        if (!convertArg(Arg(c.text), method->kind, value))
            return why = c.name + " cannot take " + quote(c.text), false;
        method->call(target, value);
        return true;
    }
    case ScriptVerb::Set: {
        Store& store = world.store();
        if (c.kind == StoreKind::Int)
            store.setInt(c.name, c.count);
        else if (c.kind == StoreKind::Float)
            store.setFloat(c.name, c.number);
        else
            store.setString(c.name, c.text);
        return true;
    }
    case ScriptVerb::Expect: {
        const auto& entries = world.store().entries();
        auto it = entries.find(c.name);
        const char* kinds[] = {"int", "float", "string"};
        std::string wanted = std::string(kinds[static_cast<int>(c.kind)]) + " " +
                             (c.kind == StoreKind::String ? quote(c.text) : c.text);
        if (it == entries.end()) return why = "the store has no key " + quote(c.name), false;
        const StoreValue& v = it->second;
        bool ok = false;
        if (c.kind == StoreKind::Int)
            ok = std::holds_alternative<std::int32_t>(v) && std::get<std::int32_t>(v) == c.count;
        else if (c.kind == StoreKind::Float)
            ok = std::holds_alternative<float>(v) && floatsMatch(std::get<float>(v), c.number);
        else
            ok = std::holds_alternative<std::string>(v) && std::get<std::string>(v) == c.text;
        if (!ok) why = "expected " + wanted + ", the store holds " + describeValue(v);
        return ok;
    }
    case ScriptVerb::ExpectText:
    case ScriptVerb::ExpectNoText: {
        if (!world.scene()) return why = "no scene is loaded", false;
        auto texts = visibleTexts(scene());
        bool seen = std::find(texts.begin(), texts.end(), c.text) != texts.end();
        if (c.verb == ScriptVerb::ExpectText && !seen) {
            why = "no visible text " + quote(c.text) + "; visible:";
            for (auto& t : texts)
                why += " " + quote(t);
            return false;
        }
        if (c.verb == ScriptVerb::ExpectNoText && seen)
            return why = "the text " + quote(c.text) + " is visible", false;
        return true;
    }
    case ScriptVerb::ExpectActive:
    case ScriptVerb::ExpectInactive: {
        Object* o = find(c.target, why);
        if (!o) return false;
        bool active = o->activeInHierarchy();
        if (c.verb == ScriptVerb::ExpectActive && !active)
            return why = quote(c.target) + " is inactive", false;
        if (c.verb == ScriptVerb::ExpectInactive && active)
            return why = quote(c.target) + " is active", false;
        return true;
    }
    case ScriptVerb::ExpectCount: {
        if (!world.scene()) return why = "no scene is loaded", false;
        // Sibling names may repeat, so a path can name several objects.
        int found = 0;
        bool byTag = c.target.rfind("tag:", 0) == 0;
        for (auto& o : scene().objects()) {
            if (!o->activeInHierarchy()) continue;
            if (byTag ? o->tag() == c.target.substr(4) : o->path() == c.target) ++found;
        }
        if (found != c.count)
            return why =
                       std::to_string(found) + " active " + (found == 1 ? "object" : "objects") +
                       (byTag ? " tagged " + quote(c.target.substr(4)) : " at " + quote(c.target)),
                   false;
        return true;
    }
    case ScriptVerb::ExpectScene: {
        std::string name = world.scene() ? scene().name() : "(none)";
        if (name != c.target) return why = "the scene is " + quote(name), false;
        return true;
    }
    case ScriptVerb::ExpectLog:
        for (auto& l : logLines_)
            if (l.find(c.text) != std::string::npos) return true;
        return why = "no log line contains " + quote(c.text), false;
    case ScriptVerb::Restart:
        return host_.restart(why);
    case ScriptVerb::Log:
        logging::info(c.text);
        return true;
    }
    return why = "not handled", false;
}

std::string scriptHelpText() {
    std::string out =
        "Script lines (one per line; # starts a comment line; \"quoted text\" may hold\n"
        "spaces, \\\" and \\\\; a PATH is object names from the scene root joined by /,\n"
        "or tag:TAG for the first active object with that tag):\n";
    // In the order a script usually uses them.
    const char* order[] = {"scene",          "frames",        "seconds",         "tap",
                           "tap-text",       "slider",        "toggle",          "dropdown",
                           "text",           "hold",          "release",         "place",
                           "call",           "set",           "expect",          "expect-text",
                           "expect-no-text", "expect-active", "expect-inactive", "expect-count",
                           "expect-scene",   "expect-log",    "restart",         "log"};
    for (const char* name : order) {
        const VerbInfo& v = verbs().at(name);
        out += std::string("  ") + name + (*v.usage ? std::string(" ") + v.usage : "") + "\n";
        out += std::string("      ") + v.help + "\n";
    }
    out += "A failed line prints FILE:LINE: <line>: <why> and the run exits with status 1.\n"
           "Controls are refused when hidden, disabled or not interactable.\n";
    return out;
}

} // namespace kerbside
