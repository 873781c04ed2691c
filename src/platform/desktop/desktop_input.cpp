#include "platform/desktop/desktop_input.h"

#include "platform/data/ascii_lower.h"

#include "platform/character/character_controller.h"
#include "platform/data/registry.h"
#include "platform/input/key_driving.h"
#include "platform/platform.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kerbside {

namespace {

std::string keyName(SDL_Keycode code) {
    // ASCII only: key names are English words, and tolower follows the process locale.
    return asciiLower(SDL_GetKeyName(code));
}

// Mouse buttons are held like keys: "mouse0" left, "mouse1" right, "mouse2" middle.
const char* mouseButtonKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return "mouse0";
    case SDL_BUTTON_RIGHT:
        return "mouse1";
    case SDL_BUTTON_MIDDLE:
        return "mouse2";
    default:
        return nullptr;
    }
}

// A stick or trigger value past the dead zone, rescaled to run 0..1 from its edge.
float pastDeadZone(float v, float dead) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v <= dead) return 0.0f;
    return (v - dead) / (1.0f - dead);
}

// The pause panel belongs to the game; any component offering a "paused" operation has one
// (and "Continue" to leave it).
void pauseScene(World& world) {
    Scene* scene = world.scene();
    if (!scene) return;
    for (auto& o : scene->objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (Component* c : o->getAll<Component>()) {
            const TypeInfo* info = world.registry().find(c->typeName());
            if (!info) continue;
            const MethodInfo* pause = info->method("paused");
            if (!pause || pause->kind != ArgKind::None) continue;
            // A second press while paused goes back to the drive, where the panel offers it.
            const MethodInfo* resume = info->method("Continue");
            bool isPaused = world.time().timeScale == 0.0f;
            if (isPaused && resume && resume->kind == ArgKind::None)
                resume->call(c, Arg{});
            else
                pause->call(c, Arg{});
            return;
        }
    }
}

// Keys and the pad walk the driver while one walks and no driving controls are shown;
// otherwise they drive the car.
bool walkingNow(World& world) {
    Scene* scene = world.scene();
    if (!scene) return false;
    return scene->findFirst<CharacterController>() && !scene->findFirst<TouchDrivingControls>();
}

Vehicle* playerVehicle(World& world) {
    Scene* scene = world.scene();
    if (!scene) return nullptr;
    if (auto* package = scene->findSystem<VehiclePackage>())
        if (Vehicle* v = package->activePlayerVehicle()) return v;
    return nullptr;
}

} // namespace

DesktopInput::DesktopInput() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        openController(i);
}

DesktopInput::~DesktopInput() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

void DesktopInput::openController(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad); // already open: SDL counted the reference twice
        return;
    }
    pads_[id] = pad;
    if (lastPad_ < 0) lastPad_ = id;
}

void DesktopInput::closeController(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    if (lastPad_ == id) lastPad_ = pads_.empty() ? -1 : pads_.begin()->first;
}

SDL_GameController* DesktopInput::activePad() const {
    auto it = pads_.find(lastPad_);
    return it != pads_.end() ? it->second : nullptr;
}

float DesktopInput::padValue(SDL_GameController* pad, const std::string& input,
                             float deadZone) const {
    if (!pad || input.empty()) return 0.0f;
    float sign = 1.0f;
    std::string name = input;
    if (name[0] == '+' || name[0] == '-') {
        sign = name[0] == '-' ? -1.0f : 1.0f;
        name.erase(0, 1);
    }
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID)
        return pastDeadZone(sign * SDL_GameControllerGetAxis(pad, axis) / 32767.0f, deadZone);
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID)
        return SDL_GameControllerGetButton(pad, button) ? 1.0f : 0.0f;
    return 0.0f;
}

