#pragma once
// The game's data folder: scene and prefab files, data assets, clips, textures, materials.
// Every asset is loaded once and kept for the life of the game; paths are relative to the
// folder and may not leave it.

#include "platform/data/field_codec.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace kerbside {

struct PrefabData; // platform/data/prefab_data.h

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    ~Assets();
    Assets(Assets&&) noexcept;
    Assets& operator=(Assets&&) noexcept;

    const std::filesystem::path& root() const { return root_; }
    // The file behind a relative path, or empty (with `error` set) when it would leave the
    // folder (by ".." or through a link) or does not exist.
    std::filesystem::path resolve(const std::string& relative, std::string* error = nullptr) const;
    // A parsed JSON file, cached. Fails with a LoadError naming the file and the position.
    const nlohmann::json& json(const std::string& relative);

    // A typed asset, cached; T provides static std::unique_ptr<T> load(Assets&, path, error).
    // Returns null with `error` set when it cannot be loaded.
    template <AssetType T> T* get(const std::string& relative, std::string* error = nullptr) {
        auto key = std::make_pair(std::type_index(typeid(T)), relative);
        if (auto it = cache_.find(key); it != cache_.end())
            return static_cast<T*>(it->second.get());
        std::string why;
        std::unique_ptr<T> loaded = T::load(*this, relative, why);
        if (!loaded) {
            if (error) *error = why;
            return nullptr;
        }
        T* raw = loaded.get();
        cache_[key] =
            std::shared_ptr<void>(loaded.release(), [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }

    // Whether `get` would find the asset without loading it.
    template <AssetType T> bool has(const std::string& relative) const {
        return cache_.count(std::make_pair(std::type_index(typeid(T)), relative)) > 0;
    }
    // Keeps an asset loaded another way (on other threads, several at once) as `get` would
    // have, unless one is already kept; returns the one kept.
    template <AssetType T> T* keep(const std::string& relative, std::unique_ptr<T> asset) {
        auto key = std::make_pair(std::type_index(typeid(T)), relative);
        if (auto it = cache_.find(key); it != cache_.end())
            return static_cast<T*>(it->second.get());
        T* raw = asset.get();
        cache_[key] =
            std::shared_ptr<void>(asset.release(), [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }

    // The asset, or for the kinds the game can go on without (T provides static
    // std::unique_ptr<T> standIn(path, why)) a stand-in saying why it could not be loaded.
    // The stand-in is made once and kept, so a broken file is read and told only once.
    template <AssetType T> T* getOrStandIn(const std::string& relative) {
        auto key = std::make_pair(std::type_index(typeid(T)), relative);
        if (auto it = standIns_.find(key); it != standIns_.end())
            return static_cast<T*>(it->second.get());
        std::string why;
        if (T* asset = get<T>(relative, &why)) return asset;
        T* raw = T::standIn(relative, why).release();
        standIns_[key] = std::shared_ptr<void>(raw, [](void* p) { delete static_cast<T*>(p); });
        return raw;
    }

    // Where the game looks for its data: $KERBSIDE_ASSETS, the folder installed beside the
    // program, or the source tree's for a program run from its build folder
    // (platform/data/asset_folder.h).
    static std::filesystem::path defaultRoot();

private:
    const std::filesystem::path& realRoot() const;

    std::filesystem::path root_;
    mutable std::filesystem::path realRoot_; // root_ with its links resolved, found once
    std::map<std::string, std::unique_ptr<nlohmann::json>> json_; // parsed once, kept in place
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> standIns_;
};

template <AssetType T>
T* loadAssetField(const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
    std::string path = assetPath(j, T::assetKind, ctx, ptr);
    std::string error;
    if constexpr (requires { T::standIn(path, error); }) {
        // The scene goes on without it; whoever uses the stand-in says why.
        if (ctx.assets) return ctx.assets->getOrStandIn<T>(path);
    }
    T* asset = ctx.assets ? ctx.assets->get<T>(path, &error) : nullptr;
    if (!asset)
        ctx.fail(ptr, std::string("cannot load ") + T::assetKind + " \"" + path + "\": " + error);
    return asset;
}

} // namespace kerbside
