/*
 * Registers the four strings of a section under their member names, with the link's address as
 * plain text.
 */
#include "presentation/ReadmeSection.h"

#include "platform/data/registry.h"

namespace kerbside {

void ReadmeSection::describe(TypeBuilder<ReadmeSection>& t) {
    t.field("heading", &ReadmeSection::heading);
    t.field("text", &ReadmeSection::text);
    t.field("linkText", &ReadmeSection::linkText);
    t.field("url", &ReadmeSection::url);
}

} // namespace kerbside
