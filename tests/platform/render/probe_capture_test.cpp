/*
 * Checks how reflection captures are spread over frames, which probe serves a point, how face
 * sizes are bounded and which strip images are accepted, all without drawing. A ProbeCapture keeps
 * its progress between calls to plan, so each call stands for one frame and their order matters.
 * The first argument is a running request number: a raised number asks for a refresh, a repeated
 * one only lets a refresh under way continue.
 */
#include "platform/render/probe_capture.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using Faces = ProbeCapture::Faces;

TEST(ProbeCapture, FirstRequestRendersAllFacesLaterOnesOneFacePerFrame) {
    ProbeCapture c;
    EXPECT_EQ(c.plan(0, false, 2).count, 0); // nothing asked yet
    Faces first = c.plan(1, false, 2);
    EXPECT_EQ(first.first, 0);
    EXPECT_EQ(first.count, 6);
    EXPECT_EQ(c.plan(1, false, 2).count, 0); // served
    for (int face = 0; face < 6; ++face) {
        Faces f = c.plan(2, false, 2);
        EXPECT_EQ(f.first, face);
        EXPECT_EQ(f.count, 1);
    }
    EXPECT_EQ(c.plan(2, false, 2).count, 0);
}

TEST(ProbeCapture, RequestDuringARefreshWaitsForItToFinish) {
    ProbeCapture c;
    c.plan(1, false, 1);
    c.plan(2, false, 1); // face 0 of the refresh
    // Request 3 arrives with only face 0 redrawn, yet the round goes on at face 1 instead of
    // restarting.
    EXPECT_EQ(c.plan(3, false, 1).first, 1);
    for (int face = 2; face < 6; ++face)
        c.plan(3, false, 1);
    // The waiting request starts a new round.
    EXPECT_EQ(c.plan(3, false, 1).first, 0);
}

TEST(ProbeCapture, EveryFrameProbeKeepsCycling) {
    ProbeCapture c;
    EXPECT_EQ(c.plan(0, true, 2).count, 6);
    // Thirteen calls cover two full rounds and wrap to face 0 once more.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(c.plan(0, true, 2).first, i % 6);
}

TEST(ProbeCapture, LowQualityRefreshesRarely) {
    ProbeCapture c;
    c.plan(1, false, 0);
    int rendered = 0;
    // A request every frame, as an updater with framesPerUpdate 0 makes.
    for (unsigned r = 2; r < 1 + ProbeCapture::lowQualityInterval; ++r)
        rendered += c.plan(r, false, 0).count;
    EXPECT_EQ(rendered, 0);
    EXPECT_EQ(c.plan(1000, false, 0).count, 1);
}

TEST(ProbeFor, InsideTheNearestCentreWins) {
    // Each volume is a centre and a full size, so the first spans -5 to 5 on each axis. The point
    // at x = 3 lies in both of the first two, 3 from one centre and 1 from the other, so index 1
    // wins.
    std::vector<ProbeVolume> volumes = {
        {{0, 0, 0}, {10, 10, 10}},
        {{4, 0, 0}, {10, 10, 10}},
        {{100, 0, 0}, {-20, -20, -20}}, // a negative size still spans its area
    };
    struct Case {
        glm::vec3 point;
        int probe;
    } cases[] = {{{1, 0, 0}, 0},  {{3, 0, 0}, 1},  {{5.5f, 0, 0}, 1},
                 {{0, 6, 0}, -1}, {{95, 0, 9}, 2}, {{-50, 0, 0}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(probeFor(c.point, volumes), c.probe) << c.point.x << " " << c.point.y;
    EXPECT_EQ(probeFor({0, 0, 0}, {}), -1);
}

TEST(ProbeFaceSize, KeptWithinCheapBounds) {
    EXPECT_EQ(probeFaceSize(128), 128);
    EXPECT_EQ(probeFaceSize(0), 16);
    EXPECT_EQ(probeFaceSize(-5), 16);
    EXPECT_EQ(probeFaceSize(1 << 20), 512);
}

TEST(CubeStripFace, AcceptsSixSquareFacesAndNamesABadImage) {
    Texture t;
    t.path = "textures/sky.png";
    t.width = 48, t.height = 8;
    t.rgba.assign(48 * 8 * 4, 0);
    std::string error;
    EXPECT_EQ(cubeStripFace(t, error), 8);
    struct Bad {
        int w, h;
        size_t bytes;
    } bad[] = {{64, 8, 64 * 8 * 4}, {0, 0, 0}, {48, 8, 10}};
    for (const Bad& b : bad) {
        t.width = b.w, t.height = b.h;
        t.rgba.assign(b.bytes, 0);
        // Emptied so that a message left by the previous image cannot satisfy the check.
        error.clear();
        EXPECT_EQ(cubeStripFace(t, error), 0);
        EXPECT_NE(error.find("textures/sky.png"), std::string::npos) << error;
    }
}

} // namespace
} // namespace kerbside
