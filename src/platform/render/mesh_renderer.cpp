/*
 * Keeps what an object is drawn with: a mesh, read from a file or generated on demand from a
 * primitive's name, size and segments, and one material per slot. A slot has a shared material
 * and, once asked for through material(), a private copy that hides the shared one until
 * setSharedMaterial() drops it. renderedMaterial() picks between the two and makes no copies.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/scene/object.h"

namespace kerbside {

// Both are defined here because copies_ holds unique_ptrs to Material, which the header only
// declares.
MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("primitive", &MeshRenderer::primitive);
    t.field("size", &MeshRenderer::size);
    t.field("segments", &MeshRenderer::segments);
    t.field("mesh", &MeshRenderer::meshFile);
    t.field("materials", &MeshRenderer::materialSlots);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::onCreate() {
    Primitive p;
    if (!meshFile && !primitiveFromName(primitive, p))
        logging::error("MeshRenderer on \"" + object().path() + "\": unknown primitive \"" +
                       primitive + "\", drawing a box");
}

const Mesh& MeshRenderer::mesh() {
    if (meshFile) return *meshFile;
    // The generated shape is kept until one of its inputs differs. A rebuild overwrites
    // generated_, so a reference handed out earlier shows the new shape.
    if (!haveMesh_ || meshPrimitive_ != primitive || meshSize_ != size ||
        meshSegments_ != segments) {
        Primitive p = Primitive::Box;
        primitiveFromName(primitive, p);
        generated_ = makePrimitive(p, size, segments);
        haveMesh_ = true;
        meshPrimitive_ = primitive;
        meshSize_ = size;
        meshSegments_ = segments;
        ++meshVersion_;
    }
    return generated_;
}

Material* MeshRenderer::sharedMaterial(std::size_t slot) const {
    return slot < materialSlots.size() ? materialSlots[slot] : nullptr;
}

void MeshRenderer::setSharedMaterial(std::size_t slot, Material* material) {
    if (slot >= materialSlots.size()) materialSlots.resize(slot + 1, nullptr);
    materialSlots[slot] = material;
    if (slot < copies_.size()) copies_[slot].reset();
}

Material* MeshRenderer::material(std::size_t slot) {
    Material* shared = sharedMaterial(slot);
    if (!shared) return nullptr;
    // A non-null shared material proves that slot is inside materialSlots, so copies_[slot] exists
    // after this resize.
    if (copies_.size() < materialSlots.size()) copies_.resize(materialSlots.size());
    if (!copies_[slot]) copies_[slot] = std::make_unique<Material>(*shared);
    return copies_[slot].get();
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    // Empty slots stay in the list as null, so index i is slot i.
    for (std::size_t i = 0; i < materialSlots.size(); ++i)
        out.push_back(material(i));
    return out;
}

Material* MeshRenderer::renderedMaterial(std::size_t slot) const {
    if (slot < copies_.size() && copies_[slot]) return copies_[slot].get();
    return sharedMaterial(slot);
}

} // namespace kerbside
