#pragma once
// Reads the one string member of a link data asset, with a message naming the file and key.

#include <optional>
#include <string>

namespace kerbside {

class Assets;

std::optional<std::string> readLinkAsset(Assets& assets, const std::string& path,
                                         const std::string& key, std::string& error);

} // namespace kerbside
