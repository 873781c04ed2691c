#pragma once
// A video file from the data folder. Loading opens the container once to check that it holds
// a decodable video stream and to read its duration and frame size; the player decodes it.

#include <filesystem>
#include <memory>
#include <string>

namespace kerbside {

class Assets;

class VideoClip {
public:
    static constexpr const char* assetKind = "video clip";

    std::string path;           // relative to the data folder
    std::filesystem::path file; // where it was found
    double duration = 0.0;      // seconds
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    // Why the file cannot be played; empty for a clip that loaded. A scene naming a clip that
    // is missing or not a video gets such a stand-in, which its player skips.
    std::string problem;

    static std::unique_ptr<VideoClip> load(Assets& assets, const std::string& path,
                                           std::string& error);
    static std::unique_ptr<VideoClip> standIn(const std::string& path, const std::string& why);
};

} // namespace kerbside
