/*
 * Ranks three cars by distance each frame and hands the chain on when the player drives into the
 * trigger. The ranking sorts a copy of the distances, then finds the car for each place by
 * comparing values. Places go to the public fields and the labels; the trigger path uses none of
 * them.
 */
#include "driving/CheckpointSystem.h"

#include "driving/level_common.h"
#include "driving/race_standings.h"
#include "platform/data/registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace kerbside {

void CheckpointSystem::describe(TypeBuilder<CheckpointSystem>& t) {
    t.field("DistanceArrays", &CheckpointSystem::DistanceArrays);
    t.field("PlayerCar", &CheckpointSystem::PlayerCar);
    t.field("aiCar01", &CheckpointSystem::aiCar01);
    t.field("aiCar02", &CheckpointSystem::aiCar02);
    t.field("First", &CheckpointSystem::First);
    t.field("Second", &CheckpointSystem::Second);
    t.field("Three", &CheckpointSystem::Three);
    t.field("CarplayerText", &CheckpointSystem::CarplayerText);
    t.field("Car01Text", &CheckpointSystem::Car01Text);
    t.field("Car02Text", &CheckpointSystem::Car02Text);
    t.field("NextCheckPoint", &CheckpointSystem::NextCheckPoint);
}

// Each checkpoint hides its successor, so one that no other names as next is not hidden here.
void CheckpointSystem::onStart() {
    setShown(NextCheckPoint, false);
}

namespace {

// A label may be left unset; its text is then skipped.
void write(Text* label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

void CheckpointSystem::onFrame() {
    if (!PlayerCar) {
        // Standings start on the frame after the player's car is found.
        PlayerCar = activePlayerCar(*this);
        return;
    }
    auto d = raceDistances(*this, PlayerCar, aiCar01, aiCar02, warned_);
    // Without distances this frame, the fields and labels keep their last values.
    if (!d) return;
    // Sorting the copy leaves d in car order: player, first computer car, second.
    DistanceArrays = *d;
    std::sort(DistanceArrays.begin(), DistanceArrays.end());
    First = DistanceArrays[0];
    Second = DistanceArrays[1];
    Three = DistanceArrays[2];

    // The distances are compared as computed once above, never recomputed, so the sorted
    // copies match them bit for bit.
    const float u = (*d)[0], a1 = (*d)[1], a2 = (*d)[2];
    const float places[3] = {First, Second, Three};
    // With u = 12, a1 = 30 and a2 = 7 the places are 7, 12, 30: the second computer car gets place
    // 1, the player 2 and the first computer car 3.
    for (int place = 0; place < 3; ++place) {
        if (u == places[place])
            write(CarplayerText, playerPlaceText(place + 1, false));
        else if (a1 == places[place])
            write(Car01Text, placeText(place + 1));
        else if (a2 == places[place])
            write(Car02Text, placeText(place + 1));
    }
}

void CheckpointSystem::onTriggerEnter(Collider& other) {
    // A contact reported while this checkpoint is switched off must not advance the chain.
    if (!object().activeInHierarchy() || !other.object().compareTag("Player")) return;
    passCheckpoint(*this, NextCheckPoint);
}

} // namespace kerbside
