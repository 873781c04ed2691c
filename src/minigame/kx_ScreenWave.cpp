/*
 * Shows one of two overlay images at a peak opacity and fades it out in a straight line. PlayWave
 * picks the look and image and resets the clock. onFrame lowers the alpha until the image is
 * hidden, then clears shown_ so that later frames return early.
 */
#include "minigame/kx_ScreenWave.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/world/world.h"

#include <algorithm>

namespace kerbside {

void kx_ScreenWave::describe(TypeBuilder<kx_ScreenWave>& t) {
    t.field("vignette", &kx_ScreenWave::vignette);
    t.field("full", &kx_ScreenWave::full);
}

void kx_ScreenWave::PlayWave(const std::string& name, glm::vec4 color, int type) {
    struct Look {
        const char* name;
        float peak, length;
    };
    static constexpr Look looks[] = {
        {"little", 0.35f, 0.3f}, {"middle", 0.6f, 0.5f}, {"full", 1.0f, 1.2f}};
    Look look = looks[1];
    for (const Look& l : looks)
        if (name == l.name) look = l;
    // Both are hidden first, because a wave cut short may have left the other image visible.
    for (Image* i : {vignette.get(), full.get()})
        if (i) i->object().setActive(false);
    shown_ = type == 1 ? full.get() : vignette.get();
    last_ = name;
    Image* image = shown_.get();
    if (!image) return;
    image->color = glm::vec4(glm::vec3(color), look.peak * color.a);
    image->object().setActive(true);
    // A "little" wave with a colour alpha of 0.5 peaks at 0.175 and is at half that after 0.15
    // seconds.
    peak_ = look.peak * color.a;
    length_ = look.length;
    elapsed_ = 0.0f;
}

void kx_ScreenWave::onFrame() {
    Image* image = shown_.get();
    if (!image) return;
    elapsed_ += world().time().unscaledDeltaTime;
    float t = std::clamp(elapsed_ / length_, 0.0f, 1.0f);
    image->color.a = peak_ * (1.0f - t);
    if (t >= 1.0f) {
        image->object().setActive(false);
        shown_ = nullptr;
    }
}

} // namespace kerbside
