// The start-up phases, activation, frame hooks and destruction of components.

#include "platform/data/registry.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using test::TestWorld;

// Writes every hook it receives into a shared journal as "<name>.<hook>".
struct Journal {
    std::vector<std::string> lines;
    bool has(const std::string& l) const {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
    // Gives the first position of a line, or -1 if it never came. In the order checks below, a
    // missing right-hand line therefore fails the comparison.
    int indexOf(const std::string& l) const {
        auto it = std::find(lines.begin(), lines.end(), l);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

// Keeps a reference to the journal, which must outlive the component because onDestroy still
// writes to it. Frames are counted instead of journalled, so tests can compare the whole list of
// lines however many frames have run.
class Recorder : public Component {
public:
    Recorder(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void onCreate() override { j_.lines.push_back(name_ + ".create"); }
    void onStart() override { j_.lines.push_back(name_ + ".start"); }
    void onEnable() override { j_.lines.push_back(name_ + ".enable"); }
    void onDisable() override { j_.lines.push_back(name_ + ".disable"); }
    void onFrame() override { ++frames; }
    void onDestroy() override { j_.lines.push_back(name_ + ".destroy"); }
    int frames = 0;

private:
    Journal& j_;
    std::string name_;
};

// A component that, in its first phase, creates another object (as the spawners do).
class Spawner : public Component {
public:
    explicit Spawner(Journal& j) : j_(j) {}
    void onCreate() override {
        // Written before the car is made, so the journal shows the car's creation nested after the
        // spawner's own line.
        j_.lines.push_back("spawner.create");
        Object& car = scene().createObject("Car");
        car.add<Recorder>(j_, "car");
    }
    void onStart() override { j_.lines.push_back("spawner.start"); }

private:
    Journal& j_;
};

TEST(Lifecycle, EveryFirstPhaseRunsBeforeAnySecondPhase) {
    Journal j; // outlives the world, which still reports to it when it ends
    TestWorld w;
    // The scene is filled while still outside the world, so all three objects are in place when
    // adoptScene takes it. No frame is stepped afterwards: both phases must have run by the time
    // adoptScene returns.
    auto scene = std::make_unique<Scene>(w.world, "Test", -1);
    scene->createObject("A").add<Recorder>(j, "a");
    scene->createObject("S").add<Spawner>(j);
    scene->createObject("B").add<Recorder>(j, "b");
    w.world.adoptScene(std::move(scene));

    // Checks all sixteen pairs, including the car, which did not exist until the spawner's first
    // phase was under way.
    for (const char* first : {"a.create", "spawner.create", "car.create", "b.create"})
        for (const char* second : {"a.start", "spawner.start", "car.start", "b.start"})
            EXPECT_LT(j.indexOf(first), j.indexOf(second)) << first << " before " << second;
    // The car made in the first phase is created at once, inside the spawner's phase.
    EXPECT_LT(j.indexOf("car.create"), j.indexOf("b.create"));
}

TEST(Lifecycle, InactiveObjectStartsWhenFirstActivated) {
    Journal j; // outlives the world, which still reports to it when it ends
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& parent = s.createObject("Parent");
    // Switched off before the child is added, so the child is inactive through its parent from the
    // start and none of its hooks may run.
    parent.setActive(false);
    Object& child = s.createObject("Child", &parent);
    auto& r = child.add<Recorder>(j, "r");
    w.frames(3);
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(r.frames, 0);

    parent.setActive(true);
    // Creation and enabling happen inside setActive itself, with no frame stepped. The start is
    // not in the list yet; it comes with the next frame, which also delivers the first onFrame.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.create", "r.enable"}));
    w.frames(1);
    EXPECT_TRUE(j.has("r.start"));
    EXPECT_EQ(r.frames, 1);

    parent.setActive(false);
    w.frames(2);
    EXPECT_EQ(r.frames, 1);
    parent.setActive(true);
    w.frames(1);
    // Create and start happen once in a component's life, while enable comes with each activation.
    // The frame count is 1 from the first active spell plus 1 from the second, as the two frames
    // between them do not count.
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.create"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.start"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.enable"), 2);
    EXPECT_EQ(r.frames, 2);
}

TEST(Lifecycle, DisabledComponentSkipsFramesButKeepsItsObject) {
    Journal j; // outlives the world, which still reports to it when it ends
    TestWorld w;
    Scene& s = w.emptyScene();
    auto& r = s.createObject("A").add<Recorder>(j, "r");
    w.frames(2);
    r.setEnabled(false);
    w.frames(2);
    // Still the 2 from before the disabling; the two frames after it added nothing.
    EXPECT_EQ(r.frames, 2);
    EXPECT_TRUE(j.has("r.disable"));
    r.setEnabled(true);
    w.frames(1);
    EXPECT_EQ(r.frames, 3);
}

TEST(Lifecycle, DestroyedObjectLeavesLookupsAtOnceAndIsFreedAtFrameEnd) {
    Journal j; // outlives the world, which still reports to it when it ends
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& a = s.createObject("A");
    a.setTag("Player");
    s.createObject("Child", &a).add<Recorder>(j, "child");
    w.frames(1);
    // Destruction has two steps. The object leaves the lookups and its child's component is
    // disabled within this call, but onDestroy waits for the frame end. The reference to the
    // object must not be used after the next frame.
    s.destroy(a);
    EXPECT_EQ(s.findWithTag("Player"), nullptr);
    EXPECT_EQ(s.findByPath("A/Child"), nullptr);
    EXPECT_TRUE(j.has("child.disable"));
    EXPECT_FALSE(j.has("child.destroy"));
    w.frames(1);
    EXPECT_TRUE(j.has("child.destroy"));
    // The destroyed root was the scene's only one, and its child went with it instead of moving up
    // to the top level.
    EXPECT_TRUE(s.roots().empty());
}

TEST(Lifecycle, LookupByTypeTagNameAndPath) {
    Journal j; // outlives the world, which still reports to it when it ends
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& root = s.createObject("Canvas");
    Object& shop = s.createObject("Shop", &root);
    Object& hidden = s.createObject("Hidden", &root);
    hidden.setTag("Manager");
    // Both objects carry the Manager tag, but the tag lookups pass over the inactive one, so only
    // the shop is found, and the list has one entry instead of two.
    hidden.setActive(false);
    shop.setTag("Manager");
    auto& r = shop.add<Recorder>(j, "r");
    EXPECT_EQ(s.findByPath("Canvas/Shop"), &shop);
    EXPECT_EQ(s.findWithTag("Manager"), &shop);
    EXPECT_EQ(s.findAllWithTag("Manager").size(), 1u);
    EXPECT_EQ(s.findFirst<Recorder>(), &r);
    EXPECT_EQ(s.findByName("Hidden"), nullptr);
    // The second argument lets the name lookup return inactive objects as well.
    EXPECT_EQ(s.findByName("Hidden", true), &hidden);
    EXPECT_EQ(root.getInChildren<Recorder>(), &r);
    EXPECT_EQ(shop.path(), "Canvas/Shop");
}

TEST(Lifecycle, SceneEndDisablesAndDestroysEveryComponent) {
    Journal j; // outlives the world, which still reports to it when it ends
    TestWorld w;
    w.emptyScene().createObject("A").add<Recorder>(j, "a");
    w.frames(1);
    // Making the next scene ends the current one within the call: both hooks are checked without
    // another frame.
    w.emptyScene("Next");
    EXPECT_TRUE(j.has("a.disable"));
    EXPECT_TRUE(j.has("a.destroy"));
}

TEST(Lifecycle, ComponentByTypeNameSkipsDestroyedAndOptionallyDisabledOnes) {
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& o = s.createObject("Panel");
    // Makes the component through the registry, from the same type name that the lookups below
    // use. The result of find is dereferenced unchecked, so the name must be a registered one.
    auto add = [&](const char* type) -> Component& {
        return o.addComponent(w.registry.find(type)->createComponent());
    };
    Component& off = add("Slider");
    Component& on = add("Slider");
    Component& toggle = add("Toggle");
    off.setEnabled(false);
    // The plain lookup takes the first Slider added, even though it is disabled, while
    // enabledComponent goes on to the second.
    EXPECT_EQ(o.component("Slider"), &off);
    EXPECT_EQ(o.enabledComponent("Slider"), &on);
    EXPECT_EQ(o.component("Toggle"), &toggle);
    EXPECT_EQ(o.component("Dropdown"), nullptr);
    s.destroy(off);
    EXPECT_EQ(o.component("Slider"), &on); // gone at once, before the frame end
    s.destroy(toggle);
    EXPECT_EQ(o.component("Toggle"), nullptr);
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& p = s.createObject("P");
    Object& c = s.createObject("C", &p);
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalEulerAngles({0, 90, 0});
    c.transform().setLocalPosition({0, 0, 1});
    // The parent's yaw of 90 degrees turns the child's local +Z into world +X, so the child stands
    // at 10 + 1 = 11 on X and 0 on Z.
    glm::vec3 world = c.transform().position();
    EXPECT_NEAR(world.x, 11.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    EXPECT_NEAR(c.transform().yaw(), 90.0f, 1e-3f);
    // Without a parent, local and world pose are the same, so the local values must be rewritten
    // from (0, 0, 1) to (11, 0, 0) and yaw 90 for the child to stay where it was.
    c.setParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(c.transform().yaw(), 90.0f, 1e-3f);
}

} // namespace
} // namespace kerbside
