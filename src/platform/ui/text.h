#pragma once
// A text label.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>
#include <string>

namespace kerbside {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    float fontSize = 32.0f; // reference pixels
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    // For bindings and scripts: a control that writes a label.
    void SetText(std::string value) { text = std::move(value); }

    static void describe(TypeBuilder<Text>& t);
};

} // namespace kerbside
