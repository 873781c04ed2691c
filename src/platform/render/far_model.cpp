#include "platform/render/far_model.h"

#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <glm/glm.hpp>

#include <string>

namespace kerbside {

namespace {

// A little either side of the distance, so a car hovering there does not flicker.
constexpr float margin = 2.0f;

// The model's node at the path of names below its top, or -1.
int nodeAt(const Model& model, const std::vector<std::string>& path) {
    const std::vector<int>* level = &model.roots;
    int found = -1;
    for (const std::string& name : path) {
        found = -1;
        for (int i : *level)
            if (i >= 0 && i < static_cast<int>(model.nodes.size()) && model.nodes[i].name == name) {
                found = i;
                break;
            }
        if (found < 0) return -1;
        level = &model.nodes[found].children;
    }
    return found;
}

} // namespace

void FarModel::describe(TypeBuilder<FarModel>& t) {
    t.field("model", &FarModel::model);
    t.field("distance", &FarModel::distance);
    t.field("nearAtLow", &FarModel::nearAtLow);
    t.readout("far", [](const FarModel& f) { return f.far(); });
}

void FarModel::onStart() {
    if (!model) return;
    // Every part below this object drawn from a model file, matched by its path of names.
    std::vector<std::pair<Object*, std::vector<std::string>>> open;
    for (Object* child : object().children())
        open.push_back({child, {child->name()}});
    while (!open.empty()) {
        auto [o, path] = open.back();
        open.pop_back();
        for (Object* child : o->children()) {
            auto deeper = path;
            deeper.push_back(child->name());
            open.push_back({child, std::move(deeper)});
        }
        MeshRenderer* r = o->get<MeshRenderer>();
        if (!r || !r->meshFile) continue;
        const int node = nodeAt(*model, path);
        if (node < 0) continue;
        const int mesh = model->nodes[node].mesh;
        if (mesh < 0 || mesh >= static_cast<int>(model->meshes.size())) continue;
        Mesh* lighter = model->meshes[mesh].get();
        // Each slot keeps its material, so the slots must line up.
        if (lighter->subMeshes.size() != r->meshFile->subMeshes.size()) continue;
        parts_.push_back({r, r->meshFile, lighter});
        // The sun's shadow map draws it from the lighter model at any distance: a few
        // centimetres a texel do not show the difference, and its triangles cost every frame.
        r->shadowMesh = lighter;
    }
}

void FarModel::onDestroy() {
    for (Part& p : parts_)
        if (MeshRenderer* r = p.renderer.get()) r->shadowMesh = nullptr;
}

void FarModel::onLateFrame() {
    if (parts_.empty()) return;
    // On the race's grid at Low the two computer cars' own models cost more of the frame than
    // the rest of the course.
    if (nearAtLow && world().platform().device->qualityLevel() == 0) {
        if (!far_) show(true);
        return;
    }
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const float d =
        glm::distance(camera->object().transform().position(), object().transform().position());
    const bool beyond = far_ ? d > distance - margin : d > distance + margin;
    if (beyond != far_) show(beyond);
}

void FarModel::show(bool beyond) {
    far_ = beyond;
    for (Part& p : parts_)
        if (MeshRenderer* r = p.renderer.get()) r->meshFile = beyond ? p.lighter : p.own;
}

} // namespace kerbside
