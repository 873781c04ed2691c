// The one-instance accessor: found, created when missing, refused (and cleaned up) when
// duplicated.
#include "core/Singleton.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Has no behaviour of its own; the accessor only needs a distinct component type to look for.
class Manager : public Component {};

TEST(Singleton, FindsTheOneInstanceAndKeepsIt) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Manager& m = scene.createObject("Managers").add<Manager>();
    EXPECT_EQ(Singleton<Manager>::Instance(scene), &m);
    EXPECT_EQ(Singleton<Manager>::Instance(scene), &m);
}

TEST(Singleton, CreatesAnObjectNamedAfterTheTypeWhenThereIsNone) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Manager* m = Singleton<Manager>::Instance(scene);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->object().name(), Singleton<Manager>::typeName(scene));
    // A new scene does not hand out the old scene's instance.
    Scene& next = w.emptyScene("Next");
    Manager* fresh = Singleton<Manager>::Instance(next);
    ASSERT_NE(fresh, nullptr);
    // Checks the owning scene rather than comparing the two pointers, since a new instance could
    // be placed at the old one's address.
    EXPECT_EQ(&fresh->scene(), &next);
}

TEST(Singleton, DuplicatesAreAnErrorAndAreAllDestroyed) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Object& a = scene.createObject("A");
    a.add<Manager>();
    Object& b = scene.createObject("B");
    b.add<Manager>();
    // Neither duplicate is preferred: the caller gets null and both objects go. No frame runs
    // before the checks below, so the marking has to happen inside this call.
    EXPECT_EQ(Singleton<Manager>::Instance(scene), nullptr);
    EXPECT_TRUE(w.log.contains("You have more than one " + Singleton<Manager>::typeName(scene) +
                               " in the scene. You only need 1, it's a singleton!"));
    EXPECT_TRUE(a.destroyed());
    EXPECT_TRUE(b.destroyed());
}

TEST(Singleton, SetInstanceOnlyTakesTheRightType) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Object& o = scene.createObject("O");
    Manager& m = o.add<Manager>();
    Singleton<Manager>::setInstance(&m);
    EXPECT_EQ(Singleton<Manager>::Instance(scene), &m);
    // A plain Component is not a Manager, so this empties the cache instead of leaving m in it.
    // The second Manager makes that visible: a cache still holding m would return it, while a
    // fresh lookup finds two and gives null.
    Singleton<Manager>::setInstance(&o.add<Component>());
    scene.createObject("Other").add<Manager>();
    // The cache was cleared, so the lookup sees both and refuses.
    EXPECT_EQ(Singleton<Manager>::Instance(scene), nullptr);
}

} // namespace
} // namespace kerbside
