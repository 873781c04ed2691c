#pragma once
// A one-line text input. Every edit notifies onValueChanged; finishing notifies onEndEdit.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>

namespace kerbside {

class InputField : public Component {
public:
    std::string placeholder;
    int characterLimit = 0; // 0: no limit (counted in characters, not bytes)
    bool interactable = true;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // The placeholder as the player reads it: a fixed English text, in the player's language.
    std::string placeholderText() const;
    // Notifies onValueChanged when the text changed.
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);
    void endEdit() { onEndEdit.invoke(text_); }

    static void describe(TypeBuilder<InputField>& t);

private:
    // The text cleaned of invalid UTF-8 and control characters, cut to the limit.
    std::string limited(const std::string& typed) const;
    std::string text_;
};

} // namespace kerbside
