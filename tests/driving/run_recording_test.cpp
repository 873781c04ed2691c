// The recorded run's bytes: what comes back is within the quantisation step, the same every
// time, small, and anything damaged is refused rather than played.

#include "driving/run_recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace kerbside {
namespace {

// Seconds between recorded steps. It has to match the spacing poseAt uses, since the blending test
// below expects 0.01 s to fall halfway between two steps.
constexpr float kStep = 0.02f;
constexpr float kPi = std::numbers::pi_v<float>;

// A minute of lively driving at the physics step: away from rest, a long curve with weaving,
// bumps and a roll, brakes, a reverse, indicators blinking, wheels spinning through many turns.
RunRecording scriptedRun(float seconds = 60.0f) {
    RunRecording r;
    // Kind and level must be the Parking and 3 that the tests pass to decode, or the run is
    // refused as another level. Car 2 and 41250 ms are read back in the first test.
    r.header = {RunKind::Parking, 3, 2, 20000, 41250, 4};
    glm::vec3 at{120.0f, 0.5f, -340.0f};
    float heading = 0.3f, speed = 0.0f, spin = 0.0f;
    // Rounded, not truncated, so a quotient landing just under a whole number doesn't lose a step:
    // 60 s gives 3000 steps and 0.02 s gives exactly one.
    const int count = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < count; ++i) {
        const float t = i * kStep;
        // Gains 0.08 a step and reaches the 32 cap after about 8 s. From 40 s it loses 0.12 a
        // step, passes zero near 45.3 s and holds at -3, so runs of 40 s or less have no braking
        // or reversing in them.
        speed = t < 40.0f ? std::min(speed + 4.0f * kStep, 32.0f)
                          : std::max(speed - 6.0f * kStep, -3.0f);
        const float steer = 0.45f * std::sin(t * 0.7f);
        heading += steer * speed * kStep * 0.15f;
        at += glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * speed * kStep;
        at.y = 0.5f + 0.08f * std::sin(t * 3.1f);
        // fmod keeps the sign of its first argument, so the extra turn keeps spin within 0 to 2 pi
        // when reversing: at -3 a step adds about -0.18 rad, which could otherwise take it below
        // zero.
        spin = std::fmod(spin + speed / 0.34f * kStep + 2.0f * kPi, 2.0f * kPi);
        CarPose p;
        p.position = at;
        // Heading is the outermost turn, so the pitch and roll are about the car's own axes
        // whichever way it faces.
        p.rotation = glm::angleAxis(heading, glm::vec3(0, 1, 0)) *
                     glm::angleAxis(0.03f * std::sin(t * 2.0f), glm::vec3(1, 0, 0)) *
                     glm::angleAxis(0.05f * steer, glm::vec3(0, 0, 1));
        for (int w = 0; w < 4; ++w) {
            WheelPose& wp = p.wheels[w];
            // Odd wheels sit at positive x. Wheels 0 and 1 are the front pair at positive z, and
            // they alone steer below.
            wp.position = {w % 2 ? 0.82f : -0.82f, 0.45f - 0.03f * std::sin(t * 5.0f + w),
                           w < 2 ? 1.35f : -1.3f};
            wp.steer = w < 2 ? steer : 0.0f;
            wp.spin = spin;
        }
        const bool blink = std::fmod(t, 0.7f) < 0.35f;
        p.lamps = static_cast<std::uint8_t>(
            (t > 20.0f ? run_lamps::headlights : 0) | (t > 40.0f ? run_lamps::braking : 0) |
            (speed < 0.0f ? run_lamps::reverse : 0) |
            (t > 10.0f && t < 15.0f && blink ? run_lamps::left : 0));
        r.steps.push_back(p);
    }
    return r;
}

