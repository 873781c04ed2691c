#pragma once
// Triangle meshes: the procedural primitives scenes build geometry from, and mesh files.
// The desktop renderer and the tests share these generators. All primitives are centred on
// the origin and fill `size` (full extents on each axis); normals are unit length and each
// triangle's cross(b - a, c - a) points outward. Through Camera::viewMatrix (a mirror into
// OpenGL view space) outward faces show clockwise, so the renderer sets front faces to CW.
// Textures are read top row first, so v grows down the picture.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Assets;

enum class Primitive { Box, Cylinder, Sphere, Capsule, Plane, Wheel, Cone, Torus };

// A run of a mesh's indices drawn with one material slot.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Mesh {
    static constexpr const char* assetKind = "mesh";

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // For normal maps: xyz a unit direction along +u, perpendicular to the normal; w is +1 or
    // -1, the sign that makes w * cross(normal, xyz) point up the picture (towards smaller
    // v), the way a normal map's green channel points. One per vertex, or none.
    std::vector<glm::vec4> tangents;
    std::vector<std::uint32_t> indices; // three per triangle
    // Material slot i draws subMeshes[i]; with none, every slot draws the whole mesh.
    std::vector<SubMesh> subMeshes;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Smallest box holding every vertex (zero box when empty).
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Fills `tangents` from the positions, normals and uvs: each triangle's +u and +v
    // directions summed per vertex, made perpendicular to the normal. A vertex whose uvs
    // give no direction gets a steady one across its normal. Needs one normal per vertex.
    void computeTangents() { tangents = computedTangents(); }
    std::vector<glm::vec4> computedTangents() const;

    // A Wavefront OBJ file (positions, normals, uvs, triangles and polygons).
    static std::unique_ptr<Mesh> load(Assets& assets, const std::string& path, std::string& error);
};

// "box", "cylinder", "sphere", "capsule", "plane", "wheel", "cone", "torus".
bool primitiveFromName(const std::string& name, Primitive& out);
const char* primitiveName(Primitive p);

// Cylinders and cones stand along Y; a wheel is a cylinder along X (width = size.x);
// a plane lies in XZ facing +Y; a torus lies in XZ, its tube radius a quarter of the
// smaller of size.x and size.z.
Mesh makePrimitive(Primitive p, glm::vec3 size = glm::vec3(1.0f), int segments = 24);
Mesh makeBox(glm::vec3 size);
Mesh makePlane(glm::vec2 size);
Mesh makeCylinder(float radius, float height, int segments);
Mesh makeCone(float radius, float height, int segments);
Mesh makeSphere(float radius, int segments);
Mesh makeCapsule(float radius, float height, int segments);
Mesh makeTorus(float radius, float tube, int segments);

} // namespace kerbside
