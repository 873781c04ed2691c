/*
 * Registers the note's icon, title and sections under the names of their members.
 */
#include "presentation/Readme.h"

#include "platform/data/registry.h"

namespace kerbside {

void Readme::describe(TypeBuilder<Readme>& t) {
    t.field("icon", &Readme::icon);
    t.field("title", &Readme::title);
    t.field("sections", &Readme::sections);
}

} // namespace kerbside
