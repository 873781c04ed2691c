#pragma once
// A dashboard lamp's second picture. The dashboard tints each lamp with its state's colour,
// white while it is off; the lamp's own picture is drawn dark, so white reads as dim, and
// `lit` (the same shape in white) takes its place while the tint is a lit colour, so yellow,
// red, green and amber read at their full strength.
//
//   {"type": "Image", "texture": "textures/lamp_abs.png"},
//   {"type": "LampPicture", "lit": "textures/lamp_abs_lit.png"}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {

class Image;
class Texture;

class LampPicture : public Component {
public:
    Texture* lit = nullptr;

    // Whether `tint` is a lamp's lit colour: strong and coloured (not white, not dimmed).
    static bool isLit(const glm::vec4& tint);
    // Puts the picture that goes with `tint` on `lamp`.
    void follow(Image& lamp, const glm::vec4& tint);

    static void describe(TypeBuilder<LampPicture>& t);

private:
    Texture* off_ = nullptr;
    bool knowsOff_ = false;
};

} // namespace kerbside
