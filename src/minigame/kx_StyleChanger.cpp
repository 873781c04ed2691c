/*
 * Picks a style by wrapped index and copies its colours into the scene's render settings and two
 * lists of materials, skipping whatever is absent.
 */
#include "minigame/kx_StyleChanger.h"

#include "platform/data/registry.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene.h"

namespace kerbside {

void kx_StyleChanger::describe(TypeBuilder<kx_StyleChanger>& t) {
    t.field("styles", &kx_StyleChanger::styles);
    t.field("levelMaterials", &kx_StyleChanger::levelMaterials);
    t.field("obstacleMaterials", &kx_StyleChanger::obstacleMaterials);
    t.method("ChangeStyle", &kx_StyleChanger::ChangeStyle);
}

void kx_StyleChanger::ChangeStyle(int style) {
    if (styles.empty()) return;
    const int n = static_cast<int>(styles.size());
    // The C++ remainder keeps the sign of style, so n is added back: with 4 styles, 6 gives 2 and
    // -1 gives 3. An empty list has to return earlier, since % 0 is undefined.
    current_ = ((style % n) + n) % n;
    const LevelStyle& s = styles[current_];
    if (RenderSettings* rs = RenderSettings::of(scene())) {
        rs->skyTop = s.skyTop;
        rs->skyHorizon = s.skyHorizon;
        rs->fogColor = s.fogColor;
    }
    for (Material* m : levelMaterials)
        if (m) m->setColor(s.levelColor);
    for (Material* m : obstacleMaterials)
        if (m) m->setColor(s.obstacleColor);
}

} // namespace kerbside
