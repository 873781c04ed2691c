#include "core/https_link.h"

namespace kerbside {

std::string withHttpsScheme(std::string link) {
    static const std::string scheme = "https://";
    // Searching on from the erased position also catches a scheme that directly followed the
    // removed one.
    for (auto at = link.find(scheme); at != std::string::npos; at = link.find(scheme, at))
        link.erase(at, scheme.size());
    return scheme + link;
}

} // namespace kerbside
