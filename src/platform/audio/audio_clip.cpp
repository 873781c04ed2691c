/*
 * Turns WAV bytes into a mono float clip. Loading resolves the path, reads the whole file and
 * hands the bytes to the decoder, which walks the chunks, checks the format and averages the
 * channels of each frame. The decoder then builds the clip through the same factory that code-made
 * sounds use. Failures return null with the reason in the error string.
 */
#include "platform/audio/audio_clip.h"

#include "platform/data/assets.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace kerbside {

// Counts mono frames, so the file's channel count does not matter: 22050 frames at 44100 Hz last
// 0.5 s.
float AudioClip::length() const {
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
}

std::unique_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> mono,
                                                  int sampleRate) {
    auto c = std::make_unique<AudioClip>();
    c->name = std::move(name);
    // A rate of zero or less falls back to 44100, so clips made here have a usable rate.
    c->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    c->samples = std::make_shared<std::vector<float>>(std::move(mono));
    return c;
}

namespace {

// Assembles the bytes by hand, so the result does not depend on the machine's byte order. The top
// byte is widened to unsigned first because shifting it as an int could reach the sign bit.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

std::unique_ptr<AudioClip> AudioClip::decodeWav(const std::vector<std::uint8_t>& b,
                                                std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFmt = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks may come in any order and unknown ones are stepped over. The loop needs a full 8-byte
    // chunk header to go on.
    for (std::size_t pos = 12; pos + 8 <= b.size();) {
        std::uint32_t size = le32(&b[pos + 4]);
        const std::uint8_t* body = &b[pos + 8];
        std::size_t avail = b.size() - pos - 8;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) {
                error = "WAV format chunk is too short";
                return nullptr;
            }
            format = le16(body);
            channels = le16(body + 2);
            rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
            // The extensible format keeps the real encoding in the first two bytes of its
            // sub-format field, so that value replaces the marker before the checks below.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = le16(body + 24);
            haveFmt = true;
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = body;
            dataSize = std::min<std::size_t>(size, avail); // a cut-off file keeps what it has
        }
        // Chunks are padded to an even length: a size of 5 gives a step of 8 + 5 + 1 = 14. A step
        // beyond the remaining bytes ends the walk, keeping what was found.
        std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1);
        if (step > b.size() - pos) break;
        pos += step;
    }
    if (!haveFmt) {
        error = "WAV file has no format chunk";
        return nullptr;
    }
    if (!data) {
        error = "WAV file has no data chunk";
        return nullptr;
    }
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported WAV encoding (format " + std::to_string(format) + ", " +
                std::to_string(bits) + " bit); use PCM 8/16/24/32-bit or 32-bit float";
        return nullptr;
    }
    // These limits also keep the frame size above zero for the division below. A rate too big for
    // an int turns negative and is refused here.
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "bad WAV header (" + std::to_string(channels) + " channels, " +
                std::to_string(rate) + " Hz)";
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = bytes * channels;
    // Rounds down, so a partial last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 2 frames.
    const std::size_t frames = dataSize / frameBytes;
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* s = data + f * frameBytes + c * bytes;
            float v = 0.0f;
            if (flt) {
                std::uint32_t u = le32(s);
                std::memcpy(&v, &u, 4);
                // One NaN or infinity would spoil the sums it is mixed into, so it becomes
                // silence.
                if (!std::isfinite(v)) v = 0.0f;
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with 128 as silence: 0 becomes -1 and 192 becomes
                // 0.5.
                v = (static_cast<int>(s[0]) - 128) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<std::int16_t>(le16(s)) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of the word so that shifting back down carries
                // the sign: FF FF FF becomes -1, not 16777215.
                std::int32_t x = static_cast<std::int32_t>((s[0] << 8) | (s[1] << 16) |
                                                           (std::uint32_t(s[2]) << 24));
                v = static_cast<float>(x >> 8) / 8388608.0f;
            } else {
                v = static_cast<float>(static_cast<std::int32_t>(le32(s))) / 2147483648.0f;
            }
            sum += v;
        }
        mono[f] = sum / static_cast<float>(channels);
    }
    auto clip = fromSamples("", std::move(mono), rate);
    // Records the file's count only; the samples are already mono.
    clip->channels = channels;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::load(Assets& assets, const std::string& path,
                                           std::string& error) {
    std::filesystem::path full = assets.resolve(path, &error);
    if (full.empty()) return nullptr;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto clip = decodeWav(bytes, error);
    if (clip) clip->name = path;
    return clip;
}

} // namespace kerbside
