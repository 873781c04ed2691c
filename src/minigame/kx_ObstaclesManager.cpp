/*
 * Recycles a fixed pool of child rows. A run starting on the event bus hides them and arms a
 * delay; onFrame then scrolls the active rows and brings in a hidden one whenever the set has
 * moved far enough. Active state is the pool's bookkeeping: an inactive row is a free one. After a
 * failed run the rows stay where they stopped until the next start clears them.
 */
#include "minigame/kx_ObstaclesManager.h"

#include "minigame/kx_EventBus.h"
#include "minigame/kx_GameManager.h"
#include "minigame/kx_ItemPickUp.h"
#include "minigame/kx_ObstacleRow.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <vector>

namespace kerbside {

void kx_ObstaclesManager::describe(TypeBuilder<kx_ObstaclesManager>& t) {
    t.field("spawnZ", &kx_ObstaclesManager::spawnZ);
    t.field("despawnZ", &kx_ObstaclesManager::despawnZ);
    t.field("playerZ", &kx_ObstaclesManager::playerZ);
    t.field("rowSpacing", &kx_ObstaclesManager::rowSpacing);
    t.field("firstRowDelay", &kx_ObstaclesManager::firstRowDelay);
    t.field("pointsPerObstacle", &kx_ObstaclesManager::pointsPerObstacle);
    t.field("usePool", &kx_ObstaclesManager::usePool);
    t.readout("rows", [](const kx_ObstaclesManager& m) { return m.activeRows(); });
}

void kx_ObstaclesManager::onCreate() {
    mode_ = store().getInt(kx_GameManager::ModeKey, 1);
    clear();
    listener_ = scene().system<kx_EventBus>().listen([this](const kx_Message& m) {
        if (m.kind == kx_Message::RunStarted) {
            // Read again for each run, because the stored mode may have changed since onCreate.
            mode_ = store().getInt(kx_GameManager::ModeKey, 1);
            clear();
            running_ = true;
            untilFirst_ = firstRowDelay;
            travelled_ = 0.0f;
        } else if (m.kind == kx_Message::RunFailed) {
            running_ = false;
        }
    });
}

void kx_ObstaclesManager::onDestroy() {
    scene().system<kx_EventBus>().stopListening(listener_);
}

void kx_ObstaclesManager::clear() {
    for (Object* child : object().children())
        if (child->get<kx_ObstacleRow>()) child->setActive(false);
}

int kx_ObstaclesManager::activeRows() const {
    int n = 0;
    for (Object* child : object().children())
        if (child->activeSelf() && child->get<kx_ObstacleRow>()) ++n;
    return n;
}

void kx_ObstaclesManager::spawnRow() {
    kx_GameManager* game = kx_GameManager::Instance();
    int level = game ? game->GetCurrentObstacleLevel() : 0;
    std::vector<Object*> free;
    for (Object* child : object().children())
        if (auto* row = child->get<kx_ObstacleRow>();
            row && !child->activeSelf() && row->level <= level)
            free.push_back(child);
    // With no hidden row of a low enough level the spawn is skipped, which also keeps the modulo
    // below from dividing by zero.
    if (free.empty()) return;
    seed_ = seed_ * 1664525u + 1013904223u;
    // The low eight bits are dropped because in a sequence of this kind they repeat after very
    // short cycles.
    Object* o = free[(seed_ >> 8) % free.size()];
    o->get<kx_ObstacleRow>()->passed = false;
    glm::vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x, p.y, spawnZ});
    o->setActive(true);
    // With the pool in use, items taken on an earlier pass were only hidden, so a reused row has
    // to show them again in mode 1.
    for (Object* item : o->children())
        if (item->get<kx_ItemPickUp>()) item->setActive(mode_ == 1);
}

void kx_ObstaclesManager::onFrame() {
    if (!running_) return;
    kx_GameManager* game = kx_GameManager::Instance();
    if (!game || game->isGameOver) return;
    const float dt = world().time().deltaTime;
    if (untilFirst_ > 0.0f) {
        untilFirst_ -= dt;
        return;
    }
    const float step = game->ScrollSpeed() * dt;
    travelled_ += step;
    // An empty set spawns at once, so the first row follows the delay without waiting for
    // rowSpacing. With the defaults a row crosses 68 units, so rows 14 apart keep up to five
    // active.
    if (travelled_ >= rowSpacing || activeRows() == 0) {
        travelled_ = 0.0f;
        spawnRow();
    }
    for (Object* child : object().children()) {
        auto* row = child->get<kx_ObstacleRow>();
        if (!row || !child->activeSelf()) continue;
        glm::vec3 p = child->transform().localPosition();
        p.z -= step;
        child->transform().setLocalPosition(p);
        // The flag makes a row score once, though it spends many frames between playerZ and
        // despawnZ.
        if (!row->passed && p.z < playerZ) {
            row->passed = true;
            if (mode_ == 2) game->SetProgresivePoint(pointsPerObstacle);
        }
        if (p.z < despawnZ) child->setActive(false);
    }
}

void kx_ObstaclesManager::ItemTaken(Object& item) {
    if (usePool)
        item.setActive(false);
    else
        scene().destroy(item);
}

void kx_ObstaclesManager::Explode(glm::vec3 at) {
    ++explosions_;
    logging::info("obstacle hit at " + std::to_string(at.x) + ", " + std::to_string(at.z));
    running_ = false;
}

} // namespace kerbside
