/*
 * Turns three distances into places on every physics step and passes the chain on when a car
 * enters the trigger. onPhysicsStep first needs the player's car, then two computer cars, then a
 * set of distances; until it has all three it leaves the standings and labels as they are.
 * onTriggerEnter depends on none of that.
 */
#include "driving/PositionManager.h"

#include "driving/race_standings.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <string>

namespace kerbside {

void PositionManager::describe(TypeBuilder<PositionManager>& t) {
    t.field("car_position", &PositionManager::car_position);
    t.field("Player", &PositionManager::Player);
    t.field("PlayerPosition", &PositionManager::PlayerPosition);
    t.field("aiPlayerPosition1", &PositionManager::aiPlayerPosition1);
    t.field("aiPlayerPosition2", &PositionManager::aiPlayerPosition2);
    t.field("AI", &PositionManager::AI);
    t.field("currentpos", &PositionManager::currentpos);
    t.field("aicurrentpos1", &PositionManager::aicurrentpos1);
    t.field("aicurrentpos2", &PositionManager::aicurrentpos2);
    t.field("Player_posText", &PositionManager::Player_posText);
    t.field("ai_1_posText", &PositionManager::ai_1_posText);
    t.field("ai_2_posText", &PositionManager::ai_2_posText);
    t.field("NextCheckPoint", &PositionManager::NextCheckPoint);
}

void PositionManager::onPhysicsStep() {
    if (!Player) {
        // Standings start on the step after the player's car is found.
        Player = activePlayerCar(*this);
        return;
    }
    // Guards the AI[0] and AI[1] reads below; entries past the second are not used. warned_ limits
    // this message to one, although the step runs many times a second.
    if (AI.size() < 2) {
        if (!warned_)
            logging::warning(object().path() + " (PositionManager): AI lists " +
                             std::to_string(AI.size()) + " computer cars, not two; no standings");
        warned_ = true;
        return;
    }
    auto d = raceDistances(*this, Player, AI[0], AI[1], warned_);
    if (!d) return;
    PlayerPosition = (*d)[0];
    aiPlayerPosition1 = (*d)[1];
    aiPlayerPosition2 = (*d)[2];
    // Only this copy is sorted. The three separate fields still tell which distance belongs to
    // which car, which the sorted array no longer does.
    car_position = *d;
    std::sort(car_position.begin(), car_position.end());

    // Each car's standing is the first sorted entry equal to its distance; the distances are
    // finite and compared as computed, so one always matches.
    auto standing = [this](float distance) {
        // Finding the first equal entry is what makes ties share a place: distances 12, 8 and 8
        // sort to 8, 8, 12, so the player gets index 2 (third) and both computer cars index 0
        // (first), with nobody second.
        auto it = std::find(car_position.begin(), car_position.end(), distance);
        return std::min(static_cast<int>(it - car_position.begin()), 2);
    };
    const int player = standing(PlayerPosition);
    const int ai1 = standing(aiPlayerPosition1);
    const int ai2 = standing(aiPlayerPosition2);
    currentpos = player + 1;
    aicurrentpos1 = ai1 + 1;
    aicurrentpos2 = ai2 + 1;
    if (Player_posText) Player_posText->text = playerPlaceText(currentpos, true);
    if (ai_1_posText) ai_1_posText->text = placeText(aicurrentpos1);
    if (ai_2_posText) ai_2_posText->text = placeText(aicurrentpos2);
}

void PositionManager::onTriggerEnter(Collider& other) {
    if (!object().activeInHierarchy()) return;
    // Either tag is enough, so whichever car arrives first advances the checkpoint for all of
    // them.
    if (!other.object().compareTag("Player") && !other.object().compareTag("aiCar")) return;
    passCheckpoint(*this, NextCheckPoint);
}

} // namespace kerbside
