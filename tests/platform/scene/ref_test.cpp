// References that know when their target is gone.

#include "platform/scene/ref.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using test::TestWorld;

class Marker : public Component {};

// Holds references across frames, as game components do.
class Watcher : public Component {
public:
    Ref<Object> target;
    Ref<Marker> marker;
};

struct Refs : ::testing::Test {
    // Members are initialised in the order they are declared, and each one below needs those above
    // it, so this order must be kept.
    TestWorld w;
    Scene& scene = w.emptyScene();
    Object& a = scene.createObject("A");
    Marker& mark = a.add<Marker>();
    Watcher& watcher = scene.createObject("W").add<Watcher>();

    Refs() {
        watcher.target = &a;
        watcher.marker = &mark;
    }
};

TEST_F(Refs, ReadTheirTargetWhileItLives) {
    w.frames(2);
    EXPECT_EQ(watcher.target.get(), &a);
    EXPECT_EQ(watcher.marker.get(), &mark);
    EXPECT_TRUE(watcher.target);
    // Marker does not override typeName(), so the base class's answer comes back through the
    // reference.
    EXPECT_EQ(watcher.marker->typeName(), "Component");
}

TEST_F(Refs, ADestroyedTargetReadsNullAtOnceAndAfterTheFrameEnd) {
    struct Case {
        const char* name;
        bool destroyObject; // else only the component
        bool objectRefNull;
    } cases[] = {{"object", true, true}, {"component", false, false}};
    // Each case builds its own world, so what one case destroys cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Scene& s = tw.emptyScene();
        Object& target = s.createObject("T");
        Marker& m = target.add<Marker>();
        Watcher& wt = s.createObject("W").add<Watcher>();
        wt.target = &target;
        wt.marker = &m;
        if (c.destroyObject)
            s.destroy(target);
        else
            s.destroy(m);
        // Same frame, before anything is freed.
        EXPECT_EQ(wt.marker.get(), nullptr);
        // Destroying just the component leaves the object alive, so in that case the object
        // reference must go on reading its target.
        EXPECT_EQ(wt.target.get() == nullptr, c.objectRefNull);
        tw.frames(1);
        EXPECT_EQ(wt.marker.get(), nullptr);
        EXPECT_EQ(wt.target.get() == nullptr, c.objectRefNull);
        // assigned() tells a reference whose target is gone from one that was never set, which
        // reads false in the test on null references.
        EXPECT_TRUE(wt.marker.assigned());
    }
}

TEST_F(Refs, ASlotReusedByANewObjectReadsNull) {
    // The id is copied now, because the object itself is freed at the frame end.
    Id old = a.id();
    scene.destroy(a);
    w.frames(1);
    // The freed slots are handed out again, newest first; make enough objects to reuse them.
    bool reused = false;
    // Matching the index alone is enough to show the slot has a new holder. The old references
    // must still not read that holder as their target.
    for (int i = 0; i < 8 && !reused; ++i)
        reused = scene.createObject("New").id().index == old.index;
    ASSERT_TRUE(reused);
    EXPECT_EQ(watcher.target.get(), nullptr);
    EXPECT_EQ(watcher.marker.get(), nullptr);
}

TEST_F(Refs, ChildrenAndTheirComponentsGoWithTheirParent) {
    Object& child = scene.createObject("Child", &a);
    Ref<Marker> childMark = &child.add<Marker>();
    Ref<Object> childRef = &child;
    scene.destroy(a);
    // No frame has run since the destroy, so the whole subtree must read null at once.
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(childMark.get(), nullptr);
}

TEST_F(Refs, NullAndResetReadNull) {
    Ref<Object> none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(none.assigned());
    watcher.target.reset();
    EXPECT_EQ(watcher.target.get(), nullptr);
    watcher.marker = nullptr;
    EXPECT_FALSE(watcher.marker);
}

TEST(RefIds, EveryIdIsGivenBackWhenItsSceneEnds) {
    // The id table is shared by the whole process, so the count is compared with its value
    // beforehand and not with zero.
    std::size_t before = IdTable::liveCount();
    {
        TestWorld w;
        Scene& s = w.emptyScene();
        for (int i = 0; i < 10; ++i)
            s.createObject("O").add<Marker>();
        // Ten objects and ten markers make 20 ids. The check is a lower bound, since the world may
        // hold ids of its own.
        EXPECT_GE(IdTable::liveCount(), before + 20);
    }
    EXPECT_EQ(IdTable::liveCount(), before);
}

} // namespace
} // namespace kerbside
