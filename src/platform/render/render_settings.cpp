/*
 * Registers the scene's lighting and sky values under their field names, and looks up the
 * component that holds them. No value is checked or changed on the way.
 */
#include "platform/render/render_settings.h"

#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"

namespace kerbside {

void RenderSettings::describe(TypeBuilder<RenderSettings>& t) {
    t.field("ambientLight", &RenderSettings::ambientLight);
    t.field("ambientIntensity", &RenderSettings::ambientIntensity);
    t.field("fog", &RenderSettings::fog);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogDensity", &RenderSettings::fogDensity);
    t.field("skyTop", &RenderSettings::skyTop);
    t.field("skyHorizon", &RenderSettings::skyHorizon);
    t.field("skyBottom", &RenderSettings::skyBottom);
    t.field("skybox", &RenderSettings::skybox);
    t.field("sun", &RenderSettings::sun);
    t.field("exposure", &RenderSettings::exposure);
    t.field("toneMapping", &RenderSettings::toneMapping);
}

// Nothing is cached, so each call searches the scene again; callers must handle null for a scene
// without settings.
RenderSettings* RenderSettings::of(const Scene& scene) {
    return scene.findFirst<RenderSettings>(true);
}

} // namespace kerbside
