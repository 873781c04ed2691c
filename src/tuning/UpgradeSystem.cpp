/*
 * Sells engine, speed and brake levels for the selected car. Each of the three is described by a
 * Line that bundles its level, labels, prices and store key, so one set of methods serves them
 * all. LoadUpgrade brings the stored levels into the component's fields; buy then works from those
 * fields, charges the price, stores the raised level and redraws. LoadUpgrade therefore has to run
 * after a change of car and before a purchase.
 */
#include "tuning/UpgradeSystem.h"

#include "core/MainMenu.h"
#include "core/T_Money.h"
#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace kerbside {

void UpgradeSystem::describe(TypeBuilder<UpgradeSystem>& t) {
    t.field("tEngine", &UpgradeSystem::tEngine);
    t.field("tSpeed", &UpgradeSystem::tSpeed);
    t.field("tBrake", &UpgradeSystem::tBrake);
    t.field("maxUpgradeLevel", &UpgradeSystem::maxUpgradeLevel);
    t.field("EngineTXT", &UpgradeSystem::EngineTXT);
    t.field("SpeedTXT", &UpgradeSystem::SpeedTXT);
    t.field("BrakeTXT", &UpgradeSystem::BrakeTXT);
    t.field("enginePrice", &UpgradeSystem::enginePrice);
    t.field("speedPrice", &UpgradeSystem::speedPrice);
    t.field("brakePrice", &UpgradeSystem::brakePrice);
    t.field("enginePriceText", &UpgradeSystem::enginePriceText);
    t.field("speedPriceText", &UpgradeSystem::speedPriceText);
    t.field("brakePriceText", &UpgradeSystem::brakePriceText);
    t.field("particleEffect", &UpgradeSystem::particleEffect);
    t.method("LoadUpgrade", &UpgradeSystem::LoadUpgrade);
    t.method("EngineUpgrade", &UpgradeSystem::EngineUpgrade);
    t.method("SpeedUpgrade", &UpgradeSystem::SpeedUpgrade);
    t.method("BrakeUpgrade", &UpgradeSystem::BrakeUpgrade);
    t.method("ToggleUpgradeMenu", &UpgradeSystem::ToggleUpgradeMenu);
    t.method("OpenUpgrade", &UpgradeSystem::OpenUpgrade);
}

// A new Line is built on each call, yet a level written through it lands in tEngine; LoadUpgrade
// and buy depend on that.
UpgradeSystem::Line UpgradeSystem::engine() {
    return {"engine", tEngine, EngineTXT, enginePrice, enginePriceText, &keys::engineLevel};
}
UpgradeSystem::Line UpgradeSystem::speed() {
    return {"speed", tSpeed, SpeedTXT, speedPrice, speedPriceText, &keys::speedLevel};
}
UpgradeSystem::Line UpgradeSystem::brake() {
    return {"brake", tBrake, BrakeTXT, brakePrice, brakePriceText, &keys::brakeLevel};
}

// A missing T_Money is only logged here, as the levels can still be shown and buy searches again.
void UpgradeSystem::onStart() {
    tMoney = scene().findFirst<T_Money>(true);
    if (!tMoney) logging::error(object().path() + ": UpgradeSystem finds no T_Money in the scene");
    LoadUpgrade();
}

int UpgradeSystem::selectedCar() const {
    return store().getInt(keys::selectedPlayerCarIndex, 0);
}

bool UpgradeSystem::carOwned(int car) const {
    return store().getInt(keys::carMarker(car)) == keys::ownedMarker;
}

int UpgradeSystem::storedLevel(const Line& line, int car) const {
    const int stored = store().getInt(line.key(car), 0);
    // With a top of 4, a stored 6 reads as 4; the store itself is not corrected. The inner max
    // keeps clamp's bounds in order if maxUpgradeLevel is negative.
    const int level = std::clamp(stored, 0, std::max(maxUpgradeLevel, 0));
    if (level != stored)
        logging::warning(line.key(car) + " holds " + std::to_string(stored) + "; using level " +
                         std::to_string(level));
    return level;
}

