/*
 * Hands the given link unchanged to the platform's device, so the rule on accepted schemes is
 * applied there, not here.
 */
#include "core/OpenURL.h"

#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/world/world.h"

namespace kerbside {

void OpenURL::describe(TypeBuilder<OpenURL>& t) {
    t.method("OpenSocialMediaLink", &OpenURL::OpenSocialMediaLink);
}

void OpenURL::OpenSocialMediaLink(std::string url) {
    world().platform().device->openUrl(url);
}

} // namespace kerbside
