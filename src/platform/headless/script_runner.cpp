/*
 * Carries out checked script lines against a running world. Both run() and a window's loop go
 * through runUntilFrames, which executes lines until one asks for frames; execute then hands each
 * line to the handler that the verb table names. A handler fails by returning false with a reason
 * in `why`, and runUntilFrames turns that into the FILE:LINE message. Handlers that address an
 * object look it up with find, and those for controls also pass it through usableControl. The
 * runner itself remembers little between lines: the log lines heard so far and the frames last
 * asked for.
 */
#include "platform/headless/script_runner.h"

#include "platform/ads/ad_interface.h"
#include "platform/data/registry.h"
#include "platform/headless/dumps.h"
#include "platform/headless/script_verbs.h"
#include "platform/input/input.h"
#include "platform/input/key_driving.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_panels.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace kerbside {

using namespace script;

namespace {

// A string is what remains once the other alternatives are ruled out, so a new kind of store value
// needs its own test above the last line, or std::get throws. Bytes are shown by size alone.
std::string describeValue(const StoreValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + formatFloat(*f);
    if (auto* b = std::get_if<StoreBytes>(&v)) return std::to_string(b->data.size()) + " bytes";
    return "string " + quote(std::get<std::string>(v));
}

bool floatsMatch(float got, float want) {
    return std::abs(got - want) <= 1e-4f * std::max(1.0f, std::abs(want));
}

} // namespace

// The sink captures `this`, which ties it to this one object: the destructor has to remove it, or
// a later log line would be added to a vector that is gone. Each message is copied into a string,
// as the view need not outlive the call.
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

// Requires a loaded scene. Handlers test world().scene() before they come here, so that a missing
// scene fails the line with a reason instead of dereferencing null.
Scene& ScriptRunner::scene() const {
    return *host_.world().scene();
}

// `next` lives across the pauses, so the script resumes after the line that asked for frames. With
// "frames 10" then "tap A", the first call returns Frames with 10 and `next` at 1, ten frames run,
// and the second call does the tap. If the game quits within those ten frames, the second call
// notices it and returns End, which counts as success.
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
        // Asked before a line rather than after it, so a quit caused by the last line reports
        // nothing as skipped. Moving `next` to the end makes a further call return End at once,
        // without logging the note again.
        if (quitRequested()) {
            logging::info(script.file + ":" + std::to_string(c.line) +
                          ": the game quit; the rest of the script is skipped");
            next = script.commands.size();
            return ScriptPause::End;
        }
        // Moved on before the line runs: a line that asks for frames must not be run again when
        // the caller comes back.
        ++next;
        std::string why;
        bool ok = false;
        // Cleared for each line because only the waiting handlers set it; a 5 left from "frames 5"
        // would make the following tap pause as well. "frames 0" leaves it at 0, so the loop goes
        // straight on to the next line.
        framesAsked_ = 0;
        // Clicks, scene loads and calls can run game code. A std::exception from there leaves `ok`
        // false and becomes the failure of this line, with its file and number, instead of ending
        // the whole run.
        try {
            ok = execute(c, why);
        } catch (const std::exception& e) {
            why = std::string("the game failed: ") + e.what();
        }
        if (!ok) {
            error = lineError(script.file, c.line, c.source, why);
            return ScriptPause::Failed;
        }
        if (framesAsked_ > 0) {
            frames = framesAsked_;
            return ScriptPause::Frames;
        }
    }
    return ScriptPause::End;
}

// Null comes with `why` set, so a caller just returns false. rfind with position 0 tests the
// prefix only: "tag:Player" looks for the tag "Player", anything else is taken as a path. The tag
// lookup is for active objects, while after a path lookup the callers test activity themselves.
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

