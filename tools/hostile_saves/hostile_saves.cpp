// Hostile saves: fills every key the game reads with random and boundary values (wrong types,
// negative and huge ints, NaN and infinite floats, long and invalid UTF-8 strings, indices
// out of every range, bytes that are noise or damaged recorded runs), then runs every scene
// headless for a while and presses every button. Built into the sanitizer build too, where a crash,
// a sanitizer report or a read past a list stops it; a frame that takes too long is reported as a
// hang.
//
// The keys are the ones the code reads: a watcher on the store learns every key a read or an
// existence test asks for, on a normal visit first and then on every hostile round, so a key
// a new component reads joins by itself.
//
//   kerbside_hostile_saves [--seed N] [--rounds R] [--seconds S] [--walk TAPS] [--assets DIR]
//
// The seed is printed first; the same seed replays the same values.

#include "app/game_components.h"
#include "driving/run_recording.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/data/scene_list_file.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/world/world.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace kerbside;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Settings {
    unsigned seed = 0;
    int rounds = 1;
    double seconds = 2.0;
    int walk = 100; // taps per scene and round
    std::filesystem::path assets;
};

// A world on an in-memory store, as the tests use.
struct Game {
    explicit Game(const std::filesystem::path& root)
        : assets(root.empty() ? Assets::defaultRoot() : root),
          world(store, registry, assets, platform) {
        registerGameComponents(registry);
        loadSceneList(assets, world.sceneList());
    }
    Store store;
    ComponentRegistry registry;
    Assets assets;
    Platform platform;
    World world;
};

// What the watchdog watches: the last time a frame began, and what was running.
std::atomic<long long> frameBegan{0};
std::string doing;

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void runFrames(World& world, int n) {
    for (int i = 0; i < n && world.scene(); ++i) {
        frameBegan = nowMs();
        world.frame(kStep);
    }
    frameBegan = 0;
}

class Values {
public:
    explicit Values(unsigned seed) : rng_(seed) {}

    void fill(Store& store, const std::set<std::string>& keys) {
        for (const std::string& key : keys) {
            switch (pick(4)) {
            case 0:
                store.setInt(key, anInt());
                break;
            case 1:
                store.setFloat(key, aFloat());
                break;
            case 2:
                store.setBytes(key, someBytes());
                break;
            default:
                store.setString(key, aString());
            }
        }
    }

private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }

    std::int32_t anInt() {
        using L = std::numeric_limits<std::int32_t>;
        static const std::int32_t edges[] = {0,
                                             1,
                                             2,
                                             3,
                                             4,
                                             -1,
                                             -2,
                                             7,
                                             10,
                                             11,
                                             12,
                                             15,
                                             99,
                                             100,
                                             255,
                                             1000000,
                                             L::max(),
                                             L::min(),
                                             L::max() - 1,
                                             L::min() + 1,
                                             1 << 30,
                                             -(1 << 30)};
        if (pick(4) == 0) return static_cast<std::int32_t>(rng_());
        return edges[pick(std::size(edges))];
    }

    float aFloat() {
        using L = std::numeric_limits<float>;
        static const float edges[] = {0.0f,     -0.0f,          1.0f,          -1.0f,
                                      0.5f,     L::quiet_NaN(), L::infinity(), -L::infinity(),
                                      L::max(), -L::max(),      L::min(),      L::denorm_min(),
                                      1e30f,    -1e30f,         3.0f,          1e-7f};
        if (pick(4) == 0) return std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng_);
        return edges[pick(std::size(edges))];
    }

    std::string aString() {
        static const char* edges[] = {"",
                                      "İğüşöç ı",
                                      "999999999999",
                                      "-5",
                                      "3",
                                      "\x01\x02",
                                      "\xff\xfe\xfd",     // never UTF-8
                                      "\xc3",             // cut off
                                      "\xed\xa0\x80",     // a lone surrogate
                                      "\xf4\x90\x80\x80", // past U+10FFFF
                                      "%s%n%x",
                                      "34 TR 053",
                                      "english",
                                      "turkish",
                                      "NaN",
                                      "1e40"};
        switch (pick(5)) {
        case 0:
            return std::string(1000 + pick(20000), static_cast<char>('A' + pick(26)));
        case 1: {
            std::string s(pick(64), '\0');
            for (char& c : s)
                c = static_cast<char>(rng_());
            return s;
        }
        default:
            return edges[pick(std::size(edges))];
        }
    }

    // Bytes where a recorded run is read: none, noise, recordings of any level and of wild
    // poses, cut short, of another format, with a byte changed.
    std::vector<std::uint8_t> someBytes() {
        std::vector<std::uint8_t> b;
        switch (pick(4)) {
        case 0:
            return b;
        case 1:
            b.resize(pick(300));
            for (auto& c : b)
                c = static_cast<std::uint8_t>(rng_());
            return b;
        default:
            break;
        }
        RunRecording r;
        r.header.kind = static_cast<RunKind>(pick(3));
        r.header.level = static_cast<std::int32_t>(pick(14)) - 1;
        r.header.car = static_cast<std::int32_t>(pick(10));
        r.header.wheelCount = static_cast<std::uint8_t>(pick(5));
        r.steps.resize(pick(400));
        for (CarPose& p : r.steps) {
            p.position = glm::vec3(aFloat(), aFloat(), aFloat());
            p.rotation = glm::quat(aFloat(), aFloat(), aFloat(), aFloat());
            p.lamps = static_cast<std::uint8_t>(rng_());
        }
        b = r.encode();
        switch (pick(4)) {
        case 0:
            b.resize(pick(static_cast<unsigned>(b.size())));
            break;
        case 1:
            b[3] = static_cast<std::uint8_t>(rng_());
            break;
        case 2:
            b[pick(static_cast<unsigned>(b.size()))] ^= static_cast<std::uint8_t>(1 + pick(255));
            break;
        default:
            break;
        }
        return b;
    }

    std::mt19937 rng_;
};

