/*
 * Looks up a JSON document through the assets and returns one string member of it, turning a
 * failure into an empty optional plus a text in error.
 */
#include "core/link_asset_file.h"

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"

namespace kerbside {

std::optional<std::string> readLinkAsset(Assets& assets, const std::string& path,
                                         const std::string& key, std::string& error) {
    try {
        const auto& doc = assets.json(path);
        if (!doc.is_object() || !doc.contains(key)) {
            error = path + ": expected an object with \"" + key + "\"";
            return std::nullopt;
        }
        const auto& value = doc.at(key);
        if (!value.is_string()) {
            error = path + "/" + key + ": expected a string";
            return std::nullopt;
        }
        return value.get<std::string>();
    } catch (const std::exception& e) {
        // Exceptions from the asset lookup or the JSON library end here, so callers only need to
        // test the optional.
        error = e.what();
        return std::nullopt;
    }
}

} // namespace kerbside
