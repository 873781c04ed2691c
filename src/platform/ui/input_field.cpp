#include "platform/ui/input_field.h"

#include "platform/data/registry.h"
#include "platform/data/utf8_text.h"
#include "platform/platform.h"
#include "platform/ui/notices.h"
#include "platform/world/world.h"

namespace kerbside {

std::string InputField::limited(const std::string& typed) const {
    // What is typed or pasted stays text: no broken bytes, no control characters.
    std::string t = typedText(typed);
    if (characterLimit <= 0) return t;
    // Count UTF-8 characters, not bytes, so Turkish letters are not cut in half.
    int count = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && count++ == characterLimit)
            return t.substr(0, i);
    }
    return t;
}

std::string InputField::placeholderText() const {
    return world().platform().notices.say(placeholder);
}

void InputField::setText(const std::string& t) {
    std::string next = limited(t);
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(const std::string& t) {
    text_ = limited(t);
}

void InputField::describe(TypeBuilder<InputField>& t) {
    t.field("text", &InputField::text_);
    t.field("placeholder", &InputField::placeholder);
    t.field("characterLimit", &InputField::characterLimit);
    t.field("interactable", &InputField::interactable);
    t.field("onValueChanged", &InputField::onValueChanged);
    t.field("onEndEdit", &InputField::onEndEdit);
}

} // namespace kerbside
