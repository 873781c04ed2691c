#pragma once
// A glTF 2.0 model (.glb or .gltf): its node tree with names and transforms, its meshes
// (one sub-mesh per primitive) and its metallic-roughness materials and textures. A prefab
// node saying "model": "models/cars/coupe.glb" gets the model's nodes as its children, each
// with a MeshRenderer where the node has a mesh.
//
// glTF is right-handed with +X to the model's left; the game's world has +X to the right,
// so positions, normals, tangents and rotations are mirrored in X as they load (which turns
// a tangent's handedness round). Primitives without TANGENT get theirs worked out.
//
// Materials carry the glTF values under the names the renderer reads: "_Color" (base
// colour factor), "_MainTex" (base colour texture), "_BumpMap" (normal texture) and
// "_BumpScale" (its scale), "_EmissionColor" and "_EmissionMap", "_Metallic",
// "_Glossiness" (1 - roughness), "_ReflectionStrength" (how much of the sky the surface
// mirrors), "_Mode" (0 opaque, 1 mask, 2 blend) and "_Cutoff". A node's "extras" may carry
// "castShadows" and "receiveShadows" (true or false) for its MeshRenderer.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Assets;
class Material;
class Object;
class Texture;
struct Mesh;

class Model {
public:
    static constexpr const char* assetKind = "model";

    struct Node {
        std::string name;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int mesh = -1; // index into meshes, -1 for none
        // From the node's "extras", for its MeshRenderer.
        bool castShadows = true, receiveShadows = true;
        std::vector<int> children;
    };

    Model();
    ~Model();

    std::string path;
    std::vector<Node> nodes;
    std::vector<int> roots; // the scene's top nodes
    std::vector<std::unique_ptr<Mesh>> meshes;
    // Per mesh, the material of each sub-mesh (null: the renderer's default).
    std::vector<std::vector<Material*>> meshMaterials;
    std::vector<std::unique_ptr<Material>> materials;
    // Per glTF texture, its picture: a file the model names by uri is the data folder's one
    // shared copy (every model and material naming it gets the same pixels, uploaded once);
    // a picture embedded in the model is its own, kept in ownTextures.
    std::vector<Texture*> textures;
    std::vector<std::unique_ptr<Texture>> ownTextures;

    // Top-level node by name, or null.
    const Node* root(const std::string& name) const;
    std::size_t triangleCount() const;

    // Makes the model's node tree below `parent`: one object per node, named as the node,
    // with its transform and, for a node with a mesh, a MeshRenderer.
    void instantiate(Object& parent) const;

    static std::unique_ptr<Model> load(Assets& assets, const std::string& path, std::string& error);
    // Parses a model held in memory as if read from `path`: the files it names are looked
    // for beside it, and only inside the data folder.
    static std::unique_ptr<Model> parse(Assets& assets, const std::string& path,
                                        const std::vector<unsigned char>& bytes,
                                        std::string& error);
};

} // namespace kerbside
