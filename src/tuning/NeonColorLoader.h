#pragma once
// The neon glow colour: the stored glow colour as the main colour of the glow material.
// Keyed by its configured car id text ("NeonColor" + CarID).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace kerbside {

class Material;

class NeonColorLoader : public Component {
public:
    static constexpr int glowColorCount = 8;

    std::vector<glm::vec4> Colors;
    Material* mat = nullptr; // the glow material, shared by the neon tubes
    std::string CarID;

    void onStart() override;

    static void describe(TypeBuilder<NeonColorLoader>& t);
};

} // namespace kerbside
