// The render and audio components as scene data describes them.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/prefab_data.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/reflection_probe.h"
#include "platform/render/render_settings.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

TEST(RenderComponents, BuildFromPrefabData) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    PrefabData prefab;
    prefab.file = "inline";
    prefab.root = nlohmann::json::parse(R"({"name": "Garage", "components": [
        {"type": "RenderSettings", "fog": true, "fogColor": "#808080", "sun": "@Sun"},
        {"type": "AudioSource", "clip": "audio/click.wav", "volume": 0.5, "playOnAwake": true}],
      "children": [
        {"name": "Sun", "components": [{"type": "Light", "lightType": 0, "intensity": 1.2}]},
        {"name": "Wheel", "components": [{"type": "MeshRenderer", "primitive": "wheel",
                                          "size": [0.3, 0.7, 0.7]}]},
        {"name": "Odd", "components": [{"type": "MeshRenderer", "primitive": "teapot"}]},
        {"name": "Probe", "components": [{"type": "ReflectionProbe"}]},
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50}]}
      ]})");
    // The settings sit on the root but refer to "@Sun", a child listed further down, so the
    // reference can only be filled once the children exist.
    Object& root = scene.instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    w.frames(1);

    auto* settings = RenderSettings::of(scene);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->fog);
    ASSERT_NE(settings->sun, nullptr);
    // The scene data gives the light type as a number, and 0 maps to Directional.
    EXPECT_EQ(settings->sun->type, LightType::Directional);

    auto* source = root.get<AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_TRUE(source->isPlaying());
    // One frame has run, and starting on awake must have counted as a single play.
    EXPECT_EQ(source->playCount(), 1);

    auto* wheel = scene.findByName("Wheel")->get<MeshRenderer>();
    // The size is the full extent and the mesh is centred on its origin, so a width of 0.3 puts
    // the upper bound at 0.15.
    EXPECT_NEAR(wheel->mesh().boundsMax().x, 0.15f, 1e-4);
    // An unknown primitive is logged without aborting the build: the probe and camera listed after
    // it are still found below.
    EXPECT_TRUE(w.log.contains("unknown primitive \"teapot\""));
    // The probe has no options set, and its defaults make exactly one capture request by the end
    // of the first frame.
    EXPECT_EQ(scene.findByName("Probe")->get<ReflectionProbe>()->renderRequests(), 1u);
    EXPECT_FLOAT_EQ(Camera::main(scene)->fieldOfView, 50.0f);
}

} // namespace
} // namespace kerbside