// Whether a player could use the control: visible, enabled, interactable, and not held
// off by a modal panel drawn over it.
template <class C>
C* usableControl(Object& o, const char* kind, bool C::*interactable, std::string& why) {
    // `interactable` is a pointer to member, so that one template serves every control class, each
    // caller naming the flag of its own class.
    C* c = o.get<C>();
    if (!c) {
        why = quote(o.path()) + " has no " + kind;
        return nullptr;
    }
    // The first obstacle in this order gives the reason, so a disabled button on a hidden panel is
    // reported as hidden. The modal panel is looked for last, once the control would be usable by
    // itself.
    if (!o.activeInHierarchy())
        why = "the " + std::string(kind) + " " + quote(o.path()) + " is hidden";
    else if (!c->enabled())
        why = "the " + std::string(kind) + " " + quote(o.path()) + " is disabled";
    else if (!(c->*interactable))
        why = "the " + std::string(kind) + " " + quote(o.path()) +
              " is not usable (not interactable)";
    else if (Object* modal = modalBlocking(o.scene(), o))
        why = "the " + std::string(kind) + " " + quote(o.path()) + " is blocked by the panel " +
              quote(modal->path());
    else
        return c;
    return nullptr;
}

} // namespace

// While a full-screen ad is up the game beneath takes no input, as on a phone.
bool ScriptRunner::adHoldsInput(const ScriptCommand& c, std::string& why) const {
    // Only these six verbs are held off. The others still run under an ad, so a script can let
    // frames pass or check what is shown while it is up.
    static constexpr ScriptVerb controls[] = {ScriptVerb::Tap,      ScriptVerb::TapText,
                                              ScriptVerb::Slider,   ScriptVerb::Toggle,
                                              ScriptVerb::Dropdown, ScriptVerb::Text};
    AdService* ads = host_.world().platform().ads.get();
    // The ad's own interface is let through, otherwise the tap that closes the ad would be refused
    // too. tap-text has no target and is therefore refused while the ad is up.
    if (!ads || !ads->fullScreenUp() || isAdInterfacePath(c.target)) return false;
    if (std::find(std::begin(controls), std::end(controls), c.verb) == std::end(controls))
        return false;
    why = "a full-screen ad is up and takes the input (tap AdOverlay/Close)";
    return true;
}

bool ScriptRunner::execute(const ScriptCommand& c, std::string& why) {
    // Tested here, ahead of the handler, so that no control handler has to know about ads.
    if (adHoldsInput(c, why)) return false;
    // `run` is a pointer to a member function, hence the call through `this`. A verb without a row
    // makes verbInfo throw, which runUntilFrames reports as a failed line.
    return (this->*verbInfo(c.verb).run)(c, why);
}

bool ScriptRunner::loadScene(const ScriptCommand& c, std::string& why) {
    World& world = host_.world();
    int index = 0;
    // A word that reads as a number is taken as an index, so "scene 3" asks for index 3 and not
    // for a scene named "3".
    bool ok = toInt(c.target, index) ? world.loadSceneNow(index) : world.loadSceneNow(c.target);
    if (!ok) why = "the scene " + quote(c.target) + " did not load (see the log)";
    return ok;
}

// The frames themselves are run by the caller of runUntilFrames.
bool ScriptRunner::waitFrames(const ScriptCommand& c, std::string&) {
    framesAsked_ = c.count;
    return true;
}

bool ScriptRunner::waitSeconds(const ScriptCommand& c, std::string&) {
    // The wait is counted in frames of step_, not on a clock: with a step of 0.125, "seconds 1.5"
    // asks for 12 frames.
    framesAsked_ = framesFor(c.number, step_);
    return true;
}

bool ScriptRunner::tap(const ScriptCommand& c, std::string& why) {
    // Comes before find, which searches the scene and would fail with none loaded.
    if (isAdInterfacePath(c.target))
        return tapAdInterface(host_.world().platform().ads.get(), c.target, why);
    Object* o = find(c.target, why);
    if (!o) return false;
    Button* b = usableControl(*o, "button", &Button::interactable, why);
    if (!b) return false;
    // The result is read from `why`, which works because runUntilFrames gives every line a fresh,
    // empty one and the steps before leave it empty on success. tapText and adShown rely on the
    // same.
    if (!b->click()) why = "the button " + quote(c.target) + " refused the tap";
    return why.empty();
}