void DesktopInput::handle(const SDL_Event& e, glm::vec2 scale, glm::ivec2 drawable) {
    const int height = drawable.y;
    auto toScreen = [&](float x, float y) {
        return glm::vec2(x * scale.x, static_cast<float>(height) - y * scale.y);
    };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer_ = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        mouseDelta_ += glm::vec2(e.motion.xrel * scale.x, -e.motion.yrel * scale.y);
        if (auto it = contacts_.find(0); it != contacts_.end()) it->second.position = pointer_;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (const char* name = mouseButtonKey(e.button.button)) keys_[name] = true;
        // A drag starts at the press: the way the pointer came (a jump across the window,
        // say) would otherwise spin the garage camera in the press's frame.
        if (!SDL_GetRelativeMouseMode()) mouseDelta_ = glm::vec2(0.0f);
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (SDL_GetRelativeMouseMode()) {
            // The walking view holds the mouse: a click taps the enter or exit button shown.
            clicked_ = true;
            break;
        }
        pointer_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        contacts_[0] = TouchContact{pointer_, pointer_};
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (const char* name = mouseButtonKey(e.button.button)) keys_[name] = false;
        if (e.button.button != SDL_BUTTON_LEFT) break;
        if (auto it = contacts_.find(0); it != contacts_.end()) it->second.ended = true;
        break;
    case SDL_MOUSEWHEEL:
        wheel_ += static_cast<float>(e.wheel.y);
        break;
    case SDL_FINGERDOWN: {
        int id = nextTouchId_++;
        fingers_[e.tfinger.fingerId] = id;
        fingerCame_ = true;
        glm::vec2 p = glm::vec2(e.tfinger.x, 1.0f - e.tfinger.y) * glm::vec2(drawable);
        contacts_[id] = TouchContact{p, p};
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto f = fingers_.find(e.tfinger.fingerId);
        if (f == fingers_.end()) break;
        auto it = contacts_.find(f->second);
        if (it != contacts_.end()) {
            it->second.position = glm::vec2(e.tfinger.x, 1.0f - e.tfinger.y) * glm::vec2(drawable);
            if (e.type == SDL_FINGERUP) it->second.ended = true;
        }
        if (e.type == SDL_FINGERUP) fingers_.erase(f);
        break;
    }
    case SDL_KEYDOWN:
        if (!e.key.repeat) {
            std::string name = keyName(e.key.keysym.sym);
            keys_[name] = true;
            pressed_.push_back(name);
        }
        break;
    case SDL_KEYUP:
        keys_[keyName(e.key.keysym.sym)] = false;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        openController(e.cdevice.which); // a device index here
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which); // an instance id here
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        lastPad_ = e.cbutton.which;
        pressedPad_.push_back(SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(e.cbutton.button)));
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // A real push, not a resting stick's noise, makes a pad the one that drives.
        if (std::abs(e.caxis.value) > 16000) lastPad_ = e.caxis.which;
        // A push past half way is a press of that stick half or trigger, as the bindings
        // name it: triggers without a sign, stick halves with one.
        auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        std::string name = SDL_GameControllerGetStringForAxis(axis);
        bool trigger =
            axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        for (int sign : {1, -1}) {
            if (trigger && sign < 0) continue;
            std::string half = trigger ? name : (sign > 0 ? "+" : "-") + name;
            bool pushed = sign * e.caxis.value > 16000;
            bool& was = axisPushed_[half];
            if (pushed && !was) pressedPad_.push_back(half);
            was = pushed;
        }
        break;
    }
    default:
        break;
    }
}

