// The two checkpoint kinds: their standings labels for every order of the three cars, the
// first frame that only finds the player, the cars that advance each chain, and the broken
// setups that rank nothing instead of crashing.
#include "driving/CheckpointSystem.h"
#include "driving/PositionManager.h"
#include "platform/physics/physics_fixture.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kerbside::test {
namespace {

// A checkpoint at the origin, three cars on the z axis and three labels reading "-" until
// something writes them. The cars are bare objects: only their positions count.
struct RaceFixture {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& player = s.createObject("Player");
    Object& ai1 = s.createObject("Ai1");
    Object& ai2 = s.createObject("Ai2");
    Text& playerLabel = label("PlayerLabel");
    Text& ai1Label = label("Ai1Label");
    Text& ai2Label = label("Ai2Label");
    Object& gate = s.createObject("Gate");
    Object& next = s.createObject("Next");

    RaceFixture() {
        player.setTag("Player");
        player.add<Vehicle>();
        ai1.setTag("aiCar");
        ai2.setTag("aiCar");
    }
    Text& label(const char* name) {
        Text& text = s.createObject(name).add<Text>();
        text.text = "-";
        return text;
    }
    void registerPlayer() {
        s.system<VehiclePackage>().setActivePlayerVehicle(player.get<Vehicle>());
    }
    void placeCars(float u, float a1, float a2) {
        player.transform().setPosition({0, 0, u});
        ai1.transform().setPosition({0, 0, a1});
        ai2.transform().setPosition({0, 0, a2});
    }
    CheckpointSystem& checkpointSystem() {
        auto& c = gate.add<CheckpointSystem>();
        c.aiCar01 = &ai1;
        c.aiCar02 = &ai2;
        c.CarplayerText = &playerLabel;
        c.Car01Text = &ai1Label;
        c.Car02Text = &ai2Label;
        c.NextCheckPoint = &next;
        return c;
    }
    PositionManager& positionManager() {
        auto& c = gate.add<PositionManager>();
        c.AI = {&ai1, &ai2};
        c.Player_posText = &playerLabel;
        c.ai_1_posText = &ai1Label;
        c.ai_2_posText = &ai2Label;
        c.NextCheckPoint = &next;
        return c;
    }
    // One frame that is also exactly one physics step.
    void step(int n = 1) { t.frames(n, t.time().fixedDeltaTime); }
    std::string labels() const {
        return playerLabel.text + " " + ai1Label.text + " " + ai2Label.text;
    }
};

struct StandingsCase {
    float u, a1, a2;
    const char* checkpointSystem; // player, first and second computer car labels
    const char* positionManager;
};

TEST(RaceStandings, BothKindsLabelEveryOrderAndTie) {
    const StandingsCase cases[] = {
        {10, 20, 30, "1/3 2nd 3rd", "3/1st 2nd 3rd"},
        {20, 10, 30, "2/3 1st 3rd", "3/2nd 1st 3rd"},
        {30, 20, 10, "3/3 2nd 1st", "3/3rd 2nd 1st"},
        {20, 30, 10, "2/3 3rd 1st", "3/2nd 3rd 1st"},
        {30, 10, 20, "3/3 1st 2nd", "3/3rd 1st 2nd"},
        // All three level: each place serves the player first, so only its label is written.
        {10, 10, 10, "3/3 - -", "3/1st 1st 1st"},
        // The player level with one computer car: the player takes both places.
        {10, 10, 30, "2/3 - 3rd", "3/1st 1st 3rd"},
        {20, 10, 20, "3/3 1st -", "3/2nd 1st 2nd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + " " + std::to_string(c.a1) + " " + std::to_string(c.a2));
        for (bool manager : {false, true}) {
            RaceFixture f;
            f.registerPlayer();
            f.placeCars(c.u, c.a1, c.a2);
            if (manager)
                f.positionManager();
            else
                f.checkpointSystem();
            f.step(); // finds the player's car only
            EXPECT_EQ(f.labels(), "- - -");
            f.step();
            EXPECT_EQ(f.labels(), manager ? c.positionManager : c.checkpointSystem);
        }
    }
}

TEST(RaceStandings, StandingsFollowTheCarsAndTheSortedFields) {
    RaceFixture f;
    f.registerPlayer();
    f.placeCars(30, 20, 10);
    auto& pm = f.positionManager();
    f.step(2);
    EXPECT_EQ(pm.currentpos, 3);
    EXPECT_EQ(pm.aicurrentpos2, 1);
    EXPECT_FLOAT_EQ(pm.car_position[0], 10.0f);
    f.placeCars(5, 20, 10); // the player overtakes both
    f.step();
    EXPECT_EQ(f.labels(), "3/1st 3rd 2nd");
    EXPECT_EQ(pm.currentpos, 1);
    EXPECT_FLOAT_EQ(pm.PlayerPosition, 5.0f);
}

TEST(RaceStandings, NoPlayerVehicleYetSetsNothingThenLooksAgain) {
    for (bool manager : {false, true}) {
        RaceFixture f;
        f.placeCars(10, 20, 30);
        if (manager)
            f.positionManager();
        else
            f.checkpointSystem();
        f.step(5);
        EXPECT_EQ(f.labels(), "- - -");
        f.registerPlayer();
        f.step(2);
        EXPECT_EQ(f.labels(), manager ? "3/1st 2nd 3rd" : "1/3 2nd 3rd");
    }
}

// A computer car that is missing, destroyed or thrown to infinity, or an AI list that is
// short: that frame ranks nothing, the labels keep their text, one log line names the
// checkpoint, and the ranking comes back once the car does.
TEST(RaceStandings, BrokenCarsRankNothingAndSayWhereOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    enum Fault { Unset, Destroyed, Infinite, NotANumber, ShortList };
    for (Fault fault : {Unset, Destroyed, Infinite, NotANumber, ShortList}) {
        for (bool manager : {false, true}) {
            if (fault == ShortList && !manager) continue;
            SCOPED_TRACE(std::to_string(fault) +
                         (manager ? " PositionManager" : " CheckpointSystem"));
            RaceFixture f;
            f.registerPlayer();
            f.placeCars(10, 20, 30);
            CheckpointSystem* cs = manager ? nullptr : &f.checkpointSystem();
            PositionManager* pm = manager ? &f.positionManager() : nullptr;
            f.step(2);
            f.placeCars(30, 20, 10); // would turn the standings round
            Object* spare = &f.s.createObject("Spare");
            spare->transform().setPosition({0, 0, 20});
            if (fault == Unset) {
                if (cs) cs->aiCar02 = nullptr;
                if (pm) pm->AI[1] = nullptr;
            } else if (fault == Destroyed) {
                f.s.destroy(f.ai2);
            } else if (fault == ShortList) {
                pm->AI.pop_back();
            } else {
                f.ai2.transform().setPosition({0, 0, fault == Infinite ? inf : nan});
            }
            f.step(3);
            EXPECT_EQ(f.labels(), manager ? "3/1st 2nd 3rd" : "1/3 2nd 3rd");
            int lines = 0;
            for (const auto& l : f.t.log.lines)
                if (l.find("Gate") != std::string::npos &&
                    l.find("no standings") != std::string::npos)
                    ++lines;
            EXPECT_EQ(lines, 1);

            // Back in the race: ranking again.
            if (cs) cs->aiCar02 = spare;
            if (pm) pm->AI = {&f.ai1, spare};
            spare->transform().setPosition({0, 0, 40});
            f.step();
            EXPECT_EQ(f.labels(), manager ? "3/2nd 1st 3rd" : "2/3 1st 3rd");
        }
    }
}

// Passing a gate: real trigger contacts of a falling box tagged like each car.
struct PassCase {
    bool manager;
    const char* tag;
    bool advances;
};

TEST(RaceCheckpoints, ThePlayerAdvancesBothChainsAComputerCarOnlyPositionManagers) {
    const PassCase cases[] = {
        {false, "Player", true}, {false, "aiCar", false}, {false, "Untagged", false},
        {true, "Player", true},  {true, "aiCar", true},   {true, "Untagged", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manager ? "PositionManager " : "CheckpointSystem ") + c.tag);
        RaceFixture f;
        f.registerPlayer();
        f.placeCars(10, 20, 30);
        f.gate.transform().setPosition({50, 0, 0});
        auto& trigger = f.gate.add<BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {6, 6, 3};
        if (c.manager) {
            f.positionManager();
            f.next.setActive(false); // a PositionManager chain relies on its initial state
        } else {
            f.checkpointSystem(); // hides its next checkpoint when it starts
        }
        f.step(2);
        EXPECT_FALSE(f.next.activeInHierarchy());
        const std::string before = f.labels();

        box(f.s, "Car", {50, 1, 0}, true).setTag(c.tag);
        f.step(3);
        EXPECT_EQ(f.next.activeInHierarchy(), c.advances);
        EXPECT_EQ(f.gate.activeInHierarchy(), !c.advances);
        // A passed gate stops writing its labels.
        f.placeCars(30, 20, 10);
        f.step(2);
        if (c.advances)
            EXPECT_EQ(f.labels(), before);
        else
            EXPECT_NE(f.labels(), before);
    }
}

TEST(RaceCheckpoints, WithNoNextCheckpointPassingOnlyHidesTheGateAndUnsetLabelsAreSkipped) {
    for (bool manager : {false, true}) {
        RaceFixture f;
        f.registerPlayer();
        auto& trigger = f.gate.add<BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {6, 6, 3};
        // No next checkpoint, and no label for the player: the others are still written.
        if (manager) {
            auto& pm = f.positionManager();
            pm.NextCheckPoint = nullptr;
            pm.Player_posText = nullptr;
        } else {
            auto& cs = f.checkpointSystem();
            cs.NextCheckPoint = nullptr;
            cs.CarplayerText = nullptr;
        }
        f.placeCars(10, 20, 30);
        f.step(2);
        EXPECT_EQ(f.labels(), "- 2nd 3rd");
        box(f.s, "Car", {0, 1, 0}, true).setTag("Player");
        f.step(3);
        EXPECT_FALSE(f.gate.activeInHierarchy());
        EXPECT_TRUE(f.t.log.contains("no next checkpoint"));
    }
}

} // namespace
} // namespace kerbside::test
