/*
 * Registers the label's fields under the names data uses, and SetText so that it can be called by
 * name.
 */
#include "platform/ui/text.h"

#include "platform/data/registry.h"

namespace kerbside {

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("bold", &Text::bold);
    t.method("SetText", &Text::SetText);
}

} // namespace kerbside
