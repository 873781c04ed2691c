#pragma once
// A coloured (optionally textured) rectangle: panels, icons, lock overlays, progress fills.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>
#include <string>

namespace kerbside {

class Texture;

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
public:
    glm::vec4 color{1.0f};
    Texture* texture = nullptr;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f; // 0..1, for FillMethod other than None
    float cornerRadius = 0.0f;
    // Blocks taps from reaching what lies behind it (and the camera).
    bool raycastTarget = true;
    // A dialog: while shown it blocks every control outside it, keys included, and the
    // pointer everywhere else on screen.
    bool modal = false;
    // A modal dialog dims the screen behind it unless it stands beside what the player must
    // still see while deciding (a purchase beside the previewed car).
    bool dimBehind = true;

    static void describe(TypeBuilder<Image>& t);
};

} // namespace kerbside
