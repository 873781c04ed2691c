/*
 * Turns a recorded run into a compact byte stream and back, and reads poses at times between its
 * steps. encode() rounds each step to whole numbers in a fixed channel order, predicts each number
 * from that channel's history and writes just the misses, with runs of zeros packed into one
 * token. decode() makes the same predictions and adds the misses back. The rules, channel order,
 * references and history are therefore shared by both, and changing any of them changes the
 * format. A checksum closes the stream.
 */
#include "driving/run_recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kerbside {
namespace {

// What is kept of each step, in the order it is written: the car's place and rotation, the
// lamps, then per wheel its place, steer and spin.
enum class Channel { Millimetre, QuatPart, Lamps, WheelMillimetre, Steer, Spin };

struct ChannelRule {
    int order;          // 1: predicted from the last step; 2: from the last two (moving on)
    std::int64_t limit; // a decoded value beyond ±limit is damage
    bool wraps;         // held modulo 65536 (the wheel's turn)
};

// Limits are in stored units: a car may be 1,000,000,000 millimetres (1000 km) from the origin on
// each axis, a wheel 1 km from its car, and steering may reach 36000 hundredths, or 360 degrees.
ChannelRule ruleOf(Channel c) {
    switch (c) {
    case Channel::Millimetre:
        return {2, 1'000'000'000, false};
    case Channel::WheelMillimetre:
        return {2, 1'000'000, false};
    case Channel::QuatPart:
        return {2, 32767, false};
    case Channel::Lamps:
        return {1, 31, false};
    case Channel::Steer:
        return {1, 36000, false};
    case Channel::Spin:
        return {2, 65535, true};
    }
    return {1, 0, false};
}

constexpr float kQuat = 32767.0f;
constexpr float kSteerUnits = 100.0f; // per degree
constexpr double kTurnUnits = 65536.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A residual is at most this big; anything larger is damage, and keeps the sums in range.
constexpr std::int64_t kResidualLimit = std::int64_t{1} << 40;

std::int64_t quantise(float v, float scale, std::int64_t limit) {
    // NaN and infinity become 0, because converting them to an integer is undefined.
    if (!std::isfinite(v)) return 0;
    double q = std::round(static_cast<double>(v) * scale);
    // Clamped to the same limit decode() checks, so an extreme pose is flattened when written
    // instead of making the file unreadable.
    return static_cast<std::int64_t>(std::clamp(q, -double(limit), double(limit)));
}

std::int64_t spinUnits(float radians) {
    if (!std::isfinite(radians)) return 0;
    double turns = std::fmod(static_cast<double>(radians) / kTwoPi, 1.0);
    if (turns < 0.0) turns += 1.0;
    // Rounding can reach 65536, a full turn, which the mask brings back to 0.
    return static_cast<std::int64_t>(std::round(turns * kTurnUnits)) & 0xFFFF;
}

// Reads a difference modulo 65536 as the shorter way round: 65530 becomes -6.
std::int64_t wrap16(std::int64_t v) {
    v &= 0xFFFF;
    return v >= 0x8000 ? v - 0x10000 : v;
}

// Folds the sign into the lowest bit so that small values of either sign stay short as varints: 0,
// -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t z) {
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

// Writes seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// The order here must match what valuesOf() pushes and the indices decode() reads. Four wheels
// make 8 + 4 * 5 = 28 channels.
std::vector<Channel> channelsFor(int wheels) {
    std::vector<Channel> c(7, Channel::Millimetre);
    std::fill(c.begin() + 3, c.end(), Channel::QuatPart);
    c.push_back(Channel::Lamps);
    for (int w = 0; w < wheels; ++w) {
        c.insert(c.end(), 3, Channel::WheelMillimetre);
        c.push_back(Channel::Steer);
        c.push_back(Channel::Spin);
    }
    return c;
}

// The wheels of a car mostly move alike: a wheel's change is written as its difference from
// another's. Every wheel's spin follows the wheel before it; the right wheel of an axle
// follows the left one in everything. -1: a channel written as it is.
constexpr std::size_t kCarChannels = 8, kWheelChannels = 5, kSpin = 4;
int referenceOf(std::size_t channel) {
    // The car's channels and the first wheel have no wheel before them to follow.
    if (channel < kCarChannels + kWheelChannels) return -1;
    const std::size_t wheel = (channel - kCarChannels) / kWheelChannels;
    const std::size_t part = (channel - kCarChannels) % kWheelChannels;
    // Channel 22, the third wheel's spin, follows channel 17, the second wheel's. The reference is
    // always a lower channel, so its residual is known by the time it is needed.
    if (part == kSpin || wheel % 2 == 1) return static_cast<int>(channel - kWheelChannels);
    return -1;
}

// The prediction of a channel's next value from the ones before it.
struct History {
    std::int64_t last = 0, beforeLast = 0;
    int seen = 0;
    std::int64_t predict(const ChannelRule& rule) const {
        // Nothing is known before the first step, so that step is stored at its full value.
        if (seen == 0) return 0;
        if (rule.order == 1 || seen == 1) return last;
        // Assumes the last change repeats: after 100 and 103 it expects 106, so steady motion
        // leaves residuals near zero.
        return 2 * last - beforeLast;
    }
    void push(std::int64_t v) {
        beforeLast = last;
        last = v;
        ++seen;
    }
};

// One step's values in channel order.
void valuesOf(const CarPose& p, int wheels, glm::quat rotation, std::vector<std::int64_t>& out) {
    out.clear();
    for (int i = 0; i < 3; ++i)
        out.push_back(quantise(p.position[i], 1000.0f, ruleOf(Channel::Millimetre).limit));
    // Uses the rotation passed in, whose sign encode() may have flipped, and not the one in the
    // pose.
    for (float part : {rotation.x, rotation.y, rotation.z, rotation.w})
        out.push_back(quantise(part, kQuat, 32767));
    out.push_back(p.lamps & 31);
    for (int w = 0; w < wheels; ++w) {
        const WheelPose& wp = p.wheels[w];
        for (int i = 0; i < 3; ++i)
            out.push_back(
                quantise(wp.position[i], 1000.0f, ruleOf(Channel::WheelMillimetre).limit));
        out.push_back(quantise(glm::degrees(wp.steer), kSteerUnits, 36000));
        out.push_back(spinUnits(wp.spin));
    }
}

// Reads varints between the four opening bytes and the checksum. It keeps a reference to the
// bytes, so they must outlive it.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    bool varint(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            // Running out of bytes is noted separately from a malformed number, so the refusal can
            // say the file is cut short and not damaged.
            if (at_ >= end_) return short_ = true, false;
            std::uint8_t b = bytes_[at_++];
            // The tenth byte has room for bit 63 alone; a larger value would overflow 64 bits or
            // ask for an eleventh byte.
            if (shift == 63 && b > 1) return false;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool signedVarint(std::int64_t& v) {
        std::uint64_t z;
        if (!varint(z)) return false;
        v = unzigzag(z);
        return true;
    }
    bool cutShort() const { return short_; }
    std::size_t at() const { return at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t at_ = 4;
    bool short_ = false;
};

} // namespace

// The usual table-driven, reflected CRC-32. The table is built on the first call and kept; an
// empty input gives 0.
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool RunRecording::add(const CarPose& pose) {
    // A full recording keeps its earliest steps and refuses the new one.
    if (steps.size() >= maxSteps) return false;
    steps.push_back(pose);
    return true;
}

std::vector<std::uint8_t> RunRecording::encode() const {
    // Bounds the wheel index used on every pose below, whatever the header says.
    const int wheels = std::clamp<int>(header.wheelCount, 0, CarPose::maxWheels);
    const std::size_t count = std::min(steps.size(), maxSteps);
    std::vector<std::uint8_t> out = {'K', 'G', 'R', formatVersion};
    // The header fields go out in the order decode() reads them back.
    putVarint(out, static_cast<std::uint64_t>(header.kind));
    putVarint(out, zigzag(header.level));
    putVarint(out, zigzag(header.car));
    putVarint(out, zigzag(header.stepMicros));
    putVarint(out, zigzag(header.timeMillis));
    putVarint(out, static_cast<std::uint64_t>(wheels));
    putVarint(out, count);

    const std::vector<Channel> channels = channelsFor(wheels);
    std::vector<History> history(channels.size());
    std::vector<std::int64_t> values, residuals(channels.size());
    std::uint64_t zeros = 0;
    auto flushZeros = [&] {
        if (zeros == 0) return;
        // An odd token is a run of zeros holding its length less one: five zeros are written as 9.
        putVarint(out, ((zeros - 1) << 1) | 1);
        zeros = 0;
    };
    glm::quat previous{1.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t s = 0; s < count; ++s) {
        // q and -q are the same rotation: keep the one nearer the last, so it changes smoothly.
        glm::quat q = steps[s].rotation;
        if (glm::dot(q, previous) < 0.0f) q = -q;
        previous = q;
        valuesOf(steps[s], wheels, q, values);
        for (std::size_t c = 0; c < channels.size(); ++c) {
            const ChannelRule rule = ruleOf(channels[c]);
            std::int64_t residual = values[c] - history[c].predict(rule);
            if (rule.wraps) residual = wrap16(residual);
            // History takes the rounded value, which is exactly what decode() rebuilds, so
            // rounding errors do not add up from step to step.
            history[c].push(values[c]);
            // Saved before the reference is subtracted, because a following wheel is compared with
            // the full residual.
            residuals[c] = residual;
            if (const int ref = referenceOf(c); ref >= 0) {
                residual -= residuals[static_cast<std::size_t>(ref)];
                // The difference of two 16-bit residuals can leave that range, so it is wrapped
                // again.
                if (rule.wraps) residual = wrap16(residual);
            }
            if (residual == 0) {
                // The count carries on across channels and steps, so a car standing still costs
                // very few bytes.
                ++zeros;
                continue;
            }
            // The pending run must go out before the value that ends it, or the order would be
            // lost.
            flushZeros();
            // An even token is a single value. Zero cannot occur here, so the code is lowered by
            // one to save space: -1 is written as 0 and 1 as 2.
            putVarint(out, (zigzag(residual) - 1) << 1);
        }
    }
    // A run that reaches the last value has nothing after it to flush it, and it must be inside
    // the checksum.
    flushZeros();
    const std::uint32_t crc = crc32Of(out.data(), out.size());
    // Lowest byte first, whatever the machine's own byte order.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return out;
}

std::optional<RunRecording> RunRecording::decode(const std::vector<std::uint8_t>& bytes,
                                                 RunKind kind, std::int32_t level,
                                                 std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<RunRecording> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (bytes.size() < 4)
        return refuse("it is cut short (" + std::to_string(bytes.size()) + " bytes)");
    if (bytes[0] != 'K' || bytes[1] != 'G' || bytes[2] != 'R')
        return refuse("it is not a recorded run");
    if (bytes[3] > formatVersion)
        return refuse("it was written in a newer format (" + std::to_string(bytes[3]) + ")");
    if (bytes[3] == 0) return refuse("it is damaged (format 0)");
    // Four opening bytes and four of checksum are the least possible; below that the subtraction
    // for `end` would have no room for both.
    if (bytes.size() < 8)
        return refuse("it is cut short (" + std::to_string(bytes.size()) + " bytes)");

    const std::size_t end = bytes.size() - 4;
    Reader in(bytes, end);
    auto damaged = [&](const char* what) {
        return refuse(in.cutShort() ? "it is cut short"
                                    : std::string("it is damaged (") + what + ")");
    };
    std::uint64_t kindValue = 0, wheelCount = 0, count = 0;
    std::int64_t levelValue = 0, car = 0, step = 0, time = 0;
    if (!in.varint(kindValue) || !in.signedVarint(levelValue) || !in.signedVarint(car) ||
        !in.signedVarint(step) || !in.signedVarint(time) || !in.varint(wheelCount) ||
        !in.varint(count))
        return damaged("header");
    // Checked before any narrowing cast or allocation, so a damaged count cannot ask for a huge
    // reserve. A step must last from 1 to 100 milliseconds.
    if (kindValue > 2 || wheelCount > CarPose::maxWheels || count > maxSteps || step < 1000 ||
        step > 100000 || std::llabs(car) > 1'000'000 || std::llabs(levelValue) > 1'000'000 ||
        std::llabs(time) > 100'000'000)
        return damaged("header values");
    if (static_cast<RunKind>(kindValue) != kind || levelValue != level)
        return refuse("it is the run of another level (kind " + std::to_string(kindValue) +
                      ", level " + std::to_string(levelValue) + ")");

    RunRecording r;
    r.header = {kind,
                level,
                static_cast<std::int32_t>(car),
                static_cast<std::int32_t>(step),
                static_cast<std::int32_t>(time),
                static_cast<std::uint8_t>(wheelCount)};
    const std::vector<Channel> channels = channelsFor(static_cast<int>(wheelCount));
    std::vector<History> history(channels.size());
    std::vector<std::int64_t> values(channels.size()), residuals(channels.size());
    r.steps.reserve(count);
    std::uint64_t zeros = 0;
    for (std::uint64_t s = 0; s < count; ++s) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            std::int64_t residual = 0;
            if (zeros > 0) {
                // Still inside a run: the residual stays 0 and no byte is read.
                --zeros;
            } else {
                std::uint64_t token;
                if (!in.varint(token)) return damaged("a step");
                if (token & 1) {
                    // A run of zeros, this value the first of them.
                    zeros = token >> 1;
                    // Values still to come after this one. With 2 steps of 8 channels, the first
                    // value leaves 15, so a run of 16 just fits.
                    const std::uint64_t left = (count - s) * channels.size() - c - 1;
                    if (zeros > left) return damaged("a run of zeros past the end");
                } else {
                    residual = unzigzag((token >> 1) + 1);
                    if (residual > kResidualLimit || residual < -kResidualLimit)
                        return damaged("a step out of range");
                }
            }
            const ChannelRule rule = ruleOf(channels[c]);
            if (const int ref = referenceOf(c); ref >= 0) {
                // Undoes the encoder's subtraction. The sum is what gets stored, since the next
                // wheel may refer to it in turn.
                residual += residuals[static_cast<std::size_t>(ref)];
                if (rule.wraps) residual = wrap16(residual);
                if (residual > kResidualLimit || residual < -kResidualLimit)
                    return damaged("a step out of range");
            }
            residuals[c] = residual;
            std::int64_t v = history[c].predict(rule) + residual;
            // Spin comes back into 0..65535 by masking; the other channels do not wrap, so leaving
            // their range means damage.
            if (rule.wraps)
                v &= 0xFFFF;
            else if (v > rule.limit || v < -rule.limit || (channels[c] == Channel::Lamps && v < 0))
                return damaged("a value out of range");
            history[c].push(v);
            values[c] = v;
        }
        CarPose p;
        p.position = glm::vec3(values[0], values[1], values[2]) * 0.001f;
        // The constructor takes w first while the channels hold x, y, z, w, hence index 6 before
        // 3.
        glm::quat q(values[6] / kQuat, values[3] / kQuat, values[4] / kQuat, values[5] / kQuat);
        const float length = glm::length(q);
        // Rounded parts are not quite of unit length, so they are normalised; parts that are
        // nearly all zero have no direction and become the identity.
        p.rotation = length > 1e-3f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        p.lamps = static_cast<std::uint8_t>(values[7]);
        // Wheels beyond the recorded count keep their default pose.
        for (std::size_t w = 0; w < wheelCount; ++w) {
            const std::size_t base = kCarChannels + kWheelChannels * w;
            WheelPose& wp = p.wheels[w];
            wp.position = glm::vec3(values[base], values[base + 1], values[base + 2]) * 0.001f;
            wp.steer = glm::radians(values[base + 3] / kSteerUnits);
            // 16384 units come back as a quarter turn. Whole turns were dropped on writing, so
            // spin is read in 0 to 2 pi.
            wp.spin = static_cast<float>(values[base + 4] / kTurnUnits * kTwoPi);
        }
        r.steps.push_back(p);
    }
    // The steps must use up the bytes exactly, with no run left open.
    if (zeros > 0 || in.at() != end) return refuse("it is damaged (bytes left over)");
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(bytes[end + i]) << (8 * i);
    // Tested last, so that a shortened file or another level's run gets its own message first.
    if (stored != crc32Of(bytes.data(), end)) return refuse("it is damaged (checksum)");
    return r;
}

