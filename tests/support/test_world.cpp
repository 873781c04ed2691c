/*
 * Builds the world the tests run in and loads scenes by name, turning a failed load or a logged
 * error into a test failure.
 */
#include "support/test_world.h"

#include "platform/data/registry.h"

#include <gtest/gtest.h>

namespace kerbside::test {

TestWorld::TestWorld(std::unique_ptr<Store> persistent, const std::filesystem::path& assetRoot)
    : store(persistent ? std::move(persistent) : std::make_unique<Store>()),
      registryHeld(std::make_unique<ComponentRegistry>()), registry(*registryHeld),
      assets(assetRoot.empty() ? Assets::defaultRoot() : assetRoot),
      world(*store, registry, assets, platform) {
    registerGameComponents(registry);
    loadSceneList(assets, world.sceneList());
}

// Defined where the registry header is included, because deleting registryHeld needs the complete
// type.
TestWorld::~TestWorld() = default;

Scene& TestWorld::load(const std::string& name) {
    bool ok = world.loadSceneNow(name);
    EXPECT_TRUE(ok) << "scene " << name << " did not load";
    // The log is not emptied between loads, so errors from earlier steps are reported too.
    for (auto& e : log.errors)
        ADD_FAILURE() << "logged while loading " << name << ": " << e;
    return *world.scene();
}

} // namespace kerbside::test
