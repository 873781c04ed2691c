#pragma once
// The renderer's bookkeeping for reflection probes, kept free of GL so it can be tested:
// when a probe's cube map is re-rendered and which faces this frame, which probe a point
// takes its reflections from, and how a sky strip image splits into cube faces.

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace kerbside {

class Texture;

// One probe's capture progress. A first capture renders all six faces at once, so the paint
// never shows an empty probe; later refreshes spread one face per frame.
struct ProbeCapture {
    static constexpr int faces = 6;
    // At the lowest quality a captured probe refreshes at most this often (frames).
    static constexpr int lowQualityInterval = 300;

    unsigned drawnRequests = 0; // the probe's request count last served
    bool captured = false;
    int nextFace = faces; // faces: no refresh under way
    int framesSinceCapture = 0;

    struct Faces {
        int first = 0, count = 0;
    };
    // The faces to render this frame, given the probe's request count, whether it asks every
    // frame, and the quality level (0 low).
    Faces plan(unsigned requests, bool everyFrame, int quality);
};

// A probe's area of influence in the world.
struct ProbeVolume {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
};
// The index of the volume holding `point` whose centre is nearest, or -1 for none.
int probeFor(glm::vec3 point, const std::vector<ProbeVolume>& volumes);

// A probe's cube map size from its authored resolution, kept within 16 to 512.
int probeFaceSize(int resolution);

// The face size of a sky cube map stored as six square faces side by side, or 0 with
// `error` naming the texture when the image is not such a strip.
int cubeStripFace(const Texture& strip, std::string& error);

} // namespace kerbside