CarPose RunRecording::poseAt(double seconds) const {
    if (steps.empty()) return {};
    // Time in steps: at 0.02 seconds a step, 0.05 seconds is 2.5, halfway between steps 2 and 3.
    // The floor prevents a division by zero.
    const double t = seconds / std::max(stepSeconds(), 1e-4f);
    // The negated test sends NaN to the first step along with zero and negative times.
    if (!(t > 0.0)) return steps.front();
    // Also covers a recording of one step, and guarantees that steps[i + 1] exists below.
    if (t >= static_cast<double>(steps.size() - 1)) return steps.back();
    const std::size_t i = static_cast<std::size_t>(t);
    const float f = static_cast<float>(t - static_cast<double>(i));
    const CarPose& a = steps[i];
    const CarPose& b = steps[i + 1];
    // Starts from the earlier step, so whatever is not blended, such as the lamps, holds until the
    // next step is reached.
    CarPose p = a;
    p.position = glm::mix(a.position, b.position, f);
    p.rotation = glm::slerp(a.rotation, b.rotation, f);
    for (int w = 0; w < CarPose::maxWheels; ++w) {
        p.wheels[w].position = glm::mix(a.wheels[w].position, b.wheels[w].position, f);
        p.wheels[w].steer = glm::mix(a.wheels[w].steer, b.wheels[w].steer, f);
        // The shorter way round, so a wheel passing a full turn does not spin back.
        float d = std::remainder(b.wheels[w].spin - a.wheels[w].spin, float(kTwoPi));
        // From 6.2 to 0.1 radians, d is about 0.18 and not -6.1. The result may pass 2 pi, which
        // is the same wheel angle.
        p.wheels[w].spin = a.wheels[w].spin + d * f;
    }
    return p;
}

} // namespace kerbside