bool ScriptRunner::tapText(const ScriptCommand& c, std::string& why) {
    // A notice's "OK" is drawn above every scene.
    Notices& notices = host_.world().platform().notices;
    // Works without a scene, as it comes before that test. One line clears one notice, so two
    // notices need two lines; returning at once also avoids going on through a list that clear may
    // have changed.
    for (const Notice& n : notices.all())
        if (n.dismissable && notices.say("OK") == c.text) {
            notices.clear(n.id);
            return true;
        }
    // The comma operator sets the reason first and then yields false as the result. Many handlers
    // below fail in this form.
    if (!host_.world().scene()) return why = "no scene is loaded", false;
    // The first shown button with the text that a player could press; else why the first
    // shown one cannot be pressed.
    Object* hidden = nullptr;
    std::string refused;
    // A button that cannot be pressed does not end the search. With two buttons showing "Play",
    // the first on a hidden panel and the second usable, the second is clicked and the hidden one
    // is forgotten.
    for (Object* o : objectsInTreeOrder(scene())) {
        if (!o->get<Button>() || buttonText(*o) != c.text) continue;
        if (!o->activeInHierarchy()) {
            if (!hidden) hidden = o;
            continue;
        }
        // Kept apart from `why`, which must still be empty when a later button takes the click.
        std::string whyNot;
        Button* b = usableControl(*o, "button", &Button::interactable, whyNot);
        if (!b) {
            if (refused.empty()) refused = whyNot;
            continue;
        }
        if (!b->click()) why = "the button " + quote(o->path()) + " refused the tap";
        return why.empty();
    }
    // A shown but refused button explains the failure better than a hidden one, so its reason goes
    // first; "no button shows" is left for when neither was met.
    why = !refused.empty() ? refused
          : hidden
              ? "the button " + quote(hidden->path()) + " showing " + quote(c.text) + " is hidden"
              : "no button shows " + quote(c.text);
    return false;
}

bool ScriptRunner::setSlider(const ScriptCommand& c, std::string& why) {
    // usableControl takes a reference, so a failed find has to be caught before it; `why` then
    // already holds the reason. The toggle, dropdown and input field handlers do the same.
    Object* o = find(c.target, why);
    Slider* s = o ? usableControl(*o, "slider", &Slider::interactable, why) : nullptr;
    if (!s) return false;
    // Checked here because the range belongs to the slider in the scene, which the parser cannot
    // see. Both ends are allowed: on a slider from 0 to 10, 10 is set and 10.5 fails the line.
    if (c.number < s->minValue || c.number > s->maxValue) {
        why =
            "the slider runs from " + formatFloat(s->minValue) + " to " + formatFloat(s->maxValue);
        return false;
    }
    s->setValue(c.number);
    return true;
}

bool ScriptRunner::setToggle(const ScriptCommand& c, std::string& why) {
    Object* o = find(c.target, why);
    Toggle* t = o ? usableControl(*o, "toggle", &Toggle::interactable, why) : nullptr;
    if (!t) return false;
    // toggleState has stored 1 for on or true and 0 for off or false.
    t->setIsOn(c.count == 1);
    return true;
}

bool ScriptRunner::chooseOption(const ScriptCommand& c, std::string& why) {
    Object* o = find(c.target, why);
    Dropdown* d = o ? usableControl(*o, "dropdown", &Dropdown::interactable, why) : nullptr;
    if (!d) return false;
    // The parser has refused negative indexes, so only the upper end is left to test: with 3
    // options, 2 is the last accepted index and 3 fails.
    if (c.count >= static_cast<int>(d->options.size())) {
        why = "the dropdown has " + std::to_string(d->options.size()) + " options";
        return false;
    }
    d->setValue(c.count);
    return true;
}

bool ScriptRunner::typeText(const ScriptCommand& c, std::string& why) {
    Object* o = find(c.target, why);
    InputField* f = o ? usableControl(*o, "input field", &InputField::interactable, why) : nullptr;
    if (!f) return false;
    // The text goes in before the edit is ended, as when a player types and then leaves the field.
    f->setText(c.text);
    f->endEdit();
    return true;
}

bool ScriptRunner::hold(const ScriptCommand& c, std::string&) {
    // drivingValue gives null for an unknown name, and the result is dereferenced untested;
    // holdInput admits only names that drivingValue knows. A steer of 0 leaves steerDigital as it
    // was, so after "hold steer 1" the wheel also returns the way a key lets it return.
    DrivingInput& d = host_.world().platform().input.driving();
    *drivingValue(d, c.name) = c.number;
    // Full left or right is what a key gives: the car eases the wheel out, and back when let
    // go; anything between is a stick, followed as it is.
    if (c.name == "steer" && c.number != 0.0f) d.steerDigital = std::abs(c.number) == 1.0f;
    return true;
}

