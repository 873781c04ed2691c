#pragma once
// A sound, decoded once to mono float samples in -1..1. Files are WAV: PCM 8 or 16 bit
// (also 24/32-bit PCM and 32-bit float), mono or stereo (channels are averaged), any rate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Assets;

class AudioClip {
public:
    static constexpr const char* assetKind = "audio clip";

    std::string name;
    int sampleRate = 44100;
    int channels = 1; // in the file; samples are always mono
    // Shared with the voices playing it, so a clip may go while a voice still sounds.
    std::shared_ptr<const std::vector<float>> samples = std::make_shared<std::vector<float>>();

    std::size_t frames() const { return samples->size(); }
    float length() const; // seconds

    // A clip made in code (tests, generated tones).
    static std::unique_ptr<AudioClip> fromSamples(std::string name, std::vector<float> mono,
                                                  int sampleRate);
    // Decodes WAV bytes; null with `error` set for anything it does not read.
    static std::unique_ptr<AudioClip> decodeWav(const std::vector<std::uint8_t>& bytes,
                                                std::string& error);
    static std::unique_ptr<AudioClip> load(Assets& assets, const std::string& path,
                                           std::string& error);
};

} // namespace kerbside
