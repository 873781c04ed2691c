/*
 * Checks a video file and reads what the game needs to know before playing it. The path is
 * resolved in the data folder, the container is opened and its best video stream gives the size,
 * frame rate and duration. No frame is decoded and the container is closed again on return. When a
 * clip cannot be loaded, standIn makes an object that carries the reason in its problem text
 * instead.
 */
#include "platform/video/video_clip.h"

#include "platform/data/assets.h"

#include "platform/video/av_library.h"

#include <cmath>

namespace kerbside {

std::unique_ptr<VideoClip> VideoClip::load(Assets& assets, const std::string& path,
                                           std::string& error) {
    std::filesystem::path file = assets.resolve(path, &error);
    if (file.empty()) return nullptr;
    std::string why;
    const AvLibrary* library = AvLibrary::get(why);
    if (!library) {
        error = path + ": " + why;
        return nullptr;
    }
    const AvLibrary& av = *library;
    // The library's own lines would say again, less clearly, what the game logs itself.
    av.av_log_set_level(AV_LOG_FATAL);

    AVFormatContext* format = nullptr;
    if (av.avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) {
        error = path + ": not a video file that can be opened";
        return nullptr;
    }
    // Closes the container on every return below. It is declared only after a successful open,
    // because a failed avformat_open_input has already freed the context.
    struct Closer {
        const AvLibrary& av;
        AVFormatContext*& f;
        ~Closer() { av.avformat_close_input(&f); }
    } closer{av, format};
    if (av.avformat_find_stream_info(format, nullptr) < 0) {
        error = path + ": cannot read its stream information";
        return nullptr;
    }
    int index = av.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = path + ": holds no video stream";
        return nullptr;
    }
    AVStream* stream = format->streams[index];

    auto clip = std::make_unique<VideoClip>();
    clip->path = path;
    clip->file = file;
    clip->width = stream->codecpar->width;
    clip->height = stream->codecpar->height;
    AVRational rate = av.av_guess_frame_rate(format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) clip->frameRate = av_q2d(rate);
    // The stream's own duration comes first, in time base units: 90000 ticks at 1/30000 are 3 s.
    // Otherwise the container's is used, in microseconds.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        clip->duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        clip->duration = static_cast<double>(format->duration) / AV_TIME_BASE;
    // The player ends a clip by comparing its time with this duration, so a clip without a usable
    // one is refused.
    if (!std::isfinite(clip->duration) || clip->duration <= 0.0) {
        error = path + ": the clip has no duration";
        return nullptr;
    }
    return clip;
}

std::unique_ptr<VideoClip> VideoClip::standIn(const std::string& path, const std::string& why) {
    auto clip = std::make_unique<VideoClip>();
    clip->path = path;
    // The text must not be empty, since an empty problem marks a clip that loaded.
    clip->problem = why.empty() ? path + ": cannot be played" : why;
    return clip;
}

} // namespace kerbside