bool ScriptRunner::release(const ScriptCommand& c, std::string&) {
    DrivingInput& d = host_.world().platform().input.driving();
    // "all" is no driving input of its own and must not reach drivingValue. It resets the whole
    // struct, steerDigital included, while a single name only zeroes that value.
    if (c.name == "all")
        d = DrivingInput{};
    else
        *drivingValue(d, c.name) = 0.0f;
    return true;
}

bool ScriptRunner::walk(const ScriptCommand& c, std::string&) {
    WalkingInput& w = host_.world().platform().input.walking();
    // Both members are written by each line, so "walk 0 1" after "walk 0 1 run" goes on walking
    // but stops running.
    w.move = glm::vec2(c.pose[0], c.pose[1]);
    w.run = c.count != 0;
    return true;
}

bool ScriptRunner::look(const ScriptCommand& c, std::string&) {
    // Assigned, not added: of two look lines with no frame between them, the last one counts.
    host_.world().platform().input.walking().look = glm::vec2(c.pose[0], c.pose[1]);
    return true;
}

bool ScriptRunner::press(const ScriptCommand& c, std::string&) {
    // pressKeyName lets through only "jump" and "enter-exit", so whatever is not a jump is the
    // other.
    host_.world().platform().input.pressAction(c.name == "jump" ? Action::Jump : Action::EnterExit);
    return true;
}

bool ScriptRunner::holdAxis(const ScriptCommand& c, std::string&) {
    host_.world().platform().input.holdAxis(c.name, c.number);
    return true;
}

bool ScriptRunner::pressKey(const ScriptCommand& c, std::string&) {
    Platform& platform = host_.world().platform();
    Input& input = platform.input;
    // A tap returns before the driving input is worked out, so tapping a driving key does not
    // touch it.
    if (c.text == "tap") {
        input.tapKey(c.name);
        return true;
    }
    // Must come before the driving input is rebuilt, since the lambda below reads the key states
    // back. That rebuild replaces the whole struct: a throttle set by "hold" gives way to what the
    // held keys say as soon as a driving key goes down or up.
    input.setKey(c.name, c.text == "down");
    // A key that drives sets the driving input from every held key, as the window does.
    if (isDrivingKey(platform.bindings, c.name))
        input.driving() =
            drivingFromKeys(platform.bindings, [&](const std::string& k) { return input.key(k); });
    return true;
}

bool ScriptRunner::useMouse(const ScriptCommand& c, std::string&) {
    Input& input = host_.world().platform().input;
    const glm::vec2 at(c.pose[0], c.pose[1]);
    if (c.target == "move") {
        // The motion is measured from the old pointer, so it has to be taken before setPointer.
        // From 100 50 to 130 40 it adds 30 and -10; with no pointer known yet there is no start to
        // measure from, and nothing is added.
        if (input.pointerKnown()) input.addMouseMotion(at - input.pointer());
        input.setPointer(at);
        // As in the window, the held left button is touch 0 and follows the pointer.
        if (input.hasScriptedContact(0)) input.scriptContact(0, Input::ContactEvent::Move, at);
        return true;
    }
    const bool down = c.text == "down";
    const char* key = c.target == "left" ? "mouse0" : c.target == "right" ? "mouse1" : "mouse2";
    // A press drops the mouse motion gathered so far, and unlike a move line the jump to `at` adds
    // none.
    if (down) input.dropMouseMotion();
    input.setPointer(at);
    input.setKey(key, down);
    // The left button and "touch 0" share one contact, so a script that uses both at once moves
    // the same finger.
    if (c.target == "left")
        input.scriptContact(0, down ? Input::ContactEvent::Down : Input::ContactEvent::Up, at);
    return true;
}

