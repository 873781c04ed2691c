#pragma once
// Opens a link passed by a button (the social-media buttons) in the browser.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>

namespace kerbside {

class OpenURL : public Component {
public:
    // Only http and https links are opened; anything else is logged and refused.
    void OpenSocialMediaLink(std::string url);

    static void describe(TypeBuilder<OpenURL>& t);
};

} // namespace kerbside
