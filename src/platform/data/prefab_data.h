#pragma once
// A parsed prefab or scene object tree, checked for JSON errors once.

#include "platform/data/assets.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kerbside {

struct PrefabData {
    static constexpr const char* assetKind = "prefab";
    std::string file;
    nlohmann::json root; // one object node
    static std::unique_ptr<PrefabData> load(Assets& assets, const std::string& path,
                                            std::string& error);
};

} // namespace kerbside
