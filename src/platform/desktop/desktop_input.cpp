#include "platform/desktop/desktop_input.h"

#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cctype>

namespace kerbside {

namespace {

std::string keyName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

float stick(Sint16 v) {
    float f = std::clamp(v / 32767.0f, -1.0f, 1.0f);
    constexpr float dead = 0.12f;
    if (std::abs(f) < dead) return 0.0f;
    return (f - std::copysign(dead, f)) / (1.0f - dead);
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
    if (pad_) SDL_GameControllerClose(pad_);
}

void DesktopInput::openController(int index) {
    if (pad_ || !SDL_IsGameController(index)) return;
    pad_ = SDL_GameControllerOpen(index);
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
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        contacts_[0] = Contact{pointer_, pointer_};
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (auto it = contacts_.find(0); it != contacts_.end()) it->second.ended = true;
        break;
    case SDL_MOUSEWHEEL:
        wheel_ += static_cast<float>(e.wheel.y);
        break;
    case SDL_FINGERDOWN: {
        int id = nextTouchId_++;
        fingers_[e.tfinger.fingerId] = id;
        glm::vec2 p = glm::vec2(e.tfinger.x, 1.0f - e.tfinger.y) * glm::vec2(drawable);
        contacts_[id] = Contact{p, p};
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
        openController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) pressed_.push_back("joystick start");
        break;
    default:
        break;
    }
}

void DesktopInput::apply(World& world, float dt) {
    Input& input = world.platform().input;

    std::vector<Touch> touches;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& c = it->second;
        Touch t;
        t.id = it->first;
        t.position = c.position;
        t.delta = c.began ? glm::vec2(0.0f) : c.position - c.last;
        t.duration = c.duration;
        t.phase = c.began                        ? TouchPhase::Began
                  : c.ended                      ? TouchPhase::Ended
                  : (t.delta != glm::vec2(0.0f)) ? TouchPhase::Moved
                                                 : TouchPhase::Stationary;
        touches.push_back(t);
        c.last = c.position;
        c.began = false;
        c.duration += dt;
        it = c.ended ? contacts_.erase(it) : std::next(it);
    }
    input.setTouches(std::move(touches));
    input.setPointer(pointer_);
    input.setAxis("Mouse X", mouseDelta_.x * 0.1f);
    input.setAxis("Mouse Y", mouseDelta_.y * 0.1f);
    input.setAxis("Mouse ScrollWheel", wheel_ * 0.1f);
    mouseDelta_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
    for (auto& [name, held] : keys_)
        input.setKey(name, held);

    auto held = [&](const char* a, const char* b) {
        auto k = [&](const char* n) {
            auto it = keys_.find(n);
            return it != keys_.end() && it->second;
        };
        return k(a) || k(b);
    };
    DrivingInput d;
    d.throttle = held("up", "w") ? 1.0f : 0.0f;
    d.brake = held("down", "s") ? 1.0f : 0.0f;
    d.steer = (held("right", "d") ? 1.0f : 0.0f) - (held("left", "a") ? 1.0f : 0.0f);
    d.handbrake = held("space", "space") ? 1.0f : 0.0f;
    if (pad_) {
        float steer = stick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX));
        if (steer != 0.0f) d.steer = steer;
        auto trigger = [&](SDL_GameControllerAxis a) {
            return std::clamp(SDL_GameControllerGetAxis(pad_, a) / 32767.0f, 0.0f, 1.0f);
        };
        d.throttle = std::max(d.throttle, trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        d.brake = std::max(d.brake, trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A)) d.handbrake = 1.0f;
    }
    // The on-screen controls write the same inputs: only take over while a key or the pad
    // is in use, and once more to let go.
    bool driving = d.throttle != 0.0f || d.brake != 0.0f || d.steer != 0.0f || d.handbrake != 0.0f;
    if (driving || drovePreviousFrame_) input.driving() = d;
    drovePreviousFrame_ = driving;

    for (const std::string& key : pressed_) {
        if (key == "escape" || key == "joystick start") {
            pauseScene(world);
        } else if (Vehicle* v = playerVehicle(world)) {
            if (key == "l") v->headlightsOn = !v->headlightsOn;
            if (key == "q")
                v->indicator = v->indicator == Indicator::Left ? Indicator::Off : Indicator::Left;
            if (key == "e")
                v->indicator = v->indicator == Indicator::Right ? Indicator::Off : Indicator::Right;
        }
    }
    pressed_.clear();
}

} // namespace kerbside
