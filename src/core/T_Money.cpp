/*
 * Holds the player's money as a running total plus pending_, the part that count-ups have yet to
 * add. ChangeMoney lands an amount at once, while SetMoney starts a coroutine that moves it from
 * pending_ into the total frame by frame. The store receives the sum of both, and disabling or
 * destroying the wallet lands what is left.
 */
#include "core/T_Money.h"

#include "core/money_text.h"
#include "core/save_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerbside {

namespace {

constexpr std::int64_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t intMax = std::numeric_limits<std::int32_t>::max();

// Sums are made in 64 bits and clamped here, so a total past the int range stays at the limit
// instead of wrapping round to a negative amount.
int saturate(std::int64_t v) {
    return static_cast<int>(std::clamp(v, intMin, intMax));
}

} // namespace

void T_Money::describe(TypeBuilder<T_Money>& t) {
    t.field("totalMoney", &T_Money::totalMoney);
    t.field("totalMoneyText", &T_Money::totalMoneyText);
    t.field("showbuycoinWindow", &T_Money::showbuycoinWindow);
    t.field("buyClip", &T_Money::buyClip);
    t.field("errorClip", &T_Money::errorClip);
    t.field("testMoneyTake", &T_Money::testMoneyTake);
    t.field("deletedata", &T_Money::deletedata);
    t.field("increaseSpeed", &T_Money::increaseSpeed);
    t.method("ChangeMoney", &T_Money::ChangeMoney);
    t.method("SetMoney", &T_Money::SetMoney);
    t.method("UpdateDisplay", &T_Money::UpdateDisplay);
    t.method("PlayAudio", &T_Money::PlayAudio);
}

void T_Money::onStart() {
    audioSource = object().get<AudioSource>();
    if (testMoneyTake) {
        ChangeMoney(testMoney);
    } else if (store().getInt(keys::firstRunMoney) != keys::ownedMarker) {
        ChangeMoney(startingMoney);
        // The marker is written after the money, and later starts find it and skip the gift. A
        // first run from 0 stores 9500, which the read below brings back.
        store().setInt(keys::firstRunMoney, keys::ownedMarker);
    }
    totalMoney = store().getInt(keys::totalMoney);
    UpdateDisplay();
}

void T_Money::onFrame() {
    if (deletedata) store().deleteAll();
}

void T_Money::onDisable() {
    settlePending();
}

void T_Money::onDestroy() {
    settlePending();
}

int T_Money::settledTotal() const {
    return saturate(totalMoney + pending_);
}

void T_Money::addSaturated(std::int64_t amount) {
    totalMoney = saturate(totalMoney + amount);
}

// The store always holds what the player will own once the count-ups finish, so a change
// made during a count-up, or a scene change, never loses money.
void T_Money::storeTotal() {
    store().setInt(keys::totalMoney, settledTotal());
}

// Runs from both onDisable and onDestroy; the second call finds pending_ at 0 and returns.
void T_Money::settlePending() {
    if (pending_ == 0) return;
    stopAllSequences(); // the wallet's only sequences are its count-ups
    addSaturated(pending_);
    // Cleared before storing, because storeTotal adds pending_ to the total and would count the
    // amount twice.
    pending_ = 0;
    storeTotal();
}

void T_Money::ChangeMoney(int value) {
    addSaturated(value);
    UpdateDisplay();
    storeTotal();
}

// Testing for "not above zero" also sends a NaN duration down the immediate path.
void T_Money::SetMoney(int value) {
    // A zero or negative duration would divide by zero: land the amount at once instead.
    if (value <= 0 || !(increaseSpeed > 0.0f)) {
        addSaturated(value);
        UpdateDisplay();
        storeTotal();
        return;
    }
    startSequence(IncreaseMoneyWithSpeed(value));
}

Sequence T_Money::IncreaseMoneyWithSpeed(int value) {
    // Each count-up adds exactly its own amount; other changes made meanwhile add theirs.
    std::int64_t remaining = value;
    pending_ += remaining;
    // Money per second: 500 over 2 seconds gives 250. A frame of 0.01 s then yields 2.5, so 2 land
    // and 0.5 is carried; the next frame reaches 3.0 and lands 3.
    const float increaseAmount = static_cast<float>(value) / increaseSpeed;
    float currentAmount = 0.0f;
    while (remaining > 0) {
        currentAmount += increaseAmount * world().time().deltaTime;
        auto n = static_cast<std::int64_t>(std::floor(currentAmount));
        // The upper bound keeps a long last frame from paying out more than the amount asked for.
        n = std::clamp<std::int64_t>(n, 0, remaining);
        currentAmount -= static_cast<float>(n);
        addSaturated(n);
        remaining -= n;
        // The total, remaining and pending_ move by the same n, so short of the int limit
        // settledTotal() stays the same throughout the count-up.
        pending_ -= n;
        // Leaves without waiting another frame; the label and the store are brought up to date
        // after the loop.
        if (remaining == 0) break;
        UpdateDisplay();
        co_await nextFrame();
    }
    UpdateDisplay();
    storeTotal();
}

void T_Money::UpdateDisplay() {
    if (totalMoneyText) totalMoneyText->text = moneyText(totalMoney);
}

void T_Money::PlayAudio(int id) {
    AudioClip* clip = id == 0 ? buyClip : errorClip;
    if (!audioSource || !clip) {
        logging::warning(object().path() + ": T_Money cannot play sound " + std::to_string(id) +
                         (audioSource ? ": no clip" : ": no AudioSource on its object"));
        return;
    }
    audioSource->playOneShot(clip);
}

} // namespace kerbside