float angleBetween(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, hence the abs. The min keeps a dot product rounded to just
    // above 1 from making acos return NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

float spinGap(float a, float b) {
    // The remainder takes the short way round: 6.28 against 0.01 differs by 6.27 rad, which
    // becomes about 0.013 rad, or 0.8 degrees, and not nearly a full turn.
    return glm::degrees(std::abs(std::remainder(a - b, 2.0f * kPi)));
}

TEST(RunRecording, PlaysBackWithinTheQuantisationStep) {
    const RunRecording run = scriptedRun();
    std::string why;
    auto back = RunRecording::decode(run.encode(), RunKind::Parking, 3, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->header.car, 2);
    EXPECT_EQ(back->header.timeMillis, 41250);
    ASSERT_EQ(back->steps.size(), run.steps.size());
    // The worst error over the whole run is gathered first and judged once at the end, so a loss
    // of precision gives one failure with its size, not thousands.
    float worstPlace = 0, worstAngle = 0, worstWheel = 0, worstWheelAngle = 0;
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
        const CarPose &a = run.steps[i], &b = back->steps[i];
        worstPlace = std::max(worstPlace, glm::length(a.position - b.position));
        worstAngle = std::max(worstAngle, angleBetween(a.rotation, b.rotation));
        // Lamps are flag bits with no tolerance, so they must come back exactly.
        ASSERT_EQ(a.lamps, b.lamps) << "step " << i;
        for (int w = 0; w < 4; ++w) {
            worstWheel =
                std::max(worstWheel, glm::length(a.wheels[w].position - b.wheels[w].position));
            worstWheelAngle = std::max(
                {worstWheelAngle, glm::degrees(std::abs(a.wheels[w].steer - b.wheels[w].steer)),
                 spinGap(a.wheels[w].spin, b.wheels[w].spin)});
        }
    }
    EXPECT_LE(worstPlace, 0.001f);
    EXPECT_LE(worstAngle, 0.1f);
    EXPECT_LE(worstWheel, 0.001f);
    EXPECT_LE(worstWheelAngle, 0.1f);
}

TEST(RunRecording, TwoPlaybacksAreBitIdentical) {
    const std::vector<std::uint8_t> bytes = scriptedRun(20.0f).encode();
    auto first = RunRecording::decode(bytes, RunKind::Parking, 3, nullptr);
    auto second = RunRecording::decode(bytes, RunKind::Parking, 3, nullptr);
    ASSERT_TRUE(first && second);
    // Played at half speed, so every pose between two steps is asked for too.
    for (int frame = 0; frame < 20 * 120; ++frame) {
        // Steps are 0.02 s apart, so 120 frames a second gives 2.4 frames to a step. The last step
        // is at 19.98 s, so the final two frames also cover the held end.
        const double t = frame / 120.0;
        const CarPose a = first->poseAt(t), b = second->poseAt(t);
        // Compared as bytes: a difference in the last bit of a float fails here, where a
        // comparison with a tolerance would let it through.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "at " << t << " s";
    }
}

TEST(RunRecording, AMinuteOfDrivingIsWellUnderOneHundredKilobytes) {
    const std::size_t driving = scriptedRun(60.0f).encode().size();
    // One step, copied to 3000 below, makes 60 s in which nothing changes.
    RunRecording still = scriptedRun(0.02f);
    still.steps.resize(3000, still.steps.front());
    const std::size_t standing = still.encode().size();
    RecordProperty("bytes_for_60_s_driving", static_cast<int>(driving));
    std::printf("60 s of driving: %zu bytes; 60 s standing still: %zu bytes\n", driving, standing);
    // The bound is half of 100 KiB, 51200 bytes, or about 17 bytes for each of the 3000 steps.
    EXPECT_LT(driving, 100u * 1024u / 2u);
    // Reachable only if unchanged steps cost next to nothing: 200 bytes is far less than one byte
    // a step.
    EXPECT_LT(standing, 200u);
}

TEST(RunRecording, PosesBetweenStepsAreBlendedAndTheEndsHeld) {
    RunRecording r;
    CarPose a, b;
    b.position = {1.0f, 0.0f, 0.0f};
    a.wheels[0].spin = 6.2f; // just short of a full turn
    b.wheels[0].spin = 0.1f; // just past it
    r.steps = {a, b};
    EXPECT_FLOAT_EQ(r.poseAt(0.01).position.x, 0.5f);
    // The spin must go forward through the full turn: 0.1 counts as 6.383, so halfway is about
    // 6.292, left unwrapped above 2 pi. A plain average would give 3.15 and swing the wheel
    // backwards.
    EXPECT_NEAR(r.poseAt(0.01).wheels[0].spin, 6.2f + (0.1f + 2 * kPi - 6.2f) / 2, 1e-4f);
    EXPECT_EQ(r.poseAt(-1.0).position, a.position);
    EXPECT_EQ(r.poseAt(99.0).position, b.position);
    // With no steps at all there is nothing to hold, and the pose is at the origin.
    EXPECT_EQ(RunRecording{}.poseAt(1.0).position, glm::vec3(0.0f));
}

