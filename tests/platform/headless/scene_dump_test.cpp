// The scene dump shows every component's fields as they are now (numbers, flags, texts,
// vectors, enums, references as paths, null once the target is gone) and the materials a
// renderer draws with, so a script or test can read them without a debugger.
#include "platform/data/registry.h"
#include "platform/headless/dumps.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kerbside {
namespace {

const nlohmann::ordered_json& entryAt(const nlohmann::ordered_json& dump, const std::string& path) {
    for (const auto& e : dump)
        if (e["path"] == path) return e;
    static const nlohmann::ordered_json none;
    ADD_FAILURE() << "no entry " << path;
    return none;
}

// Components made in code carry their registered name, as a scene file's do.
template <class T> T& named(test::TestWorld& w, T& c, const char* type) {
    c.setTypeName(&w.registry.find(type)->name);
    return c;
}

TEST(SceneDump, ShowsFieldsAndMaterialsAsTheyAreNow) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& panel = s.createObject("Panel");
    Object& label = s.createObject("Label", &panel);
    Text& text = named(w, label.add<Text>(), "Text");
    text.text = "Level 3";
    text.fontSize = 24.5f;
    text.alignment = TextAlign::Right;
    text.color = glm::vec4(1.0f, 0.5f, 0.25f, 1.0f);
    PanelSwitch& toggle = named(w, label.add<PanelSwitch>(), "PanelSwitch");
    toggle.target = &panel;
    Material paint("standard");
    paint.name = "materials/paint.json";
    paint.setFloat("_Glossiness", 0.75f);
    paint.setColor(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    MeshRenderer& r = named(w, s.createObject("Body").add<MeshRenderer>(), "MeshRenderer");
    r.materialSlots.push_back(&paint);
    w.frames(1);

    nlohmann::ordered_json dump = sceneDump(s);
    const auto& l = entryAt(dump, "Panel/Label")["fields"];
    EXPECT_EQ(l["Text"]["text"], "Level 3");
    EXPECT_EQ(l["Text"]["fontSize"], 24.5);
    EXPECT_EQ(l["Text"]["alignment"], static_cast<int>(TextAlign::Right));
    EXPECT_EQ(l["Text"]["color"], nlohmann::ordered_json({1.0, 0.5, 0.25, 1.0}));
    EXPECT_EQ(l["PanelSwitch"]["target"], "@Panel");
    const auto& m = entryAt(dump, "Body")["materials"][0];
    EXPECT_EQ(m["name"], "materials/paint.json");
    EXPECT_EQ(m["floats"]["_Glossiness"], 0.75);
    EXPECT_EQ(m["colors"]["_Color"], nlohmann::ordered_json({0.0, 0.0, 1.0, 1.0}));

    // A reference whose target is gone reads null at once.
    Object& other = s.createObject("Other");
    named(w, other.add<PanelSwitch>(), "PanelSwitch").target = &panel;
    s.destroy(panel);
    EXPECT_TRUE(entryAt(sceneDump(s), "Other")["fields"]["PanelSwitch"]["target"].is_null());
}

} // namespace
} // namespace kerbside
