#pragma once
// The body paint applier: paints the fitted colour of its car into "_DiffuseColor" of its own
// copy of the body material, and keeps the paint's reflection strength (stored per car).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Material;
class MeshRenderer;

class BodyColorLoader : public Component {
public:
    static constexpr const char* colorProperty = "_DiffuseColor";
    static constexpr const char* reflectionProperty = "_ReflectionStrength";
    static constexpr float defaultReflection = 0.5f;

    int carID = 0;
    std::vector<glm::vec4> Colors;
    Ref<MeshRenderer> bodyRenderer; // found on this object when not set
    int bodyIndex = 0;              // material slot of the paint
    Material* material = nullptr;   // the per-object copy last painted

    // Paints colour id; an id outside the table does nothing.
    void SetBodyColor(int id);
    // Sets the reflection strength and stores it for the car.
    void SetReflectionValue(float value);
    // Paints the fitted colour again (the authored paint when it fits no colour).
    void backbuttonBodyColors();

    void onStart() override;

    static void describe(TypeBuilder<BodyColorLoader>& t);

private:
    Material* bodyMaterial();
    glm::vec4 authoredColor_{1.0f};
    bool hasAuthoredColor_ = false;
};

} // namespace kerbside
