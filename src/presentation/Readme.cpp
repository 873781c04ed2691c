#include "presentation/Readme.h"

namespace kerbside {

void ReadmeSection::describe(TypeBuilder<ReadmeSection>& t) {
    t.field("heading", &ReadmeSection::heading);
    t.field("text", &ReadmeSection::text);
    t.field("linkText", &ReadmeSection::linkText);
    t.field("url", &ReadmeSection::url);
}

void Readme::describe(TypeBuilder<Readme>& t) {
    t.field("icon", &Readme::icon);
    t.field("title", &Readme::title);
    t.field("sections", &Readme::sections);
}

} // namespace kerbside