bool ScriptRunner::useTouch(const ScriptCommand& c, std::string& why) {
    Input& input = host_.world().platform().input;
    const glm::vec2 at(c.pose[0], c.pose[1]);
    // noteFingerTouch is called here and not in useMouse, whose touch 0 comes from a button and
    // not from a finger.
    if (c.text == "down") {
        input.scriptContact(c.count, Input::ContactEvent::Down, at);
        input.noteFingerTouch();
        return true;
    }
    // Whether a finger is down depends on the lines run before, so it is tested now and not by the
    // parser. Only a down line may start a contact.
    if (!input.hasScriptedContact(c.count)) {
        why = "touch " + std::to_string(c.count) + " is not down";
        return false;
    }
    input.scriptContact(c.count,
                        c.text == "move" ? Input::ContactEvent::Move : Input::ContactEvent::Up, at);
    return true;
}

bool ScriptRunner::place(const ScriptCommand& c, std::string& why) {
    Object* o = find(c.target, why);
    if (!o) return false;
    // Without YAW the object keeps its rotation. With it the whole rotation is replaced by the
    // heading alone, so a tilted object comes out level.
    glm::vec3 p(c.pose[0], c.pose[1], c.pose[2]);
    // Physics sees the transform's version change and moves the body with it.
    if (c.hasYaw)
        o->transform().setPose(p, eulerDegrees(glm::vec3(0.0f, c.pose[3], 0.0f)));
    else
        o->transform().setPosition(p);
    return true;
}

bool ScriptRunner::setFuel(const ScriptCommand& c, std::string& why) {
    if (!host_.world().scene()) return why = "no scene is loaded", false;
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    if (!car) return why = "no active player vehicle in " + scene().name(), false;
    // A capacity on the line replaces the car's own, and the parser has then already compared the
    // two numbers. For a car that holds 50, "fuel 60" fails here, while "fuel 60 80" sets both.
    float capacity = c.hasCapacity ? c.capacity : car->fuelCapacity;
    if (c.number > capacity)
        return why = "the tank of " + car->object().path() + " holds at most " +
                     formatFloat(capacity),
               false;
    // Written only after all checks have passed, so a failed line leaves both the tank and its
    // capacity as they were.
    car->fuelCapacity = capacity;
    car->fuelTank = c.number;
    return true;
}

bool ScriptRunner::call(const ScriptCommand& c, std::string& why) {
    World& world = host_.world();
    // Split at the first dot: "Door.Open" gives "Door" and "Open". callArguments has made sure
    // that a dot is there and that neither part is empty.
    auto dot = c.name.find('.');
    std::string type = c.name.substr(0, dot);
    std::string operation = c.name.substr(dot + 1);
    // The registry is asked before the scene, so a misspelt type or operation is named as such
    // even with no scene loaded.
    const TypeInfo* info = world.registry().find(type);
    if (!info || !info->isComponent) return why = "no component type " + quote(type), false;
    const MethodInfo* method = info->method(operation);
    if (!method) return why = type + " has no operation " + quote(operation), false;
    if (!world.scene()) return why = "no scene is loaded", false;
    Component* target = nullptr;
    // The two forms differ in what they accept: "*" takes the first enabled component on an active
    // object, in tree order, while a PATH also reaches a component that is disabled or on a hidden
    // object.
    if (c.target == "*") {
        for (Object* o : objectsInTreeOrder(scene())) {
            if (o->activeInHierarchy()) target = o->enabledComponent(type);
            if (target) break;
        }
        if (!target) return why = "no active " + type + " in " + scene().name(), false;
    } else {
        Object* o = find(c.target, why);
        if (!o) return false;
        target = o->component(type);
        if (!target) return why = quote(c.target) + " has no " + type, false;
    }
    // The operation's own parameter list decides, which is why the number of arguments is not
    // checked when the script is read.
    const std::size_t wanted = method->params.size();
    if (c.args.size() != wanted) {
        if (wanted == 0) return why = c.name + " takes no argument", false;
        if (wanted == 1)
            return why = c.name + (c.args.empty() ? " needs an argument" : " takes one argument"),
                   false;
        return why = c.name + " takes " + std::to_string(wanted) + " arguments", false;
    }
    // All arguments are converted before the call, so a bad second one stops the line before the
    // operation has done anything. Its position, counted from 1, is named only when there are
    // several.
    std::vector<Arg> values(wanted);
    for (std::size_t i = 0; i < wanted; ++i)
        if (!convertArg(Arg(c.args[i]), method->params[i], values[i]))
            return why = c.name + " cannot take " + quote(c.args[i]) +
                         (wanted > 1 ? " as argument " + std::to_string(i + 1) : ""),
                   false;
    method->callWith(target, values);
    return true;
}

