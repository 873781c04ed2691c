/*
 * Turns the two parked flags into a win and the running clock into a loss. Each frame onFrame()
 * either keeps one finishing check waiting or cancels it, then steps the clock when timeLimit is
 * set. The waiting sequence decides the win, while End_Time feeds just the digits on screen. win()
 * sets winned and TimeFailed() sets stopped_, and either flag makes onFrame() return at once. What
 * is left in dakika and saniye goes into the clock text and the stored record.
 */
#include "driving/LevelManager.h"

#include "core/save_keys.h"
#include "driving/level_common.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace kerbside {
namespace {

void setText(Text* text, const std::string& value) {
    if (text) text->text = value;
}

Object* objectOf(Text* text) {
    return text ? &text->object() : nullptr;
}

// Two digits with a leading "0" below ten; a value that stepped just below zero reads 0.
std::string twoDigits(float value) {
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(value)));
    return (value < 10.0f ? "0" : "") + std::to_string(whole);
}

} // namespace

void LevelManager::describe(TypeBuilder<LevelManager>& t) {
    t.field("_Front", &LevelManager::_Front);
    t.field("_Back", &LevelManager::_Back);
    t.field("winMenu", &LevelManager::winMenu);
    t.field("LoseMenu", &LevelManager::LoseMenu);
    t.field("TimerCountMen", &LevelManager::TimerCountMen);
    t.field("Controller", &LevelManager::Controller);
    t.field("dashboardPanel", &LevelManager::dashboardPanel);
    t.field("optionsPanel", &LevelManager::optionsPanel);
    t.field("is_Win", &LevelManager::is_Win);
    t.field("winned", &LevelManager::winned);
    t.field("Skor", &LevelManager::Skor);
    t.field("canLoadinnn", &LevelManager::canLoadinnn);
    t.field("End_Time", &LevelManager::End_Time);
    t.field("CountDownText", &LevelManager::CountDownText);
    t.field("moneytext", &LevelManager::moneytext);
    t.field("ParkMeshRender", &LevelManager::ParkMeshRender);
    t.field("ArrowGizmo", &LevelManager::ArrowGizmo);
    t.field("AlarmSound", &LevelManager::AlarmSound);
    t.field("timeLimit", &LevelManager::timeLimit);
    t.field("TimeDownMenu", &LevelManager::TimeDownMenu);
    t.field("currentTime", &LevelManager::currentTime);
    t.field("CarOutSideColor", &LevelManager::CarOutSideColor);
    t.field("CarinSideColor", &LevelManager::CarinSideColor);
    t.field("_text", &LevelManager::_text);
    t.field("saniye", &LevelManager::saniye);
    t.field("dakika", &LevelManager::dakika);
    t.method("TimeDown", &LevelManager::TimeDown);
    t.method("TimeFailed", &LevelManager::TimeFailed);
}

float LevelManager::now() const {
    return static_cast<float>(world().time().time);
}

void LevelManager::onStart() {
    setShown(ArrowGizmo, true);
    setShown(TimeDownMenu, timeLimit);
    End_Time = now() + 4.0f;
    setText(CountDownText, "3");
}

void LevelManager::onFrame() {
    if (winned || stopped_) return;
    if (_Front && _Back) {
        // One hold waits at a time; without this flag every parked frame would start another
        // sequence.
        if (!checkPending_) {
            checkPending_ = true;
            check_ = startSequence(CheckTimeToFinisheD());
        }
        is_Win = true;
        setMarkingColor(CarinSideColor);
        setShown(ArrowGizmo, false);
        if (canLoadinnn) {
            setShown(TimerCountMen, true);
            setShown(objectOf(CountDownText), true);
        }
        // End_Time was last set while the car was outside, so the digits run 3, 2, 1, 0: with 2.5
        // seconds left this shows 2.
        const float left = std::max(0.0f, std::trunc(End_Time - now()));
        setText(CountDownText, std::to_string(static_cast<int>(left)));
    } else {
        // Leaving the spot discards the time already held: after three seconds inside and a moment
        // outside, the next hold again lasts the full four.
        cancelFinishingCheck();
        is_Win = false;
        setShown(TimerCountMen, false);
        End_Time = now() + 4.0f;
        setText(CountDownText, "3");
        setMarkingColor(CarOutSideColor);
        setShown(ArrowGizmo, true);
    }
    if (timeLimit) TimeDown();
}

