#pragma once
// The fixture of almost every game test: a headless world with a fixed step, an in-memory
// store, every component type registered and the game's real data folder.

#include "app/game_components.h"
#include "platform/data/assets.h"
#include "platform/data/scene_list_file.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kerbside::test {

// Collects every log line while it lives (and keeps standard error quiet).
class LogCapture {
public:
    LogCapture() {
        logging::setStderr(false);
        id_ = logging::addSink([this](LogLevel level, std::string_view m) {
            lines.emplace_back(m);
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~LogCapture() {
        logging::removeSink(id_);
        logging::setStderr(true);
    }
    bool contains(std::string_view text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    int id_ = 0;
};

class TestWorld {
public:
    static constexpr float step = 1.0f / 60.0f;

    // `assetRoot` replaces the game's data folder (a test's own copy); empty for the real one.
    explicit TestWorld(std::unique_ptr<Store> persistent = nullptr,
                       const std::filesystem::path& assetRoot = {});
    ~TestWorld();

    // An empty scene that is live at once; objects added to it start as they are added.
    Scene& emptyScene(const std::string& name = "Test") {
        return world.adoptScene(std::make_unique<Scene>(world, name, -1));
    }
    // Loads a scene of the build list by name; fails the test when it does not load.
    Scene& load(const std::string& name);

    void frames(int n, float dt = step) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    void seconds(double s, float dt = step) { frames(static_cast<int>(s / dt + 0.5), dt); }

    Scene& scene() { return *world.scene(); }
    Time& time() { return world.time(); }

    LogCapture log;
    std::unique_ptr<Store> store;
    // Held through a pointer so that the tests which never touch the registry do not compile it.
    std::unique_ptr<ComponentRegistry> registryHeld;
    ComponentRegistry& registry;
    Assets assets;
    Platform platform;
    World world;
};

} // namespace kerbside::test
