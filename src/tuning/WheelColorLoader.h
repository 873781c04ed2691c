#pragma once
// The rim colour applier: the fitted colour as the main colour of the listed rim materials
// themselves, so every object drawn with one of them takes it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Material;

class WheelColorLoader : public Component {
public:
    int carID = 0;
    std::vector<glm::vec4> wheelColors;
    std::vector<Material*> wheelMaterial; // shared rim materials

    // Paints colour id; an id outside the table does nothing.
    void SetWheelColor(int id);
    // The fitted colour again (the authored rims when it fits no colour).
    void backbuttonWheelColors();

    void onStart() override;

    static void describe(TypeBuilder<WheelColorLoader>& t);

private:
    std::vector<glm::vec4> authored_;
};

} // namespace kerbside