bool ScriptRunner::setKey(const ScriptCommand& c, std::string&) {
    Store& store = host_.world().store();
    if (c.kind == StoreKind::Int)
        store.setInt(c.name, c.count);
    else if (c.kind == StoreKind::Float)
        store.setFloat(c.name, c.number);
    else
        store.setString(c.name, c.text);
    return true;
}

bool ScriptRunner::expectKey(const ScriptCommand& c, std::string& why) {
    const auto& entries = host_.world().store().entries();
    auto it = entries.find(c.name);
    // Indexed by the value of StoreKind, so the order must follow that enum.
    const char* kinds[] = {"int", "float", "string"};
    // Numbers are shown from c.text, as the script wrote them: "1.50" stays "1.50" in the message.
    std::string wanted = std::string(kinds[static_cast<int>(c.kind)]) + " " +
                         (c.kind == StoreKind::String ? quote(c.text) : c.text);
    if (it == entries.end()) return why = "the store has no key " + quote(c.name), false;
    const StoreValue& v = it->second;
    bool ok = false;
    // The kind has to match as well as the value: a stored float 1 fails "expect int KEY 1".
    // Testing the alternative first keeps std::get from throwing.
    if (c.kind == StoreKind::Int)
        ok = std::holds_alternative<std::int32_t>(v) && std::get<std::int32_t>(v) == c.count;
    else if (c.kind == StoreKind::Float)
        ok = std::holds_alternative<float>(v) && floatsMatch(std::get<float>(v), c.number);
    else
        ok = std::holds_alternative<std::string>(v) && std::get<std::string>(v) == c.text;
    if (!ok) why = "expected " + wanted + ", the store holds " + describeValue(v);
    return ok;
}

// The scene's visible texts and the platform's notices drawn above it.
std::vector<std::string> ScriptRunner::textsOnScreen() {
    // Needs a loaded scene, which both callers test. Titles pass through notices.say before they
    // are compared, details are taken as they are.
    auto texts = visibleTexts(scene());
    const Notices& notices = host_.world().platform().notices;
    for (const Notice& n : notices.all()) {
        texts.push_back(notices.say(n.title));
        if (!n.detail.empty()) texts.push_back(n.detail);
    }
    return texts;
}

bool ScriptRunner::expectText(const ScriptCommand& c, std::string& why) {
    if (!host_.world().scene()) return why = "no scene is loaded", false;
    auto texts = textsOnScreen();
    // The whole text must be equal, unlike expect-log, which accepts a part. On failure every
    // visible text is listed, so a small difference in wording can be seen in the message.
    if (std::find(texts.begin(), texts.end(), c.text) != texts.end()) return true;
    why = "no visible text " + quote(c.text) + "; visible:";
    for (auto& t : texts)
        why += " " + quote(t);
    return false;
}

bool ScriptRunner::expectNoText(const ScriptCommand& c, std::string& why) {
    // With no scene the line fails, so that a missing text is not taken as proof when nothing was
    // loaded.
    if (!host_.world().scene()) return why = "no scene is loaded", false;
    auto texts = textsOnScreen();
    if (std::find(texts.begin(), texts.end(), c.text) != texts.end())
        return why = "the text " + quote(c.text) + " is visible", false;
    return true;
}

// Whether the ad interface at the line's path is on the screen, as `wanted`.
bool ScriptRunner::adShown(const ScriptCommand& c, bool wanted, std::string& why) const {
    // One comparison serves expect-active and expect-inactive, which differ only in `wanted`.
    bool shown = adInterfaceShows(host_.world().platform().ads.get(), c.target);
    if (shown != wanted)
        why = quote(c.target) + (shown ? " is on the screen" : " is not on the screen");
    return why.empty();
}

bool ScriptRunner::expectActive(const ScriptCommand& c, std::string& why) {
    if (isAdInterfacePath(c.target)) return adShown(c, true, why);
    Object* o = find(c.target, why);
    if (!o) return false;
    if (!o->activeInHierarchy()) return why = quote(c.target) + " is inactive", false;
    return true;
}

