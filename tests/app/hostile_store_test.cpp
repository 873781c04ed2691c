// Every scene of the game must run, and every visible button must be pressable, whatever
// the save store holds: values of the wrong type, out-of-range indices, extremes, NaN.

#include "core/save_keys.h"
#include "driving/run_recording.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kerbside {
namespace {

using test::TestWorld;

// The keys the game reads: the fixed ones, the per-car and per-level ones, and whatever a
// normal visit of every scene writes.
std::vector<std::string> gameKeys() {
    // A set, so a key found in several ways is listed once and the result is sorted. The order
    // matters: fillHostile draws its random values key by key, so the same list with the same seed
    // gives the same store.
    std::set<std::string> keys;
    for (std::string_view k : {keys::totalMoney,
                               keys::firstRunMoney,
                               keys::selectedPlayerCarIndex,
                               keys::startGame,
                               keys::playerNickname,
                               keys::firstColor,
                               keys::carLevelId,
                               keys::carLevelNum,
                               keys::maxLevel,
                               keys::levelId,
                               keys::levelNum,
                               keys::levelsUnlocked,
                               keys::isPark,
                               keys::selectedMap,
                               keys::weatherIndex,
                               keys::saveTime,
                               keys::rewardType,
                               keys::npa,
                               keys::mobileController,
                               keys::gradualThrottle,
                               keys::gameLanguage,
                               keys::masterVolume,
                               keys::currentResolution,
                               keys::resolutionWidth,
                               keys::resolutionHeight,
                               keys::resolutionIndex,
                               keys::fps,
                               keys::carId})
        keys.emplace(k);
    for (int car = 0; car < 10; ++car) {
        // Every item type for car indices 0 to 9, but only item 0 of each type.
        for (int f = 0; f < keys::itemTypeCount; ++f) {
            keys.insert(keys::carSelection(car, static_cast<keys::ItemType>(f)));
            keys.insert(keys::carItem(car, static_cast<keys::ItemType>(f), 0));
        }
        for (auto k : {keys::carMarker(car), keys::engineLevel(car), keys::speedLevel(car),
                       keys::brakeLevel(car), keys::reflectionStrength(car), keys::plate(car)})
            keys.insert(k);
    }
    for (int level = 0; level < 15; ++level) {
        keys.insert(keys::carMinutes(level));
        keys.insert(keys::carSeconds(level));
        keys.insert(keys::parkingGhost(level));
        keys.insert(keys::raceGhost(level));
        keys.insert(keys::offroadGhost(level));
    }
    keys.emplace(keys::ghostChoice);
    // A separate world with its own store, used only to learn key names. The store gathers what
    // all the scenes write, so keys not named above are picked up as well.
    TestWorld visit;
    for (auto& scene : visit.world.sceneList().entries()) {
        visit.world.loadSceneNow(scene.name);
        visit.frames(10);
    }
    for (auto& [k, v] : visit.store->entries())
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

void fillHostile(Store& store, const std::vector<std::string>& keys, unsigned seed) {
    // The generator's sequence is fixed by the C++ standard, and the plain remainders below avoid
    // the library's distributions, whose results may differ between platforms. A failure reported
    // for seed 2 can therefore be repeated anywhere.
    std::mt19937 rng(seed);
    const std::int32_t ints[] = {-1,
                                 -2,
                                 7,
                                 12,
                                 99,
                                 1000000,
                                 std::numeric_limits<int>::max(),
                                 std::numeric_limits<int>::min(),
                                 3,
                                 0};
    const float floats[] = {
        -1.0f, 1e30f, -1e30f, std::nanf(""), std::numeric_limits<float>::infinity(), 0.5f};
    const char* strings[] = {"", "İğüşöç ı", "999999999999", "-5", "\x01\x02", "34 TR 053"};
    // Recorded runs: whole ones of level 0 in each kind (with wild poses), cut short, newer.
    std::vector<std::vector<std::uint8_t>> runs = {{}, {'K', 'G', 'R', 1, 0}};
    for (int kind = 0; kind < 3; ++kind) {
        RunRecording r;
        r.header.kind = static_cast<RunKind>(kind);
        r.header.car = 7 + kind;
        // Thirty steps far from the origin, with an all-zero quaternion that has no length to
        // normalise by and so describes no rotation.
        r.steps.assign(30, CarPose{glm::vec3(1e6f, -1e6f, 3.0f), glm::quat(0, 0, 0, 0), {}, 255});
        runs.push_back(r.encode());
        // Cuts the whole run pushed just before to its first 20 bytes. The copy is complete before
        // `runs` can grow and move its elements, so the iterators are still good when they are
        // read.
        runs.push_back({runs.back().begin(), runs.back().begin() + 20});
        runs.push_back(r.encode());
        // Byte 3 holds the format version, after the letters K, G and R. With three entries for
        // each of the three kinds and the two short ones above, `runs` ends up with 11.
        runs.back()[3] = RunRecording::formatVersion + 1;
    }
    for (auto& k : keys) {
        // About half the time a recording key gets bytes that at least resemble a recording;
        // otherwise it falls through to a plain value of another type, like the rest.
        if (k.starts_with("Ghost") && rng() % 2) {
            store.setBytes(k, runs[rng() % runs.size()]);
            continue;
        }
        // The type is drawn without regard to what the game expects under the key, so a number may
        // be read where text was stored and the other way round.
        switch (rng() % 3) {
        case 0:
            store.setInt(k, ints[rng() % std::size(ints)]);
            break;
        case 1:
            store.setFloat(k, floats[rng() % std::size(floats)]);
            break;
        default:
            store.setString(k, strings[rng() % std::size(strings)]);
        }
    }
}

// Loads a scene on a hostile store and runs it; false when it did not load.
bool visit(TestWorld& w, const std::vector<std::string>& keys, unsigned seed,
           const std::string& scene) {
    // The store is filled before the load, so the scene's objects meet these values from their
    // first frame. Refilling with the same seed also undoes what an earlier button press wrote to
    // these keys.
    fillHostile(*w.store, keys, seed);
    if (!w.world.loadSceneNow(scene)) return false;
    w.frames(3);
    return true;
}

TEST(HostileStore, EverySceneRunsAndEveryButtonCanBePressed) {
    const std::vector<std::string> keys = gameKeys();
    int pressed = 0;
    for (unsigned seed = 1; seed <= 3; ++seed) {
        // One world for each seed: the scenes follow one another in it, as in a real session, and
        // only the listed keys are reset between visits.
        TestWorld w;
        std::vector<std::string> scenes;
        for (auto& e : w.world.sceneList().entries())
            scenes.push_back(e.name);
        for (auto& name : scenes) {
            SCOPED_TRACE("scene " + name + ", seed " + std::to_string(seed));
            ASSERT_TRUE(visit(w, keys, seed, name));
            // Paths are kept instead of pointers, because the next visit loads the scene anew and
            // the buttons found here are gone by then.
            std::vector<std::string> paths;
            for (Button* b : w.scene().findAll<Button>())
                if (b->interactable) paths.push_back(b->object().path());
            // Each button on a fresh visit, so one that leaves the scene hides no other.
            for (auto& path : paths) {
                SCOPED_TRACE("button " + path);
                ASSERT_TRUE(visit(w, keys, seed, name));
                Object* o = w.scene().findByPath(path);
                // The search may also return buttons on hidden objects; those are passed over, not
                // counted as failures.
                if (!o || !o->activeInHierarchy()) continue;
                if (auto* b = o->get<Button>(); b && b->click()) ++pressed;
                // Gives whatever the click started, such as a scene change, twenty frames to play
                // out before checking that a scene is still there.
                w.frames(20);
                ASSERT_NE(w.world.scene(), nullptr);
            }
        }
    }
    // Hidden buttons and refused clicks are skipped silently, so this total over the three seeds
    // proves that the loop really pressed something.
    EXPECT_GT(pressed, 20);
}

} // namespace
} // namespace kerbside
