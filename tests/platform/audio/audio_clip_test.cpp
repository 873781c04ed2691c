// WAV decoding to mono float samples.
#include "platform/audio/audio_clip.h"
#include "platform/data/assets.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kerbside {
namespace {

// A RIFF/WAVE file around raw sample bytes.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Writes exactly four characters, which is why the "fmt " tag needs its trailing space.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the
    // data header make 36, plus the samples.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, e.g. 22050 * 2 * 16 / 8 = 88200 for 16-bit stereo. The next field is the
    // size of one frame, here 4 bytes.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Turns samples into little-endian bytes: -32768 becomes 0x00, 0x80.
std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& s) {
    std::vector<std::uint8_t> out;
    for (auto v : s) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}

TEST(AudioClip, DecodesPcmToMonoFloats) {
    std::string error;
    // 16-bit stereo at 22050 Hz: channels are averaged.
    auto stereo = AudioClip::decodeWav(
        wav(1, 2, 22050, 16, pcm16({16384, 16384, -32768, 0, 0, 16384})), error);
    ASSERT_NE(stereo, nullptr) << error;
    EXPECT_EQ(stereo->sampleRate, 22050);
    // The clip remembers the file's two channels although its samples are already mixed down to
    // one.
    EXPECT_EQ(stereo->channels, 2);
    ASSERT_EQ(stereo->frames(), 3u);
    // Samples are divided by 32768, then averaged: (0.5 + 0.5) / 2 = 0.5, (-1 + 0) / 2 = -0.5 and
    // (0 + 0.5) / 2 = 0.25.
    EXPECT_FLOAT_EQ((*stereo->samples)[0], 0.5f);
    EXPECT_FLOAT_EQ((*stereo->samples)[1], -0.5f);
    EXPECT_FLOAT_EQ((*stereo->samples)[2], 0.25f);
    EXPECT_NEAR(stereo->length(), 3.0f / 22050, 1e-9);

    // 8-bit WAV samples are unsigned with silence at 128, so 255 gives 127 / 128, just under 1,
    // and 0 gives -1.
    auto mono8 = AudioClip::decodeWav(wav(1, 1, 8000, 8, {128, 255, 0}), error);
    ASSERT_NE(mono8, nullptr) << error;
    EXPECT_FLOAT_EQ((*mono8->samples)[0], 0.0f);
    EXPECT_NEAR((*mono8->samples)[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ((*mono8->samples)[2], -1.0f);
}

TEST(AudioClip, RefusesWhatItCannotRead) {
    // The cases fail at different points: the file signature, the encoding, and a channel count of
    // zero.
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV file"},
        {wav(2, 1, 44100, 4, {1, 2, 3, 4}), "unsupported WAV encoding"},
        {wav(1, 0, 44100, 16, {1, 2}), "bad WAV header"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::decodeWav(c.bytes, error), nullptr);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A file cut short keeps the whole frames it has.
    auto bytes = wav(1, 1, 44100, 16, pcm16({1000, 2000, 3000}));
    // Three of the six data bytes remain: one whole 2-byte frame and half of another, which is
    // discarded. The header still claims six.
    bytes.resize(bytes.size() - 3);
    std::string error;
    auto cut = AudioClip::decodeWav(bytes, error);
    ASSERT_NE(cut, nullptr) << error;
    EXPECT_EQ(cut->frames(), 1u);
}

TEST(AudioClip, LoadsTheGamesClips) {
    Assets assets(Assets::defaultRoot());
    std::string error;
    AudioClip* click = assets.get<AudioClip>("audio/click.wav", &error);
    ASSERT_NE(click, nullptr) << error;
    EXPECT_GT(click->length(), 0.0f);
    // A missing file gives null and a reason in error, not an exception.
    EXPECT_EQ(assets.get<AudioClip>("audio/none.wav", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace kerbside
