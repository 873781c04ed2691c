#pragma once
// A reflection probe the renderer refreshes when asked (car paint reflections in the garage).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {

// When a probe is re-rendered: once at start, every frame, or only when a script asks.
enum class ProbeRefreshMode { OnAwake = 0, EveryFrame = 1, ViaScripting = 2 };

class ReflectionProbe : public Component {
public:
    ProbeRefreshMode refreshMode = ProbeRefreshMode::ViaScripting;
    glm::vec3 size{10.0f};
    glm::vec3 center{0.0f};
    int resolution = 128;
    float intensity = 1.0f;
    // Render once at start as well as on request.
    bool renderOnStart = true;

    // Asks the renderer for a fresh capture; it compares renderRequests() with what it drew.
    void render() { ++requests_; }
    unsigned renderRequests() const { return requests_; }

    void onStart() override;
    static void describe(TypeBuilder<ReflectionProbe>& t);

private:
    unsigned requests_ = 0;
};

} // namespace kerbside
