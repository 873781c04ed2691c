/*
 * Moves an object's scale and image alpha in a straight line between a clip's two ends. Play
 * selects a clip by name and poses its start; onFrame then adds time, turns it into a progress
 * from 0 to 1 and applies that until the clip is done. The current clip is kept by name and looked
 * up on each use, so no pointer into clips is held between frames.
 */
#include "platform/ui/animator.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("clips", &Animator::clips);
    t.field("showClip", &Animator::showClip);
    t.field("hideClip", &Animator::hideClip);
    t.field("unscaledTime", &Animator::unscaledTime);
    t.method("Play", &Animator::Play);
    t.readout("clip", [](const Animator& a) { return a.currentClip(); });
}

const AnimatorClip* Animator::find(const std::string& name) const {
    for (const AnimatorClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animator::Play(const std::string& name) {
    if (!find(name)) {
        logging::warning("Animator on \"" + object().path() + "\" has no clip \"" + name + "\"");
        return false;
    }
    current_ = name;
    elapsed_ = 0.0f;
    playing_ = true;
    ++plays_;
    // Poses the start at once, so the old pose is not left in place until the next onFrame.
    apply(0.0f);
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = std::find_if(flags_.begin(), flags_.end(), [&](auto& f) { return f.first == name; });
    if (it == flags_.end())
        flags_.emplace_back(name, value);
    else
        it->second = value;
    // The old value is not compared, so setting "show" to the value it already has restarts the
    // clip.
    if (name == "show") Play(value ? showClip : hideClip);
}

bool Animator::GetBool(const std::string& name) const {
    for (auto& f : flags_)
        if (f.first == name) return f.second;
    return false;
}

float Animator::normalizedTime() const {
    if (!playing_) return 1.0f;
    const AnimatorClip* c = find(current_);
    // A zero, negative or NaN length counts as finished, which also avoids dividing by zero.
    if (!c || !(c->length > 0.0f)) return 1.0f;
    return std::clamp(elapsed_ / c->length, 0.0f, 1.0f);
}

void Animator::apply(float t) {
    const AnimatorClip* c = find(current_);
    if (!c) return;
    // With scale 0.6 to 1 and t at 0.5, this sets 0.8.
    transform().setLocalScale(glm::mix(c->scaleFrom, c->scaleTo, t));
    if (Image* image = object().get<Image>())
        image->color.a = c->alphaFrom + (c->alphaTo - c->alphaFrom) * t;
}

void Animator::onFrame() {
    if (!playing_) return;
    const Time& time = world().time();
    elapsed_ += unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    float t = normalizedTime();
    apply(t);
    // Cleared after apply, so the end pose is written before updates stop.
    if (t >= 1.0f) playing_ = false;
}

} // namespace kerbside