bool ScriptRunner::expectNear(const ScriptCommand& c, std::string& why) {
    Object* o = find(c.target, why);
    if (!o) return false;
    const glm::vec3 want(c.pose[0], c.pose[1], c.pose[2]);
    const glm::vec3 at = o->transform().position();
    // Straight-line distance, height included: an object at 3 0 4 is 5 m from 0 0 0, so it passes
    // with 5 METRES and fails with 4.
    const float off = glm::distance(at, want);
    if (off <= c.number) return true; // false for a position that is not finite
    why = quote(c.target) + " is at " + formatFloat(at.x) + " " + formatFloat(at.y) + " " +
          formatFloat(at.z) + ", " + formatFloat(off) + " m from the place expected";
    return false;
}

bool ScriptRunner::expectInactive(const ScriptCommand& c, std::string& why) {
    if (isAdInterfacePath(c.target)) return adShown(c, false, why);
    // The object must exist, a missing one fails the line. Since a tag finds active objects, a
    // hidden one has to be named by its path.
    Object* o = find(c.target, why);
    if (!o) return false;
    if (o->activeInHierarchy()) return why = quote(c.target) + " is active", false;
    return true;
}

bool ScriptRunner::expectCount(const ScriptCommand& c, std::string& why) {
    if (!host_.world().scene()) return why = "no scene is loaded", false;
    // Sibling names may repeat, so a path can name several objects.
    int found = 0;
    // Every object is compared by its own tag or path, as find would return a single one. Hidden
    // objects are not counted, so an N of 0 passes both for a hidden object and for one that does
    // not exist.
    bool byTag = c.target.rfind("tag:", 0) == 0;
    for (auto& o : scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (byTag ? o->tag() == c.target.substr(4) : o->path() == c.target) ++found;
    }
    if (found != c.count)
        return why = std::to_string(found) + " active " + (found == 1 ? "object" : "objects") +
                     (byTag ? " tagged " + quote(c.target.substr(4)) : " at " + quote(c.target)),
               false;
    return true;
}

bool ScriptRunner::expectPose(const ScriptCommand& c, std::string& why) {
    Object* o = find(c.target, why);
    if (!o) return false;
    const Transform& t = o->transform();
    const glm::vec3 p = t.position();
    // poseValue admits five names, so what is left at the end of the chain is "pitch".
    float got = c.name == "x"     ? p.x
                : c.name == "y"   ? p.y
                : c.name == "z"   ? p.z
                : c.name == "yaw" ? t.yaw()
                                  : t.pitch();
    float off = got - c.number;
    // Folds the difference into -180 to 180, so headings on both sides of north compare as close:
    // 359.995 against a wanted 0 becomes -0.005 and passes. Pitch is compared as it is.
    if (c.name == "yaw") off = std::remainder(off, 360.0f);
    if (std::abs(off) <= 0.01f) return true;
    why = quote(o->path()) + " has " + c.name + " " + formatFloat(got);
    return false;
}

bool ScriptRunner::expectScene(const ScriptCommand& c, std::string& why) {
    std::string name = host_.world().scene() ? scene().name() : "(none)";
    if (name != c.target) return why = "the scene is " + quote(name), false;
    return true;
}

bool ScriptRunner::expectLog(const ScriptCommand& c, std::string& why) {
    // Nothing empties logLines_, so a text logged long before still matches, also from before a
    // restart or from an earlier script of the same runner.
    for (auto& l : logLines_)
        if (l.find(c.text) != std::string::npos) return true;
    return why = "no log line contains " + quote(c.text), false;
}

bool ScriptRunner::restart(const ScriptCommand&, std::string& why) {
    // The runner keeps no World or Scene from one line to the next; handlers ask host_ again each
    // time, so a restart may replace them. The log lines heard so far stay.
    return host_.restart(why);
}

bool ScriptRunner::writeLog(const ScriptCommand& c, std::string&) {
    logging::info(c.text);
    return true;
}

bool ScriptRunner::setAds(const ScriptCommand& c, std::string& why) {
    World& world = host_.world();
    if (!world.platform().ads) return why = "this run has no advertising SDK", false;
    // adModeNamed gives something to dereference because the parser has already refused any word
    // it does not know. Whether there is an ad service is known only in the run, hence the test
    // above.
    world.platform().ads->setMode(*adModeNamed(c.target));
    return true;
}

} // namespace kerbside