void DesktopInput::apply(World& world, float dt, bool modalUp) {
    Input& input = world.platform().input;

    std::vector<Touch> touches = advanceTouchContacts(contacts_, dt);
    input.setTouches(std::move(touches));
    if (fingerCame_) input.noteFingerTouch();
    fingerCame_ = false;
    input.setPointer(pointer_);
    input.setAxis("Mouse X", mouseDelta_.x * 0.1f);
    input.setAxis("Mouse Y", mouseDelta_.y * 0.1f);
    input.setAxis("Mouse ScrollWheel", wheel_ * 0.1f);
    mouseDelta_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
    // Under a modal panel the game gets Esc alone, unless a controls panel is waiting for a
    // press to take or photo mode has hidden the panel.
    const bool keysHeldOff = modalUp && !input.capturing() && !world.platform().interfaceHidden;
    auto passes = [&](const std::string& name) { return !keysHeldOff || name == "escape"; };
    // A key pressed and let go between two frames still counts as pressed this frame.
    for (const std::string& name : pressed_)
        if (passes(name)) input.setKey(name, true);
    for (auto& [name, held] : keys_)
        input.setKey(name, held && passes(name));
    for (const std::string& name : pressedPad_)
        input.pressPad(name);
    if (world.platform().interfaceHidden) {
        // Photo mode holds the keys: they reach the photo alone (its own keys and its
        // action), and nothing drives, walks or acts.
        input.driving() = DrivingInput{};
        input.walking() = WalkingInput{};
        drovePreviousFrame_ = walkedPreviousFrame_ = clicked_ = false;
        const Bindings& bind = world.platform().bindings;
        for (const std::string& key : pressed_)
            if (key == bind.key(Action::Photo)) input.pressAction(Action::Photo);
        for (const std::string& button : pressedPad_)
            if (button == bind.pad(Action::Photo)) input.pressAction(Action::Photo);
        pressedPad_.clear();
        pressed_.clear();
        return;
    }
    if (input.capturing()) {
        // A controls panel is waiting for a press: it takes this one, nothing else acts.
        input.driving() = DrivingInput{};
        drovePreviousFrame_ = false;
        pressedPad_.clear();
        pressed_.clear();
        return;
    }

    const Bindings& bind = world.platform().bindings;
    auto keyHeld = [&](const std::string& name) {
        if (name.empty()) return false;
        auto it = keys_.find(name);
        return it != keys_.end() && it->second;
    };
    DrivingInput d = drivingFromKeys(bind, keyHeld);
    if (SDL_GameController* pad = activePad()) {
        const float dead = bind.deadZone();
        auto padOf = [&](Action a) { return padValue(pad, bind.pad(a), dead); };
        float steer = padOf(Action::SteerRight) - padOf(Action::SteerLeft);
        // Sensitivity shapes the stick: above 1 full lock comes sooner, below 1 later.
        if (steer != 0.0f) d.steerDigital = false;
        if (steer != 0.0f)
            d.steer = std::clamp(
                std::copysign(std::pow(std::abs(steer), 1.0f / bind.steerSensitivity()), steer),
                -1.0f, 1.0f);
        d.throttle = std::max(d.throttle, padOf(Action::Throttle));
        d.brake = std::max(d.brake, padOf(Action::Brake));
        d.handbrake = std::max(d.handbrake, padOf(Action::Handbrake));
    }
    const bool walking = walkingNow(world);
    WalkingInput w;
    if (walking) {
        auto held = [&](Action a) { return keyHeld(bind.key(a)) ? 1.0f : 0.0f; };
        w.move = glm::vec2(held(Action::WalkRight) - held(Action::WalkLeft),
                           held(Action::WalkForward) - held(Action::WalkBack));
        w.run = held(Action::Run) > 0.0f;
        if (SDL_GameController* pad = activePad()) {
            const float dead = bind.deadZone();
            auto padOf = [&](Action a) { return padValue(pad, bind.pad(a), dead); };
            w.move += glm::vec2(padOf(Action::WalkRight) - padOf(Action::WalkLeft),
                                padOf(Action::WalkForward) - padOf(Action::WalkBack));
            w.run = w.run || padOf(Action::Run) > 0.5f;
            // The right stick turns the view at up to this many degrees a second.
            constexpr float lookRate = 150.0f;
            w.look = glm::vec2(padOf(Action::LookRight) - padOf(Action::LookLeft),
                               padOf(Action::LookUp) - padOf(Action::LookDown)) *
                     lookRate * dt;
        }
        d = DrivingInput{}; // the car stands while its driver walks
    }
    // Like the driving inputs: keys and pad take over only while in use (and once more to
    // let go), so scripts and touch controls keep theirs; a turn adds to the frame's.
    WalkingInput& held = input.walking();
    const bool walkKeys = w.move != glm::vec2(0.0f) || w.run;
    if (walkKeys || walkedPreviousFrame_) {
        held.move = w.move;
        held.run = w.run;
    }
    walkedPreviousFrame_ = walkKeys;
    held.look += w.look;
    auto pressIf = [&](const std::string& name, bool isPad) {
        for (Action a : {Action::EnterExit, Action::Jump, Action::Recover, Action::Photo}) {
            if (a == Action::Recover && modalUp) continue; // not from under a panel
            if ((isPad ? bind.pad(a) : bind.key(a)) == name) input.pressAction(a);
        }
    };
    for (const std::string& key : pressed_)
        pressIf(key, false);
    for (const std::string& button : pressedPad_)
        pressIf(button, true);
    if (clicked_) input.pressAction(Action::EnterExit);
    clicked_ = false;

    // The on-screen controls write the same inputs: only take over while a key or the pad
    // is in use, and once more to let go.
    if (modalUp) d = DrivingInput{};
    bool driving = d.throttle != 0.0f || d.brake != 0.0f || d.steer != 0.0f || d.handbrake != 0.0f;
    if (driving || walkKeys || w.look != glm::vec2(0.0f)) input.noteKeysOrPad();
    if (driving || drovePreviousFrame_) input.driving() = d;
    drovePreviousFrame_ = driving;

    auto act = [&](Action a) {
        // Under a modal panel only Esc gets through, and only to leave the pause.
        if (modalUp && !(a == Action::Pause && world.time().timeScale == 0.0f)) return;
        if (a == Action::Pause) {
            pauseScene(world);
        } else if (a == Action::CameraView) {
            if (Scene* scene = world.scene())
                if (auto* camera = scene->findFirst<ChaseCamera>()) camera->CycleView();
        } else if (Vehicle* v = playerVehicle(world)) {
            if (a == Action::Lights) v->ToggleHeadlights();
            if (a == Action::IndicatorLeft) v->ToggleIndicator(int(Indicator::Left));
            if (a == Action::IndicatorRight) v->ToggleIndicator(int(Indicator::Right));
            if (a == Action::Hazards) v->ToggleIndicator(int(Indicator::All));
        }
    };
    constexpr Action pressable[] = {Action::Pause,          Action::Lights,  Action::IndicatorLeft,
                                    Action::IndicatorRight, Action::Hazards, Action::CameraView};
    for (const std::string& key : pressed_) {
        for (Action a : pressable)
            if (bind.key(a) == key) act(a);
        // Esc leaves the pause whatever key the pause was given.
        if (modalUp && key == "escape" && bind.key(Action::Pause) != key) act(Action::Pause);
    }
    for (const std::string& button : pressedPad_)
        for (Action a : pressable)
            if (bind.pad(a) == button) act(a);
    pressedPad_.clear();
    pressed_.clear();
}

} // namespace kerbside
