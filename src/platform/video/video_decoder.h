#pragma once
// Sequential decoding of a clip's video stream into RGBA8 frames (libavformat, libavcodec,
// libswscale). One decoder per playback; seeking is by reopening.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file's best video stream; false with `error` set when it cannot.
    bool open(const std::filesystem::path& file, std::string& error);
    bool isOpen() const;
    void close();

    // Decodes forward until the frame showing at `seconds` (from the start) is current and
    // converts it to RGBA into `rgba` (width * height * 4). Returns true when a new frame
    // was written; false when the current frame still shows or the stream has ended.
    bool advanceTo(double seconds, std::vector<std::uint8_t>& rgba);

    int width() const;
    int height() const;
    bool ended() const;
    // Presentation time of the frame last written, in seconds; negative before the first.
    double frameTime() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace kerbside
