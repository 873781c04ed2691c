/*
 * Loads a named scene at once, failing the test on a refusal or on any error logged so far.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {

Scene& TestWorld::load(const std::string& name) {
    bool ok = world.loadSceneNow(name);
    EXPECT_TRUE(ok) << "scene " << name << " did not load";
    for (auto& e : log.errors)
        ADD_FAILURE() << "logged while loading " << name << ": " << e;
    return *world.scene();
}

} // namespace kerbside::test
