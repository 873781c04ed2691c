/*
 * Rebuilds the whole readout from scratch on each late frame: manager() supplies the level's
 * state, the store supplies its number, and onLateFrame turns both into the badge, the label and
 * the bar. onStart runs the same pass once, so the widgets are set before the first late frame.
 */
#include "driving/ParkingLevelHud.h"

#include "core/save_keys.h"
#include "driving/LevelManager.h"
#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"
#include "settings/GameLanguage.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace kerbside {

namespace {

constexpr float holdSeconds = 4.0f; // the manager's hold

} // namespace

void ParkingLevelHud::describe(TypeBuilder<ParkingLevelHud>& t) {
    t.field("badge", &ParkingLevelHud::badge);
    t.field("levelText", &ParkingLevelHud::levelText);
    t.field("holdFill", &ParkingLevelHud::holdFill);
}

// Searches only while the cached reference is empty. The loop has no break, so with several active
// managers the last one found is kept.
LevelManager* ParkingLevelHud::manager() {
    if (!manager_) {
        for (Object* o : scene().findAllWithTag("Manager"))
            if (auto* m = o->get<LevelManager>(); m && o->activeInHierarchy()) manager_ = m;
    }
    return manager_.get();
}

void ParkingLevelHud::onStart() {
    onLateFrame();
}

void ParkingLevelHud::onLateFrame() {
    LevelManager* m = manager();
    // A level lost to an obstacle has no manager left; its number stays on the screen.
    levelSeen_ = levelSeen_ || m;
    if (Object* panel = badge.get()) panel->setActive(levelSeen_);
    if (Text* label = levelText.get()) {
        if (levelSeen_) {
            // The stored id counts from zero: 2 reads "Level 3". Widening before the addition
            // keeps the largest int from overflowing.
            const std::int64_t number = std::int64_t(store().getInt(keys::carLevelId)) + 1;
            const GameLanguage* language = GameLanguage::gl.get();
            const std::string word = language ? language->Say("Level") : "Level";
            label->text = word + " " + std::to_string(number);
        }
    }
    holdShare_ = 0.0f;
    if (m && m->is_Win && !m->winned) {
        // End_Time is the moment the hold completes: at 20 with the clock at 17, 3 seconds are
        // left and the share is 1 - 3/4 = 0.25.
        float left = m->End_Time - float(world().time().time);
        holdShare_ = std::clamp(1.0f - left / holdSeconds, 0.0f, 1.0f);
    }
    // The branch above is skipped after a win, so this keeps the bar full.
    if (m && m->winned) holdShare_ = 1.0f;
    if (Image* fill = holdFill.get()) fill->fillAmount = holdShare_;
}

} // namespace kerbside
