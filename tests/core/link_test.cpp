/*
 * Follows stored links to the address the device is asked to open. The policy and terms assets put
 * their link through the same https rule, while the social media button takes a full address and
 * turns away what is not a web link. Device keeps the last address opened, so a refusal shows as
 * that value not changing.
 */
#include "core/OpenURL.h"
#include "core/PolicyDataSO.h"
#include "core/TermsDataSO.h"
#include "core/https_link.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(Links, PolicyAndTermsLinksGetExactlyOneHttpsSchemeInFront) {
    LogCapture log;
    const struct {
        const char* stored;
        const char* opened;
    } cases[] = {
        {"example.com/privacy", "https://example.com/privacy"},
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"https://example.com/https://privacy", "https://example.com/privacy"},
        {"https://https://example.com", "https://example.com"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withHttpsScheme(c.stored), c.opened) << c.stored;
        PolicyDataSO policy;
        policy._privacyPolicyLink = c.stored;
        TermsDataSO terms;
        terms._termsAndConditionsLink = c.stored;
        Device device;
        EXPECT_TRUE(policy.OpenPolicyURL(device));
        EXPECT_EQ(device.lastOpenedUrl(), c.opened);
        EXPECT_TRUE(terms.OpenTermsURL(device));
        EXPECT_EQ(device.lastOpenedUrl(), c.opened);
    }
}

TEST(Links, AnEmptyPolicyLinkIsRefusedNotOpened) {
    LogCapture log;
    PolicyDataSO policy;
    Device device;
    EXPECT_FALSE(policy.OpenPolicyURL(device));
    EXPECT_EQ(device.lastOpenedUrl(), "");
}

TEST(Links, LinkAssetsNameTheFileAndKeyWhenMalformed) {
    TestWorld t;
    std::string error;
    EXPECT_NE(t.assets.get<PolicyDataSO>("data/PolicyData.json", &error), nullptr) << error;
    EXPECT_NE(t.assets.get<TermsDataSO>("data/TermsData.json", &error), nullptr) << error;
    // The policy file has no terms key.
    EXPECT_EQ(t.assets.get<TermsDataSO>("data/PolicyData.json", &error), nullptr);
    // The message has to give both the file and the missing key, so that a bad data file can be
    // found from the log text alone.
    EXPECT_NE(error.find("data/PolicyData.json"), std::string::npos) << error;
    EXPECT_NE(error.find("_termsAndConditionsLink"), std::string::npos) << error;
}

TEST(Links, SocialMediaButtonsOpenOnlyWebLinks) {
    TestWorld t;
    auto& open = t.emptyScene().createObject("Social").add<OpenURL>();
    auto& device = *t.platform.device;
    open.OpenSocialMediaLink("https://www.instagram.com/kerbside");
    EXPECT_EQ(device.lastOpenedUrl(), "https://www.instagram.com/kerbside");
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://x.org/\n; rm -rf ~"}) {
        open.OpenSocialMediaLink(bad);
        EXPECT_EQ(device.lastOpenedUrl(), "https://www.instagram.com/kerbside") << bad;
    }
    EXPECT_TRUE(t.log.contains("refused to open"));
}

} // namespace
} // namespace kerbside::test
