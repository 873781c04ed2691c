#pragma once
// The game as the binary starts it: the store on the data folder, the component registry,
// the assets, the platform services and the world at its start scene.

#include "app/options.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/headless/headless_loop.h"
#include "platform/platform.h"
#include "platform/store/save_lock.h"
#include "platform/store/store.h"
#include "platform/world/world.h"

#include <memory>
#include <string>

namespace kerbside {

class GameSetup : public HeadlessHost {
public:
    explicit GameSetup(const Options& options);
    ~GameSetup() override;

    // Opens the store, reads the scene list and loads the start scene. Returns ExitOk, or
    // the exit code to stop with (`error` says why).
    int start(std::string& error);
    // The two halves of `start`: the store first, then the world and its start scene (which
    // may run on another thread while the window opens; it touches no window).
    int openStore(std::string& error);
    int startWorld(std::string& error);
    // Ends the world; the store is flushed and stays open for a last look.
    void end();

    World& world() override { return *world_; }
    // False after a restart that could not start a new world.
    bool running() const { return world_ != nullptr; }
    bool hasStore() const { return store_ != nullptr; }
    bool restart(std::string& error) override;

    Store& store() { return *store_; }
    Platform& platform() { return *platform_; }
    Assets& assets() { return *assets_; }
    ComponentRegistry& registry() { return registry_; }
    const std::filesystem::path& storePath() const { return storePath_; }

private:
    void tellSetAsideSave();

    Options options_;
    std::filesystem::path storePath_;
    ComponentRegistry registry_;
    std::unique_ptr<Assets> assets_;
    // Held from start to exit, across restarts, so no other copy plays on this save.
    std::unique_ptr<SaveLock> lock_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<World> world_;
    // The damaged save already told about, so a restart does not tell it again.
    std::filesystem::path setAsideTold_;
};

// Everything main() does after reading the arguments: help, version, the log, then the
// headless run or the window. Returns the exit code.
int runGame(const std::vector<std::string>& args);

} // namespace kerbside
