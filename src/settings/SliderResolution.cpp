/*
 * Turns a choice from 1 to 3 into a rendering size or a frame rate, stores it and passes it to the
 * device. Creation replays the stored choices or, when no earlier start is recorded, measures the
 * screen and picks three quarters of it. The index form of SetResolution scales the measured size
 * and hands over to the width and height form, so standartwidth and standartheight must be filled
 * in first.
 */
#include "settings/SliderResolution.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

namespace kerbside {

namespace {

// No display is larger; a stored size beyond it is damage, not a screen.
constexpr int kLargestSide = 16384;

bool plausible(int side) {
    return side >= 1 && side <= kLargestSide;
}

} // namespace

void SliderResolution::describe(TypeBuilder<SliderResolution>& t) {
    t.field("resolutionMarks", &SliderResolution::resolutionMarks);
    t.field("fpsMarks", &SliderResolution::fpsMarks);
    // The cast selects the overload that takes an index; the bare name would be ambiguous.
    t.method("SetResolution",
             static_cast<void (SliderResolution::*)(int)>(&SliderResolution::SetResolution));
    t.method("SetTargetFps", &SliderResolution::SetTargetFps);
}

void SliderResolution::onCreate() {
    Store& s = store();
    if (s.getInt(keys::currentResolution, 0) != 0) {
        standartwidth = s.getInt(keys::resolutionWidth, 0);
        standartheight = s.getInt(keys::resolutionHeight, 0);
        SetResolution(s.getInt(keys::resolutionIndex, 0));
        // A missing rate reads as 0, which leaves the device's frame rate alone.
        SetTargetFps(s.getInt(keys::fps, 0));
        return;
    }
    // The first start measures the screen once; later choices are fractions of it.
    Resolution screen = world().platform().device->screen();
    standartwidth = screen.width;
    standartheight = screen.height;
    s.setInt(keys::resolutionWidth, standartwidth);
    s.setInt(keys::resolutionHeight, standartheight);
    SetResolution(2);
    // Stored, not applied: the first run goes at the platform's own rate.
    s.setInt(keys::fps, 2);
    mark(fpsMarks, 2);
    // Marks the first start as done, so later ones take the branch above and reuse the stored
    // size.
    s.setInt(keys::currentResolution, 1);
}

void SliderResolution::SetResolution(int index) {
    // Stored before any check: an index outside 1 to 3 is kept and updates the marks, but does not
    // touch the resolution.
    store().setInt(keys::resolutionIndex, index);
    int choice = store().getInt(keys::resolutionIndex, 0);
    mark(resolutionMarks, choice);
    if (choice < 1 || choice > 3) return;
    if (!plausible(standartwidth) || !plausible(standartheight)) {
        logging::warning("stored screen size " + std::to_string(standartwidth) + "x" +
                         std::to_string(standartheight) +
                         " (\"witdh\", \"height\") is not a screen; the resolution is left as "
                         "it is");
        return;
    }
    // Whole pixels, truncated toward zero: 1080 x 2340 at three quarters is 810 x 1755.
    auto scaled = [choice](int side) {
        // Multiplying before dividing keeps the fraction: 1366 * 3 / 4 is 1024, whereas 3 / 4 on
        // its own would be 0 in whole numbers.
        return choice == 3 ? side : choice == 2 ? side * 3 / 4 : side / 2;
    };
    SetResolution(scaled(standartwidth), scaled(standartheight));
}

void SliderResolution::SetResolution(int width, int height) {
    // Still needed after the check on the stored size: a side of 1 passes there, but its half is
    // 0.
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        logging::warning("rendering resolution " + std::to_string(width) + "x" +
                         std::to_string(height) +
                         " is not usable; the resolution is left as it is");
        return;
    }
    Device& device = *world().platform().device;
    device.setRendering({width, height}, device.fullScreen());
}

void SliderResolution::SetTargetFps(int fpsIndex) {
    store().setInt(keys::fps, fpsIndex);
    int choice = store().getInt(keys::fps, 0);
    mark(fpsMarks, choice);
    static constexpr int kRates[] = {30, 60, 120};
    // Must come before the lookup, since choices 1 to 3 become array positions 0 to 2.
    if (choice < 1 || choice > 3) return;
    world().platform().device->setTargetFrameRate(kRates[choice - 1]);
}

void SliderResolution::mark(const std::vector<Ref<Object>>& marks, int choice) {
    // List positions count from 0 and choices from 1, so choice 2 activates the second mark and
    // deactivates the others. Unset entries are skipped.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (Object* m = marks[i].get()) m->setActive(static_cast<int>(i) + 1 == choice);
}

} // namespace kerbside