bool parse(int argc, char** argv, Settings& s) {
    s.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--seed" && (v = next()))
            s.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        else if (a == "--rounds" && (v = next()))
            s.rounds = std::max(1, std::atoi(v));
        else if (a == "--seconds" && (v = next()))
            s.seconds = std::max(0.1, std::atof(v));
        else if (a == "--walk" && (v = next()))
            s.walk = std::max(0, std::atoi(v));
        else if (a == "--assets" && (v = next()))
            s.assets = v;
        else {
            std::cerr << "usage: kerbside_hostile_saves [--seed N] [--rounds R] [--seconds S] "
                         "[--walk TAPS] [--assets DIR]\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) return 2;
    std::cout << "hostile saves: seed " << settings.seed << " (replay with --seed " << settings.seed
              << ")" << std::endl;
    logging::setStderr(false); // hostile values make the game say a lot; that is its job

    // A frame that takes this long is a hang.
    std::thread watchdog([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            long long began = frameBegan;
            if (began && nowMs() - began > 20000) {
                std::fprintf(stderr, "hostile saves: HANG: one frame has run 20 s (%s)\n",
                             doing.c_str());
                std::_Exit(3);
            }
        }
    });
    watchdog.detach();

    std::set<std::string> keys;
    auto learn = [&keys](std::string_view k) {
        if (keys.size() < 100000) keys.emplace(k);
    };

    // A normal visit of every scene: the keys read and written on the way.
    std::vector<std::string> scenes;
    {
        Game visit(settings.assets);
        visit.store.readWatcher = learn;
        for (auto& e : visit.world.sceneList().entries()) {
            scenes.push_back(e.name);
            visit.world.loadSceneNow(e.name);
            runFrames(visit.world, 30);
        }
        for (auto& [k, v] : visit.store.entries())
            keys.insert(k);
    }

    const int frames = static_cast<int>(settings.seconds / kStep + 0.5);
    int pressed = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        Values values(settings.seed + static_cast<unsigned>(round));
        Game game(settings.assets);
        game.store.readWatcher = learn;
        for (const std::string& scene : scenes) {
            doing = "round " + std::to_string(round) + ", scene " + scene;
            values.fill(game.store, keys);
            if (!game.world.loadSceneNow(scene)) {
                std::cerr << "hostile saves: scene " << scene << " did not load (" << doing
                          << ")\n";
                return 1;
            }
            runFrames(game.world, frames);
            std::vector<std::string> paths;
            for (Button* b : game.world.scene()->findAll<Button>())
                if (b->interactable) paths.push_back(b->object().path());
            // Each button on a fresh visit, so one that leaves the scene hides no other.
            for (const std::string& path : paths) {
                doing = "round " + std::to_string(round) + ", scene " + scene + ", button " + path;
                values.fill(game.store, keys);
                if (!game.world.loadSceneNow(scene)) return 1;
                runFrames(game.world, 2);
                Object* o = game.world.scene() ? game.world.scene()->findByPath(path) : nullptr;
                if (!o || !o->activeInHierarchy()) continue;
                if (auto* b = o->get<Button>(); b && b->click()) ++pressed;
                runFrames(game.world, 30);
                if (!game.world.scene()) {
                    std::cerr << "hostile saves: no scene left after " << doing << "\n";
                    return 1;
                }
            }
            // Then a walk as a player taps about: any visible button, so panels that open
            // show theirs, on through scene changes, back here with fresh values.
            std::mt19937 walk(settings.seed * 31u + static_cast<unsigned>(round));
            values.fill(game.store, keys);
            if (!game.world.loadSceneNow(scene)) return 1;
            for (int tap = 0; tap < settings.walk; ++tap) {
                std::vector<Button*> shown;
                for (Button* b : game.world.scene()->findAll<Button>())
                    if (b->interactable && b->object().activeInHierarchy()) shown.push_back(b);
                if (shown.empty()) break;
                Button* b = shown[walk() % shown.size()];
                doing = "round " + std::to_string(round) + ", walk from " + scene + ", tap " +
                        std::to_string(tap) + " on " + b->object().path();
                if (b->click()) ++pressed;
                runFrames(game.world, 10);
                if (!game.world.scene()) {
                    std::cerr << "hostile saves: no scene left after " << doing << "\n";
                    return 1;
                }
            }
        }
    }
    std::cout << "hostile saves: " << settings.rounds << " rounds, " << scenes.size() << " scenes, "
              << keys.size() << " keys, " << pressed << " buttons pressed: nothing broke"
              << std::endl;
    return 0;
}
