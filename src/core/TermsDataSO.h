#pragma once
// The terms-and-conditions link, a data asset: {"_termsAndConditionsLink": "example.com/terms"}.

#include <memory>
#include <string>

namespace kerbside {

class Assets;
class Device;

class TermsDataSO {
public:
    static constexpr const char* assetKind = "terms data";

    std::string _termsAndConditionsLink;

    // The link as opened: with "https://" in front.
    std::string termsUrl() const;
    // Hands the link to the device's browser; false (logged by the device) when refused.
    bool OpenTermsURL(Device& device) const;

    static std::unique_ptr<TermsDataSO> load(Assets& assets, const std::string& path,
                                             std::string& error);
};

} // namespace kerbside
