#pragma once
// The window tint applier: the fitted tint as the main colour of its own copy of the window
// material.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Material;
class MeshRenderer;

class WindowsColorLoader : public Component {
public:
    int carID = 0;
    std::vector<glm::vec4> Colors;
    Ref<MeshRenderer> windowsRenderer; // found on this object when not set
    int windowsIndex = 0;              // material slot of the glass
    Material* material = nullptr;      // the per-object copy last painted

    // Tints with colour id; an id outside the table does nothing.
    void SetWindowsColor(int id);
    // The fitted tint again (the authored glass when it fits no colour).
    void backbuttonWindowsColors();

    void onStart() override;

    static void describe(TypeBuilder<WindowsColorLoader>& t);

private:
    Material* windowsMaterial();
    glm::vec4 authoredColor_{1.0f};
};

} // namespace kerbside
