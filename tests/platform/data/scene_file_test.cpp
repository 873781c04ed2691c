// Scene and prefab files: building, references, bindings, and precise errors.

#include "platform/data/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kerbside {
namespace {

using test::TestWorld;

// Writes small scene and prefab files into a temporary folder, has a test world load them, and
// checks the objects built or the error logged. A probe component registered with that world
// offers fields of several kinds for the loader to fill and two methods for buttons to call. Scene
// text goes through the fixture's load(), which returns the error as a string, so an empty result
// means success. The world lives as long as the fixture, so a test can load several times and see
// what remains of the scene before.
struct Spot {
    int id = 0;
    glm::vec3 size{1.0f};
    static void describe(TypeBuilder<Spot>& t) {
        t.field("id", &Spot::id);
        t.field("size", &Spot::size);
    }
};

class Probe : public Component {
public:
    int count = 0;
    float ratio = 0;
    std::string label;
    std::vector<int> prices;
    std::vector<Spot> spots;
    Ref<Object> target;
    Ref<Text> text;
    glm::vec4 color{0};
    // These two are left out of describe(), so scene text cannot set them and only the bound
    // methods change them.
    int calls = 0;
    // Starts at -1 so that a call with argument 0 would differ from no call.
    int lastArg = -1;
    void Ping() { ++calls; }
    void Pick(int i) { lastArg = i; }
    // The strings given here are the keys and method names that scene text must use. A key missing
    // from this list is reported as an unknown field, as the "cuont" case below shows.
    static void describe(TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count);
        t.field("ratio", &Probe::ratio);
        t.field("label", &Probe::label);
        t.field("prices", &Probe::prices);
        t.field("spots", &Probe::spots);
        t.field("target", &Probe::target);
        t.field("text", &Probe::text);
        t.field("color", &Probe::color);
        t.method("Ping", &Probe::Ping);
        t.method("Pick", &Probe::Pick);
    }
};

class SceneFile : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder. The
    // probe must be registered before the first load, or its type name would be unknown.
    SceneFile()
        : dir(std::filesystem::temp_directory_path() /
              ("kerbside-scene-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir / "scenes");
        w.registry.addComponent<Probe>("Probe");
        w.assets = Assets(dir);
        w.world.sceneList().add({"T", "scenes/t.json"});
    }
    ~SceneFile() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Folders are not created here: only the root and "scenes" exist.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
    // Loads scenes/t.json; returns the error logged, or "" when it loaded.
    std::string load(const std::string& text) {
        write("scenes/t.json", text);
        // The same path is rewritten for each load, so a new Assets object makes sure nothing kept
        // by the previous one stands in for the new text.
        w.assets = Assets(dir);
        // Cleared so that the last error returned below belongs to this load.
        w.log.errors.clear();
        bool ok = w.world.loadSceneNow("T");
        // A failure that logged nothing gives "?", which keeps it from passing as a success.
        return ok ? "" : (w.log.errors.empty() ? "?" : w.log.errors.back());
    }
    std::filesystem::path dir;
    TestWorld w;
};

TEST_F(SceneFile, BuildsObjectsFieldsReferencesAndBindings) {
    write("box.json", R"({"name": "Box", "tag": "Crate", "children": [{"name": "Lid"}],
        "components": [{"type": "Probe", "target": "@Lid", "count": 2}]})");
    // The Buy button comes before Logic, which it targets, so references have to be resolved after
    // the objects are built. Paths in the scene start at its root, while "@Lid" in the prefab
    // starts at the prefab's own object.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Label", "components": [{"type": "Text", "text": "hi"}]},
            {"name": "Buy", "components": [{"type": "Button", "onClick": [
                {"target": "@Canvas/Logic", "call": "Probe.Pick", "arg": 3},
                {"target": "@Canvas/Logic", "call": "Probe.Ping"}]}]},
            {"name": "Logic", "position": [1, 2, 3], "components": [{"type": "Probe",
                "count": 7, "ratio": 0.5, "label": "İstanbul", "prices": [100, 200],
                "spots": [{"id": 4, "size": [1, 2, 3]}], "target": "@Canvas/Label",
                "text": "@Canvas/Label", "color": "#FF000080"}]}]},
        {"prefab": "box.json", "name": "Box2", "position": [5, 0, 0]}]})"),
              "");
    Scene& s = w.scene();
    auto* p = s.findByPath("Canvas/Logic")->get<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->label, "İstanbul");
    EXPECT_EQ(p->prices, (std::vector<int>{100, 200}));
    ASSERT_EQ(p->spots.size(), 1u);
    EXPECT_EQ(p->spots[0].size.z, 3.0f);
    EXPECT_EQ(p->target, s.findByPath("Canvas/Label"));
    // The same path fills both kinds of reference: target takes the object itself, text takes the
    // Text component on it.
    EXPECT_EQ(p->text->text, "hi");
    // The last two hex digits are alpha: 80 is 128, so 128/255 or about 0.502.
    EXPECT_NEAR(p->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(p->object().transform().position(), glm::vec3(1, 2, 3));

    // One click runs both bindings, Pick with its argument 3 and Ping with none.
    s.findByPath("Canvas/Buy")->get<Button>()->click();
    EXPECT_EQ(p->lastArg, 3);
    EXPECT_EQ(p->calls, 1);

    Object* box = s.findByPath("Box2");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag(), "Crate");
    // The instance was renamed to Box2 and its reference still finds its own Lid, so the lookup
    // does not depend on the prefab's name.
    EXPECT_EQ(box->get<Probe>()->target, s.findByPath("Box2/Lid"));
    EXPECT_EQ(box->get<Probe>()->count, 2);
}