void UpgradeSystem::showLevel(const Line& line) const {
    if (line.levelText)
        line.levelText->text = std::to_string(line.level) + " /" + std::to_string(maxUpgradeLevel);
}

// Prices are indexed by the level being left: at level 0 the first price buys level 1. The result
// -1 means no price, which showPrice turns into a blank and buy into a refusal.
int UpgradeSystem::nextPrice(const Line& line) const {
    if (line.level < 0 || line.level >= static_cast<int>(line.prices.size())) {
        logging::error(object().path() + ": UpgradeSystem has no " + line.name +
                       " price for level " + std::to_string(line.level) + " (" +
                       std::to_string(line.prices.size()) + " prices)");
        return -1;
    }
    return line.prices[static_cast<std::size_t>(line.level)];
}

void UpgradeSystem::showPrice(const Line& line) const {
    if (!line.priceText) return;
    if (line.level >= maxUpgradeLevel) {
        line.priceText->text = completedText;
        return;
    }
    const int price = nextPrice(line);
    line.priceText->text = price < 0 ? std::string() : std::to_string(price) + " $";
}

void UpgradeSystem::LoadUpgrade() {
    for (const Line& line : {engine(), speed(), brake()}) {
        line.level = storedLevel(line, selectedCar());
        showLevel(line);
    }
    if (tMoney) tMoney->UpdateDisplay();
    for (const Line& line : {engine(), speed(), brake()})
        showPrice(line);
}

void UpgradeSystem::buy(const Line& line) {
    if (line.level >= maxUpgradeLevel) return;
    // A tap can come before this menu's start-up (the frame it was first shown).
    if (!tMoney) tMoney = scene().findFirst<T_Money>(true);
    if (!tMoney) {
        logging::error(object().path() + ": UpgradeSystem cannot sell without a T_Money");
        return;
    }
    const int price = nextPrice(line);
    if (price < 0) return;
    // The balance is read from the store, not from tMoney, and equal money is enough to buy.
    const int money = store().getInt(keys::totalMoney, 0);
    if (money < price) {
        tMoney->PlayAudio(1);
        return;
    }
    tMoney->SetMoney(-price);
    // Raised first, since the store write and both labels read line.level. Going from 1 to 2 with
    // a top of 4 stores 2 and shows "2 /4" with the third price.
    ++line.level;
    store().setInt(line.key(selectedCar()), line.level);
    tMoney->UpdateDisplay();
    showLevel(line);
    showPrice(line);
    tMoney->PlayAudio(0);
    startSequence(purchaseEffect());
}

void UpgradeSystem::EngineUpgrade() {
    buy(engine());
}
void UpgradeSystem::SpeedUpgrade() {
    buy(speed());
}
void UpgradeSystem::BrakeUpgrade() {
    buy(brake());
}

// A coroutine, so buy can return while the effect plays. After the wait only the local Ref is
// used, so a change of particleEffect in between does not matter.
Sequence UpgradeSystem::purchaseEffect() {
    if (!particleEffect) co_return;
    // The one that was played is stopped, if it still exists a second later.
    Ref<ParticleSystem> effect = particleEffect;
    effect->play();
    co_await wait(1.0);
    if (effect) effect->stop();
}

void UpgradeSystem::ToggleUpgradeMenu(std::string target) {
    if (!carOwned(selectedCar())) return;
    // A match under this object wins; the scene path is tried only when there is none.
    Object* menu = object().find(target);
    if (!menu) menu = scene().findByPath(target);
    if (!menu) {
        logging::error(object().path() + ": ToggleUpgradeMenu finds no object \"" + target + "\"");
        return;
    }
    menu->setActive(!menu->activeSelf());
}

void UpgradeSystem::OpenUpgrade() {
    MainMenu* garage = MainMenu::Instance(scene());
    // Without a garage menu the stored selection stands in for the shown car. A car that is not
    // owned leaves the levels and labels as they were.
    const int shown = garage ? garage->carIndex : selectedCar();
    if (carOwned(shown)) LoadUpgrade();
}

} // namespace kerbside
