#pragma once
// One section of an authoring note: heading, text and a link.

#include "platform/data/type_builder_fwd.h"

#include <string>

namespace kerbside {

struct ReadmeSection {
    std::string heading;
    std::string text;
    std::string linkText;
    std::string url;
    static void describe(TypeBuilder<ReadmeSection>& t);
};

} // namespace kerbside