Sequence LevelManager::CheckTimeToFinisheD() {
    co_await wait(4.0);
    // The ended sequence is forgotten before the outcome is decided, so a check that does not win
    // leaves onFrame() able to start a new one.
    checkPending_ = false;
    check_ = 0;
    if (is_Win && !Skor) win();
}

void LevelManager::cancelFinishingCheck() {
    if (!checkPending_) return;
    stopSequence(check_);
    check_ = 0;
    checkPending_ = false;
}

void LevelManager::TimeDown() {
    // When the seconds run out with a minute left, the borrow happens one frame later: 1 minute
    // and -0.01 seconds become 0 minutes and 59 seconds.
    if (saniye > 0.0f) {
        saniye -= world().time().deltaTime;
        setText(_text, ReadCurrentTime());
    } else {
        saniye = 59.0f;
        if (dakika >= 1.0f) {
            dakika -= 1.0f;
        } else {
            saniye = 0.0f;
            dakika = 0.0f;
            setText(_text, "0:00");
        }
    }
    // With dakika at 0, the step that takes saniye to zero or below loses the level in the same
    // frame.
    if (dakika <= 0.0f && saniye <= 0.0f) TimeFailed();
}

std::string LevelManager::ReadCurrentTime() const {
    return twoDigits(dakika) + ":" + twoDigits(saniye);
}

void LevelManager::TimeFailed() {
    if (winned || stopped_) return; // a level ends once
    tellLossReason(LoseMenu, lossByTime);
    setShown(LoseMenu, true);
    hideDrivingPanels();
    setText(_text, "00:00");
    freezePlayerCar(*this);
    stopped_ = true;
    // CheckTimeToFinisheD() tests is_Win and Skor but not stopped_, so a hold left waiting here
    // could still win a level already lost.
    cancelFinishingCheck();
}

int LevelManager::reward() const {
    const std::int64_t id = store().getInt(keys::carLevelId);
    const std::int64_t seconds = static_cast<std::int64_t>(std::trunc(saniye));
    // Level id 2 with 37.8 in saniye pays 500 + 1000 + 20 * 37 = 2240. The 64-bit operands keep
    // the products from overflowing an int.
    return saturatingAdd(500 + 500 * id, 20 * seconds);
}

void LevelManager::win() {
    winned = true;
    Skor = true;
    freezePlayerCar(*this);

    Store& s = store();
    const int id = s.getInt(keys::carLevelId);
    const std::string minutesKey = keys::carMinutes(id);
    const std::string secondsKey = keys::carSeconds(id);
    // More time left is the better record. Against a stored 1:20, finishing with 1:35 replaces the
    // seconds here, while 2:05 is left to the next test, which replaces both parts although 5 is
    // less than 20.
    if (s.getFloat(minutesKey) == dakika && s.getFloat(secondsKey) < saniye)
        s.setFloat(secondsKey, saniye);
    if (s.getFloat(minutesKey) < dakika) {
        s.setFloat(minutesKey, dakika);
        s.setFloat(secondsKey, saniye);
    }

    setText(currentTime, ReadCurrentTime());
    const int pay = reward();
    setText(moneytext, "Para: " + std::to_string(pay) + " $");
    s.setInt(keys::totalMoney, saturatingAdd(s.getInt(keys::totalMoney), pay));

    const int unlocked = s.getInt(keys::carLevelNum);
    // Only a win on the last unlocked level opens another: with 3 unlocked, winning id 2 makes it
    // 4, while replaying id 0 changes nothing. The count stops at maxLevel, and the cast keeps id
    // + 1 from overflowing.
    if (unlocked < s.getInt(keys::maxLevel) && static_cast<std::int64_t>(id) + 1 == unlocked)
        s.setInt(keys::carLevelNum, unlocked + 1);

    setShown(winMenu, true);
    hideDrivingPanels();
}

void LevelManager::hideDrivingPanels() {
    setShown(TimerCountMen, false);
    setShown(objectOf(CountDownText), false);
    setShown(Controller, false);
    setShown(dashboardPanel, false);
    setShown(optionsPanel, false);
    setShown(TimeDownMenu, false);
}

void LevelManager::setMarkingColor(const glm::vec4& color) {
    if (!ParkMeshRender) return;
    Material* m = ParkMeshRender->material(0);
    // This runs on every frame until the level ends, so the colour is written just when it
    // differs.
    if (m && m->color() != color) m->setColor(color);
}

} // namespace kerbside
