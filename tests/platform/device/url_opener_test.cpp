#include "platform/device/url_opener.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Only refusals are tested: an accepted link would start the desktop's browser.
TEST(UrlOpener, RefusesAnythingButWebLinksBeforeStartingAProcess) {
    for (const char* bad : {"", "file:///etc/passwd", "-h", "javascript:alert(1)",
                            "https://example.com/\n--help", "mailto:a@b.c"}) {
        std::string error;
        EXPECT_FALSE(openUrlWithDesktopHandler(bad, error)) << bad;
        EXPECT_NE(error.find("only http and https"), std::string::npos) << bad;
    }
}

} // namespace
} // namespace kerbside
