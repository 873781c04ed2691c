#pragma once
// The video libraries, opened the first time a clip is: linked at start they brought a
// hundred more libraries with them and cost every launch about 25 ms before the first line
// of the game ran. Only the video code includes this.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace kerbside {

struct AvLibrary {
#define KERBSIDE_AV_FUNCTIONS(X)                                                                   \
    X(av_strerror)                                                                                 \
    X(av_log_set_level)                                                                            \
    X(av_frame_alloc)                                                                              \
    X(av_frame_free)                                                                               \
    X(av_frame_unref)                                                                              \
    X(av_packet_alloc)                                                                             \
    X(av_packet_free)                                                                              \
    X(av_packet_unref)                                                                             \
    X(avcodec_alloc_context3)                                                                      \
    X(avcodec_free_context)                                                                        \
    X(avcodec_parameters_to_context)                                                               \
    X(avcodec_open2)                                                                               \
    X(avcodec_send_packet)                                                                         \
    X(avcodec_receive_frame)                                                                       \
    X(avformat_open_input)                                                                         \
    X(avformat_close_input)                                                                        \
    X(avformat_find_stream_info)                                                                   \
    X(av_read_frame)                                                                               \
    X(av_find_best_stream)                                                                         \
    X(av_guess_frame_rate)                                                                         \
    X(sws_getCachedContext)                                                                        \
    X(sws_scale)                                                                                   \
    X(sws_freeContext)
#define KERBSIDE_AV_POINTER(name) decltype(&::name) name = nullptr;
    KERBSIDE_AV_FUNCTIONS(KERBSIDE_AV_POINTER)
#undef KERBSIDE_AV_POINTER

    // The libraries, opened once for the whole run; null, with `error` saying why, when
    // they or one of their functions cannot be found.
    static const AvLibrary* get(std::string& error);
};

} // namespace kerbside
