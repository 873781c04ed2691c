#pragma once
// An authoring note: an icon, a title and sections of heading, text and link.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "presentation/ReadmeSection.h"

#include <string>
#include <vector>

namespace kerbside {
class Readme : public Component {
public:
    std::string icon;
    std::string title;
    std::vector<ReadmeSection> sections;
    static void describe(TypeBuilder<Readme>& t);
};

} // namespace kerbside
