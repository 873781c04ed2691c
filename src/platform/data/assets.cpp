/*
 * Turns paths relative to the data folder into checked files and parsed JSON. A request to `json`
 * first tries the cache, then goes through `resolve`, which checks the path's text, then that the
 * file exists, then where its links lead. Failures in `resolve` come back as an empty path with a
 * message; `json` raises them as LoadError, and `PrefabData::load` turns that back into a null
 * result with text.
 */
#include "platform/data/assets.h"

#include "platform/data/asset_folder.h"
#include "platform/data/prefab_data.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kerbside {

namespace {

// Compares whole path elements, so /data/assets2/a.json is not inside /data/assets although the
// text begins alike. Both paths must already be canonical, since links and ".." are not
// interpreted here.
bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        // A folder written "/data/assets/" ends in an empty element that no file below it has at
        // that position.
        if (part->empty() && std::next(part) == folder.end()) break; // a trailing separator
        if (f == file.end() || *f != *part) return false;
    }
    return true;
}

} // namespace

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

// The folder itself may be a link (an installed copy, a shared checkout): what it points at
// is the folder.
const std::filesystem::path& Assets::realRoot() const {
    // Empty means not looked up yet.
    if (realRoot_.empty()) {
        std::error_code ec;
        realRoot_ = std::filesystem::canonical(root_, ec);
        // `canonical` fails when the folder does not exist; the absolute spelling then stands in.
        if (ec) realRoot_ = std::filesystem::absolute(root_, ec).lexically_normal();
    }
    return realRoot_;
}

// Defined here, where nlohmann::json is complete, because the header only forward-declares it and
// `json_` owns pointers to it.
Assets::~Assets() = default;
Assets::Assets(Assets&&) noexcept = default;
Assets& Assets::operator=(Assets&&) noexcept = default;

std::filesystem::path Assets::resolve(const std::string& relative, std::string* error) const {
    std::filesystem::path rel(relative);
    bool escapes = rel.is_absolute() || relative.empty();
    // Even a harmless "a/../b.json" is refused, as elements are judged without working out where
    // they lead.
    for (auto& part : rel)
        if (part == "..") escapes = true;
    if (escapes) {
        if (error) *error = "\"" + relative + "\" is not a path inside the game's data folder";
        return {};
    }
    std::filesystem::path full = root_ / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        if (error) *error = "no file \"" + relative + "\" in the game's data folder";
        return {};
    }
    // A link inside the folder may not lead out of it, any more than ".." may.
    std::filesystem::path real = std::filesystem::canonical(full, ec);
    if (ec || !inside(real, realRoot())) {
        if (error)
            *error = "\"" + relative + "\" is a link that leads out of the game's data folder";
        return {};
    }
    // The path under `root_` is returned, not the link-resolved one used for the check.
    return full;
}

// The cache key is the path as spelled. References stay good while other files are added, and a
// failed load is not remembered, so the next call reads the file again.
const nlohmann::json& Assets::json(const std::string& relative) {
    if (auto it = json_.find(relative); it != json_.end()) return *it->second;
    std::string error;
    std::filesystem::path full = resolve(relative, &error);
    if (full.empty()) throw LoadError(error);
    std::ifstream in(full, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(text.str()));
        return *json_.emplace(relative, std::move(parsed)).first->second;
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(relative + ": not valid JSON: " + e.what());
    }
}

std::filesystem::path Assets::defaultRoot() {
    return findAssetFolder({executablePath(), KERBSIDE_BUILD_DIR, KERBSIDE_SOURCE_ASSET_DIR,
                            std::getenv("KERBSIDE_ASSETS")});
}

std::unique_ptr<PrefabData> PrefabData::load(Assets& assets, const std::string& path,
                                             std::string& error) {
    try {
        auto p = std::make_unique<PrefabData>();
        p->file = path;
        p->root = assets.json(path);
        if (!p->root.is_object()) {
            error = path + ": a prefab file is one object node";
            return nullptr;
        }
        return p;
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace kerbside
