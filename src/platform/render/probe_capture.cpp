/*
 * Decides which cube faces a probe renders in a frame, and answers small questions about probe
 * volumes, face sizes and sky strips. plan() is a state machine to be called once per frame, since
 * each call counts as a frame and hands out its faces as work to be done.
 */
#include "platform/render/probe_capture.h"

#include "platform/render/texture.h"

#include <algorithm>
#include <limits>

namespace kerbside {

ProbeCapture::Faces ProbeCapture::plan(unsigned requests, bool everyFrame, int quality) {
    // Stops at the largest int rather than overflowing when a probe is left alone for long.
    if (framesSinceCapture < std::numeric_limits<int>::max()) ++framesSinceCapture;
    bool asked = everyFrame || requests != drawnRequests;
    if (asked && !captured) {
        drawnRequests = requests;
        captured = true;
        nextFace = faces;
        framesSinceCapture = 0;
        return {0, faces};
    }
    if (asked && nextFace >= faces && (quality > 0 || framesSinceCapture >= lowQualityInterval)) {
        // A request made while a refresh runs, or too soon at low quality, waits its turn.
        drawnRequests = requests;
        // The count is noted as the refresh starts, so a request arriving during it still differs
        // and brings another one afterwards.
        nextFace = 0;
    }
    if (nextFace >= faces) return {0, 0};
    int face = nextFace++;
    if (nextFace >= faces) framesSinceCapture = 0;
    return {face, 1};
}

int probeFor(glm::vec3 point, const std::vector<ProbeVolume>& volumes) {
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < volumes.size(); ++i) {
        glm::vec3 half = glm::abs(volumes[i].size) * 0.5f;
        glm::vec3 off = glm::abs(point - volumes[i].center);
        if (off.x > half.x || off.y > half.y || off.z > half.z) continue;
        float d = glm::dot(off, off);
        // Squared distance is enough for comparing, and on a tie the earlier volume stays.
        if (best < 0 || d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

int probeFaceSize(int resolution) {
    return std::clamp(resolution, 16, 512);
}

int cubeStripFace(const Texture& strip, std::string& error) {
    int face = strip.height;
    if (face <= 0 || strip.width != face * 6 ||
        strip.rgba.size() < static_cast<size_t>(strip.width) * strip.height * 4) {
        error = "sky cube map \"" + strip.path + "\" is " + std::to_string(strip.width) + "x" +
                std::to_string(strip.height) +
                "; it needs six square faces side by side (width six times its height)";
        return 0;
    }
    return face;
}

} // namespace kerbside
