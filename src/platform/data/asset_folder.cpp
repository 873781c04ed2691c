#include "platform/data/asset_folder.h"

#include <algorithm>

namespace kerbside {

namespace {

// Whether `path` is `folder` or lies below it; both are made canonical first, so a
// build folder reached through a symlink still counts.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    const std::filesystem::path f = std::filesystem::weakly_canonical(folder, ec);
    if (ec || f.empty()) return false;
    auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    // A trailing separator leaves an empty last element on the folder.
    return fi == f.end() || (std::next(fi) == f.end() && fi->empty());
}

} // namespace

std::filesystem::path findAssetFolder(const AssetFolderPlaces& places) {
    if (places.override && *places.override) return places.override;
    std::error_code ec;
    const std::filesystem::path installed =
        places.executable.empty()
            ? std::filesystem::path()
            : (places.executable.parent_path() / ".." / "share" / "kerbside" / "assets")
                  .lexically_normal();
    if (!installed.empty() && std::filesystem::is_directory(installed, ec)) return installed;
    if (!places.executable.empty() && !places.buildDir.empty() &&
        inside(places.executable, places.buildDir) &&
        std::filesystem::is_directory(places.sourceAssets, ec))
        return places.sourceAssets;
    return installed;
}

std::filesystem::path executablePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

} // namespace kerbside
