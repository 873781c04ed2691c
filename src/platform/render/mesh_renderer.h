#pragma once
// Draws a mesh with materials. The mesh is a procedural primitive ("box", "cylinder",
// "sphere", "capsule", "plane", "wheel", "cone", "torus") of `size`, or a mesh file.
// Materials come from files and are shared by every renderer naming them: editing a shared
// material repaints all of those. material(i) / materials() give this object its own copy
// of a slot on first access, so painting one car never repaints another.

#include "platform/data/type_builder_fwd.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Material;

class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    std::string primitive = "box"; // ignored when `mesh` is set
    glm::vec3 size{1.0f};
    int segments = 24;
    Mesh* meshFile = nullptr; // "mesh": "meshes/body.obj"
    // The authored shared materials, one per slot.
    std::vector<Material*> materialSlots; // "materials"
    bool castShadows = true;
    // A lighter mesh of the same shape for the sun's shadow map, when one is known (not stored).
    const Mesh* shadowMesh = nullptr;
    bool receiveShadows = true;

    // The mesh to draw, generated once per primitive/size/segments change.
    const Mesh& mesh();
    // Bumped when the shape behind mesh() changes.
    unsigned meshVersion() const { return meshVersion_; }

    const std::vector<Material*>& sharedMaterials() const { return materialSlots; }
    Material* sharedMaterial(std::size_t slot = 0) const;
    // Replaces a slot's shared material and drops this object's copy of that slot.
    void setSharedMaterial(std::size_t slot, Material* material);
    // This object's own copy of a slot, made on first access; null for an empty or
    // missing slot.
    Material* material(std::size_t slot = 0);
    // Own copies of every slot.
    std::vector<Material*> materials();
    // What the renderer draws a slot with: the copy when there is one, else the shared one.
    Material* renderedMaterial(std::size_t slot) const;
    std::size_t slotCount() const { return materialSlots.size(); }

    void onCreate() override;
    static void describe(TypeBuilder<MeshRenderer>& t);

private:
    std::vector<std::unique_ptr<Material>> copies_;
    Mesh generated_;
    bool haveMesh_ = false;
    std::string meshPrimitive_;
    glm::vec3 meshSize_{0.0f};
    int meshSegments_ = 0;
    unsigned meshVersion_ = 0;
};

} // namespace kerbside
