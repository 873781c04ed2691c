#pragma once
// An authoring note: an icon, a title and sections of heading, text and link.

#include "platform/data/registry.h"

#include <string>
#include <vector>

namespace kerbside {
struct ReadmeSection {
    std::string heading;
    std::string text;
    std::string linkText;
    std::string url;
    static void describe(TypeBuilder<ReadmeSection>& t);
};

class Readme : public Component {
public:
    std::string icon;
    std::string title;
    std::vector<ReadmeSection> sections;
    static void describe(TypeBuilder<Readme>& t);
};

} // namespace kerbside
