/*
 * Keeps the terms link as stored text, adds the scheme only when the link is asked for, and builds
 * the asset from one member of a JSON file.
 */
#include "core/TermsDataSO.h"

#include "core/https_link.h"
#include "core/link_asset_file.h"
#include "platform/device/device.h"

namespace kerbside {

std::string TermsDataSO::termsUrl() const {
    return withHttpsScheme(_termsAndConditionsLink);
}

bool TermsDataSO::OpenTermsURL(Device& device) const {
    return device.openUrl(termsUrl());
}

std::unique_ptr<TermsDataSO> TermsDataSO::load(Assets& assets, const std::string& path,
                                               std::string& error) {
    auto link = readLinkAsset(assets, path, "_termsAndConditionsLink", error);
    // On a null result, error already holds the reason written by readLinkAsset.
    if (!link) return nullptr;
    auto data = std::make_unique<TermsDataSO>();
    data->_termsAndConditionsLink = *link;
    return data;
}

} // namespace kerbside
