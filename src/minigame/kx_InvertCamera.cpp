#include "minigame/kx_InvertCamera.h"

#include "platform/data/registry.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"

namespace kerbside {

void kx_InvertCamera::describe(TypeBuilder<kx_InvertCamera>& t) {
    t.field("m_Camera", &kx_InvertCamera::m_Camera);
}

void kx_InvertCamera::onCreate() {
    if (!m_Camera.assigned()) m_Camera = object().get<Camera>();
}

// Late frame runs after all frame work and before the draw: every drawn frame is flipped.
void kx_InvertCamera::onLateFrame() {
    if (Camera* c = m_Camera.get()) {
        c->projectionScale = glm::vec3(1.0f, -1.0f, 1.0f);
        c->invertCulling = true;
    }
}

void kx_InvertCamera::onDisable() {
    if (Camera* c = m_Camera.get()) {
        c->projectionScale = glm::vec3(1.0f);
        c->invertCulling = false;
    }
}

} // namespace kerbside
