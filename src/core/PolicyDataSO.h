#pragma once
// The privacy-policy link, a data asset: {"_privacyPolicyLink": "example.com/privacy"}.

#include <memory>
#include <string>

namespace kerbside {

class Assets;
class Device;

class PolicyDataSO {
public:
    static constexpr const char* assetKind = "policy data";

    std::string _privacyPolicyLink;

    // The link as opened: with "https://" in front.
    std::string policyUrl() const;
    // Hands the link to the device's browser; false (logged by the device) when refused.
    bool OpenPolicyURL(Device& device) const;

    static std::unique_ptr<PolicyDataSO> load(Assets& assets, const std::string& path,
                                              std::string& error);
};

} // namespace kerbside