TEST_F(SceneFile, ErrorsNameTheFileAndThePointer) {
    struct Case {
        const char* text;
        // Matched as a part of the message. Only the first two cases also pin the file name; the
        // others check the pointer or the reason.
        const char* expected;
    } cases[] = {
        {R"({"objects": [)", "scenes/t.json: not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/t.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
         "/objects/0/components/0/cuont: \"Probe\" has no field \"cuont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "x"}]}]})",
         "/objects/0/components/0/count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "@B"}]}]})",
         "/objects/0/components/0/target: no object at \"@B\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "text": "@A"}]}]})",
         "/objects/0/components/0/text: object \"A\" has no component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick":
            [{"target": "@A", "call": "Probe.Ping"}]}]}]})",
         "onClick/0/target: \"A\" has no Probe component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button",
            "onClick": [{"target": "@A", "call": "Probe.Pick", "arg": "x"}]}]}]})",
         "onClick/0/arg: Probe.Pick cannot take \"x\""},
        {R"({"objects": [{"prefab": "missing.json"}]})", "/objects/0/prefab: cannot load prefab"},
        {R"({"objects": [{"prefab": "../etc/passwd"}]})",
         "not a path inside the game's data folder"},
        {R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae: unknown member"},
    };
    for (const auto& c : cases) {
        std::string error = load(c.text);
        // A load that wrongly succeeds returns "", which contains none of the expected texts, so
        // it fails here as well.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST_F(SceneFile, AButtonBoundToADestroyedTargetDoesNothingAndLogsOnce) {
    struct Case {
        const char* name;
        bool destroyObject; // else only the bound component
        const char* logged;
    } cases[] = {{"component", false, "\"Logic\" has no Probe any more"},
                 {"object", true, "\"Logic\" is gone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again for each case gives a new button that has not logged anything yet.
        ASSERT_EQ(load(R"({"objects": [
            {"name": "Buy", "components": [{"type": "Button", "onClick": [
                {"target": "@Logic", "call": "Probe.Ping"}]}]},
            {"name": "Logic", "components": [{"type": "Probe"}]}]})"),
                  "");
        Scene& s = w.scene();
        Object& logic = *s.findByPath("Logic");
        Ref<Probe> probe = logic.get<Probe>();
        Button& buy = *s.findByPath("Buy")->get<Button>();
        // Proves the binding works first; otherwise a button that was never bound could not be
        // told from one whose target is gone.
        ASSERT_TRUE(buy.click());
        ASSERT_EQ(probe->calls, 1);
        if (c.destroyObject)
            s.destroy(logic);
        else
            s.destroy(*probe);
        w.log.errors.clear();
        buy.click(); // same frame: the target is not freed yet
        w.frames(1);
        buy.click(); // after the frame end it is
        buy.click();
        // Three clicks since the log was cleared give one error, so the binding has to remember
        // that it has reported.
        ASSERT_EQ(w.log.errors.size(), 1u);
        EXPECT_NE(w.log.errors[0].find("Probe.Ping not called: " + std::string(c.logged)),
                  std::string::npos)
            << w.log.errors[0];
        // The message still names the scene file, so a binding must keep its origin after loading
        // ends.
        EXPECT_NE(w.log.errors[0].find("scenes/t.json"), std::string::npos);
    }
}

TEST_F(SceneFile, AComponentCanStartSwitchedOff) {
    ASSERT_EQ(load(R"({"objects": [{"name": "A", "components": [
        {"type": "Probe", "enabled": false, "count": 1}, {"type": "Text", "text": "on"}]}]})"),
              "");
    Object* a = w.scene().findByPath("A");
    // A disabled component is still found by get() and still has its fields filled. The probe does
    // not describe "enabled" itself; the loader accepts it beside the described fields.
    EXPECT_FALSE(a->get<Probe>()->enabled());
    EXPECT_EQ(a->get<Probe>()->count, 1);
    EXPECT_TRUE(a->get<Text>()->enabled());
    // The number 0 is refused instead of being read as false.
    EXPECT_NE(
        load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": 0}]}]})")
            .find("/objects/0/components/0/enabled: expected true or false"),
        std::string::npos);
}

TEST_F(SceneFile, BadFileLeavesTheCurrentSceneRunning) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Keep"}]})"), "");
    // The name is a number, so this load fails while Keep's scene is current. The old scene may
    // therefore be dropped only once the new file has proved good.
    EXPECT_NE(load(R"({"objects": [{"name": 3}]})"), "");
    ASSERT_NE(w.world.scene(), nullptr);
    EXPECT_NE(w.scene().findByPath("Keep"), nullptr);
}

} // namespace
} // namespace kerbside
