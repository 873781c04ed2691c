#pragma once
// A recorded run of the player's car: its pose at every fixed physics step (place, rotation,
// each wheel's place, steer and spin, and the lamps), and the compact bytes a ghost is kept
// as in the save store.
//
// The bytes: a header ("KGR", a format version, what run of which level, the car, the step
// and the run's time), then every value quantised (1 mm, quaternion parts in 1/32767, wheel
// angles in 0.01° and 1/65536 of a turn) and written as the difference from what the last
// steps predict, zigzag varints with runs of zeros folded, and a CRC-32 at the end. A car
// holding still costs almost nothing, a car on the move about a dozen bytes a step.
//
// Decoding never trusts the bytes: a short, damaged, newer or other level's recording is
// refused with the reason, before anything is played.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kerbside {

enum class RunKind : std::uint8_t { Parking = 0, Race = 1, Offroad = 2 };

// Lamp bits of a recorded step.
namespace run_lamps {
inline constexpr std::uint8_t headlights = 1, braking = 2, reverse = 4, left = 8, right = 16;
}

struct WheelPose {
    glm::vec3 position{0.0f}; // in the car's frame
    float steer = 0.0f;       // radians about the car's up axis
    float spin = 0.0f;        // radians about the axle, 0 to 2π
};

struct CarPose {
    static constexpr int maxWheels = 4;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::array<WheelPose, maxWheels> wheels{};
    std::uint8_t lamps = 0;
};

struct RunHeader {
    RunKind kind = RunKind::Parking;
    std::int32_t level = 0; // the level id, or a race's scene index
    std::int32_t car = 0;   // catalogue index of the car driven
    std::int32_t stepMicros = 20000;
    std::int32_t timeMillis = 0; // parking: time left at the win; others: time taken
    std::uint8_t wheelCount = 4;
};

class RunRecording {
public:
    // The most steps a recording keeps: half an hour at the 50 Hz step.
    static constexpr std::size_t maxSteps = 90000;
    static constexpr std::uint8_t formatVersion = 1;

    RunHeader header;
    std::vector<CarPose> steps;

    float stepSeconds() const { return header.stepMicros * 1e-6f; }
    float seconds() const { return steps.size() * stepSeconds(); }

    // Adds a step; false (and nothing kept) once maxSteps are held.
    bool add(const CarPose& pose);

    // The bytes to keep. Deterministic: the same recording gives the same bytes.
    std::vector<std::uint8_t> encode() const;

    // Reads bytes written by encode(). Refuses (with `why` set) a recording that is cut
    // short, damaged, of a newer format, or not of the `kind` and `level` asked for.
    static std::optional<RunRecording> decode(const std::vector<std::uint8_t>& bytes, RunKind kind,
                                              std::int32_t level, std::string* why);

    // The pose `seconds` into the run, between the two steps either side; the first step
    // before the run and the last one after it.
    CarPose poseAt(double seconds) const;
};

// The standard CRC-32 (as zlib computes it).
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size);

} // namespace kerbside
