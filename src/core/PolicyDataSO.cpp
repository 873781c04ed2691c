/*
 * Loads a policy link from a data asset and opens it on the device. The text is kept as written in
 * the asset, and the scheme is added each time the link is asked for.
 */
#include "core/PolicyDataSO.h"

#include "core/https_link.h"
#include "core/link_asset_file.h"
#include "platform/device/device.h"

namespace kerbside {

std::string PolicyDataSO::policyUrl() const {
    return withHttpsScheme(_privacyPolicyLink);
}

bool PolicyDataSO::OpenPolicyURL(Device& device) const {
    return device.openUrl(policyUrl());
}

std::unique_ptr<PolicyDataSO> PolicyDataSO::load(Assets& assets, const std::string& path,
                                                 std::string& error) {
    auto link = readLinkAsset(assets, path, "_privacyPolicyLink", error);
    // readLinkAsset receives the caller's error string, so nothing is added to it here.
    if (!link) return nullptr;
    auto data = std::make_unique<PolicyDataSO>();
    data->_privacyPolicyLink = *link;
    return data;
}

} // namespace kerbside