TEST(RunRecording, DamagedBytesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = scriptedRun(4.0f).encode();
    // Kind and level are what the caller asks decode for, not what the bytes contain, so undamaged
    // bytes can be refused as well.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        RunKind kind;
        int level;
        const char* reason;
    };
    // Returns a copy with one byte replaced, so the good bytes stay intact for the other cases.
    auto with = [&](std::size_t at, std::uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(7);
    // The newer format case changes byte 3 without mending the checksum and still expects the
    // format to be named, so decode must look at the version before it reports a bad checksum.
    const Case cases[] = {
        {"empty", {}, RunKind::Parking, 3, "cut short"},
        {"half of it",
         {good.begin(), good.begin() + good.size() / 2},
         RunKind::Parking,
         3,
         "cut short"},
        {"its checksum gone", {good.begin(), good.end() - 4}, RunKind::Parking, 3, ""},
        {"not a recording",
         {'P', 'N', 'G', 1, 0, 0, 0, 0, 0},
         RunKind::Parking,
         3,
         "not a recorded run"},
        {"a newer format", with(3, RunRecording::formatVersion + 1), RunKind::Parking, 3,
         "newer format"},
        {"another level", good, RunKind::Parking, 4, "another level"},
        {"another kind of run", good, RunKind::Race, 3, "another level"},
        {"a flipped byte", with(good.size() / 2, good[good.size() / 2] ^ 0x10), RunKind::Parking, 3,
         ""},
        {"a byte too many", trailing, RunKind::Parking, 3, "damaged"},
        {"the checksum changed", with(good.size() - 1, good.back() ^ 1), RunKind::Parking, 3,
         "checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(RunRecording::decode(c.bytes, c.kind, c.level, &why));
        // The reason need only appear somewhere in the message, so the wording around it may
        // change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // Cut anywhere, it is refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(
            RunRecording::decode({good.begin(), good.begin() + n}, RunKind::Parking, 3, nullptr))
            << n << " bytes";
}

// A header asking for the most steps, all in one run of zeros: a valid recording, decoded
// without hanging; one step more is refused before anything is allocated.
TEST(RunRecording, HostileCountsAndRandomBytesNeverHangOrCrash) {
    // Builds a recording by hand from a fixed header, a step count, one run and a valid checksum,
    // so the counts can claim far more than the bytes hold.
    auto craft = [](std::uint64_t steps, std::uint64_t zeros) {
        std::vector<std::uint8_t> b = {'K', 'G', 'R', 1, 0, 6, 0, 0xC0, 0xB8, 0x02, 0, 0};
        // Writes seven bits a byte, lowest first, with the top bit set while more follow: 300
        // becomes 0xAC 0x02.
        auto put = [&b](std::uint64_t v) {
            while (v >= 0x80) {
                b.push_back(static_cast<std::uint8_t>(v | 0x80));
                v >>= 7;
            }
            b.push_back(static_cast<std::uint8_t>(v));
        };
        put(steps);
        // The low bit marks a run and the bits above it hold its length less one, so 0 zeros still
        // stands for one value.
        put((zeros << 1) | 1); // a run of zeros + 1 values
        // Taken over everything before it and appended low byte first. Without it a refusal could
        // come from the checksum and not from the counts under test.
        const std::uint32_t crc = crc32Of(b.data(), b.size());
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        return b;
    };
    // Values stored per step. The run below is given one less than steps times channels, because
    // the run adds that one back and must end exactly at the last value.
    const std::uint64_t channels = 8;
    std::string why;
    auto most =
        RunRecording::decode(craft(RunRecording::maxSteps, RunRecording::maxSteps * channels - 1),
                             RunKind::Parking, 3, &why);
    ASSERT_TRUE(most) << why;
    EXPECT_EQ(most->steps.size(), RunRecording::maxSteps);
    EXPECT_FALSE(
        RunRecording::decode(craft(RunRecording::maxSteps + 1, 0), RunKind::Parking, 3, &why));
    // Ten steps have room for 80 values and the run claims over a thousand million, so it must be
    // refused before it is followed.
    EXPECT_FALSE(RunRecording::decode(craft(10, 1u << 30), RunKind::Parking, 3, &why));
    EXPECT_NE(why.find("past the end"), std::string::npos) << why;

    // A fixed seed, so a failing round comes up again on the next run.
    std::mt19937 rng(7);
    const std::vector<std::uint8_t> good = scriptedRun(2.0f).encode();
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> b = good;
        // Hits one to five bytes. A place can be hit twice or be given its old value, so a round
        // may leave the recording unharmed.
        for (int k = 0; k < 1 + round % 5; ++k)
            b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        // Keep the checksum right half the time, so the decoding itself meets the damage.
        if (round % 2) {
            const std::uint32_t crc = crc32Of(b.data(), b.size() - 4);
            for (int i = 0; i < 4; ++i)
                b[b.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        // Refusing and accepting are both allowed here. What matters is that decode returns, and
        // that the poses it does accept have finite numbers.
        auto r = RunRecording::decode(b, RunKind::Parking, 3, nullptr);
        if (r) {
            for (const CarPose& p : r->steps)
                ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.rotation.w));
        }
    }
}

} // namespace
} // namespace kerbside
