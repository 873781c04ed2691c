/*
 * Decodes one video stream from start to end and hands out the frame due at a given time as RGBA.
 * open builds a complete State and installs it only when every step succeeded; advanceTo then
 * pulls frames through State::receive, which feeds packets to the codec as it asks for them. A
 * frame that is decoded too early stays pending in the State until its time comes. Time only moves
 * forward, so starting over means opening the file again.
 */
#include "platform/video/video_decoder.h"

#include "platform/video/av_library.h"

namespace kerbside {

namespace {
std::string avError(const AvLibrary& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}
} // namespace

// Owns every FFmpeg object of one playback. The free functions accept null pointers, so a State
// that open abandons halfway is still released completely by its destructor.
struct VideoDecoder::State {
    const AvLibrary& av;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    double startTime = 0.0;
    double frameStep = 1.0 / 30.0;
    bool pending = false;  // `frame` holds a decoded frame not yet shown
    bool draining = false; // the file is read to its end; the codec is being flushed
    bool ended = false;
    // Negative means no frame has been written yet, which lets advanceTo show the first one at
    // once.
    double lastTime = -1.0;
    long decodedFrames = 0;

    explicit State(const AvLibrary& library) : av(library) {}
    ~State() {
        av.sws_freeContext(scaler);
        av.av_packet_free(&packet);
        av.av_frame_free(&frame);
        av.avcodec_free_context(&codec);
        av.avformat_close_input(&format);
    }

    // Leaves the next decoded frame in `frame`, or sets `ended` and returns false. The codec is
    // asked first and a packet is read only when it answers EAGAIN, because one packet may yield
    // no frame or several.
    bool receive() {
        for (;;) {
            int r = av.avcodec_receive_frame(codec, frame);
            if (r == 0) {
                ++decodedFrames;
                return true;
            }
            if (r != AVERROR(EAGAIN)) {
                ended = true;
                return false;
            }
            // A codec being flushed gets no more input, so wanting some means that nothing is
            // left.
            if (draining) {
                ended = true;
                return false;
            }
            r = av.av_read_frame(format, packet);
            if (r < 0) {
                draining = true;
                // A null packet starts the flush: frames the codec held back for reordering still
                // come out after the last packet was read.
                av.avcodec_send_packet(codec, nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are read and dropped.
            if (packet->stream_index == stream) av.avcodec_send_packet(codec, packet);
            av.av_packet_unref(packet);
        }
    }

    // Seconds from the stream's start. With a time base of 1/30000 and a first timestamp of 3000,
    // a pts of 6000 gives 0.2 - 0.1 = 0.1 s. A frame without a timestamp is placed by its count,
    // which receive has already raised: the third frame at 30 per second gets 2/30 s.
    double timeOf(const AVFrame* f) const {
        std::int64_t pts = f->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) return static_cast<double>(decodedFrames - 1) * frameStep;
        return static_cast<double>(pts) * timeBase - startTime;
    }
};

// Both are defined here because the unique_ptr needs the complete State to delete it, and the
// header only declares that type.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::filesystem::path& file, std::string& error) {
    // The previous file is closed even when the new one then fails to open.
    close();
    const AvLibrary* library = AvLibrary::get(error);
    if (!library) return false;
    const AvLibrary& av = *library;
    auto s = std::make_unique<State>(av);
    int r = av.avformat_open_input(&s->format, file.c_str(), nullptr, nullptr);
    if (r < 0) {
        error = "cannot open: " + avError(av, r);
        return false;
    }
    if ((r = av.avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = "cannot read the stream information: " + avError(av, r);
        return false;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av.av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = "holds no decodable video stream";
        return false;
    }
    AVStream* st = s->format->streams[s->stream];
    s->codec = av.avcodec_alloc_context3(decoder);
    if (!s->codec || av.avcodec_parameters_to_context(s->codec, st->codecpar) < 0) {
        error = "cannot set up the video decoder";
        return false;
    }
    if ((r = av.avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        error = "cannot open the video decoder: " + avError(av, r);
        return false;
    }
    if (s->codec->width <= 0 || s->codec->height <= 0) {
        error = "has no frame size";
        return false;
    }
    s->timeBase = av_q2d(st->time_base);
    if (st->start_time != AV_NOPTS_VALUE)
        s->startTime = static_cast<double>(st->start_time) * s->timeBase;
    AVRational rate = av.av_guess_frame_rate(s->format, st, nullptr);
    // The inverse of the rate is the length of one frame: 25/1 gives 0.04 s. An unknown rate keeps
    // the default of 1/30 s.
    if (rate.num > 0 && rate.den > 0) s->frameStep = av_q2d(av_inv_q(rate));
    s->frame = av.av_frame_alloc();
    s->packet = av.av_packet_alloc();
    if (!s->frame || !s->packet) {
        error = "out of memory";
        return false;
    }
    s_ = std::move(s);
    return true;
}

bool VideoDecoder::isOpen() const {
    return s_ != nullptr;
}
void VideoDecoder::close() {
    s_.reset();
}
int VideoDecoder::width() const {
    return s_ ? s_->codec->width : 0;
}
int VideoDecoder::height() const {
    return s_ ? s_->codec->height : 0;
}
bool VideoDecoder::ended() const {
    return !s_ || (s_->ended && !s_->pending);
}
double VideoDecoder::frameTime() const {
    return s_ ? s_->lastTime : -1.0;
}

// Example with frames at 0, 0.033 and 0.067 s: a first call for 0.05 converts the first two, so
// `rgba` ends with the second, and keeps the third pending. A later call for 0.07 shows that one
// without decoding it again. Frames that are already late are converted too, each overwriting the
// one before.
bool VideoDecoder::advanceTo(double seconds, std::vector<std::uint8_t>& rgba) {
    if (!s_) return false;
    State& s = *s_;
    bool wrote = false;
    for (;;) {
        if (!s.pending) {
            if (s.ended || !s.receive()) break;
            s.pending = true;
        }
        double t = s.timeOf(s.frame);
        // The first frame shows at once; later ones when their time has come.
        if (s.lastTime >= 0.0 && t > seconds) break;
        const int w = s.frame->width, h = s.frame->height;
        // The scaler is reused while size and pixel format stay the same and is rebuilt when they
        // change. The size is kept; only the pixel format is converted.
        s.scaler = s.av.sws_getCachedContext(
            s.scaler, w, h, static_cast<AVPixelFormat>(s.frame->format), w, h, AV_PIX_FMT_RGBA,
            SWS_BILINEAR, nullptr, nullptr, nullptr);
        s.pending = false;
        if (!s.scaler || w <= 0 || h <= 0) continue;
        rgba.resize(static_cast<std::size_t>(w) * h * 4);
        // RGBA is packed into a single plane, so the other three stay empty. A row of 1280 pixels
        // takes 5120 bytes.
        std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {w * 4, 0, 0, 0};
        s.av.sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, h, dst, dstStride);
        s.lastTime = t;
        wrote = true;
        s.av.av_frame_unref(s.frame);
    }
    return wrote;
}

} // namespace kerbside
