// Sections: reading files for tinygltf inside the data folder; accessors read with their
// bounds checked; materials and textures; nodes; making scene objects.
#include "platform/render/model.h"

#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <system_error>

namespace kerbside {

Model::Model() = default;
Model::~Model() = default;

namespace {

// --- files: a model's buffers and images may only come from the data folder --------------

struct FsContext {
    // Borrowed. The context itself sits on parse()'s stack beside the loader that holds its
    // address.
    Assets* assets;
};

bool fileExists(const std::string& path, void* user) {
    return !static_cast<FsContext*>(user)->assets->resolve(path).empty();
}

std::string expandPath(const std::string& path, void*) {
    return path; // no "~" or variables: the path is taken as written
}

// The path is resolved here as well as in fileExists(), so a read obeys the data folder's rules by
// itself. A refusal is appended to err, which may already hold earlier messages.
bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                   void* user) {
    std::string why;
    std::filesystem::path full = static_cast<FsContext*>(user)->assets->resolve(path, &why);
    if (full.empty()) {
        if (err) *err += why + "\n";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&,
                    void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// --- accessors ----------------------------------------------------------------------------

int componentCount(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return 1;
    case TINYGLTF_TYPE_VEC2:
        return 2;
    case TINYGLTF_TYPE_VEC3:
        return 3;
    case TINYGLTF_TYPE_VEC4:
        return 4;
    default:
        return 0;
    }
}

// Bytes of one component, or 0 for a type the accessors do not read. open() refuses a 0 before
// working out elementSize, so it never divides by a stride of 0.
int componentBytes(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// The bytes of element i of an accessor, after checking that every element lies inside its
// buffer; an authored offset or count can otherwise point anywhere.
class AccessorView {
public:
    // Follows accessor, buffer view and buffer, and sets up get() and index(), which check no
    // ranges themselves. The fields are filled in along the way, so after a false return they mean
    // nothing. base points into m's buffer, so m must outlive the view.
    bool open(const tinygltf::Model& m, int index, std::string& error) {
        if (index < 0 || std::size_t(index) >= m.accessors.size()) {
            error = "accessor " + std::to_string(index) + " does not exist";
            return false;
        }
        const tinygltf::Accessor& a = m.accessors[index];
        count = a.count;
        components = componentCount(a.type);
        componentType = a.componentType;
        normalized = a.normalized;
        int bytes = componentBytes(a.componentType);
        if (!components || !bytes) {
            error = "accessor " + std::to_string(index) + " has an unknown element type";
            return false;
        }
        // A sparse accessor keeps replacement values apart from its base values, where get() would
        // miss them, so it is refused like one with no buffer view.
        if (a.sparse.isSparse || a.bufferView < 0 ||
            std::size_t(a.bufferView) >= m.bufferViews.size()) {
            error = "accessor " + std::to_string(index) + " has no plain buffer view";
            return false;
        }
        const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
        if (v.buffer < 0 || std::size_t(v.buffer) >= m.buffers.size()) {
            error = "buffer view " + std::to_string(a.bufferView) + " names no buffer";
            return false;
        }
        const std::vector<unsigned char>& data = m.buffers[v.buffer].data;
        elementSize = std::size_t(components) * bytes;
        stride = v.byteStride ? v.byteStride : elementSize;
        std::size_t start = v.byteOffset + a.byteOffset;
        // Each subtraction follows a test that keeps it from going below zero, so the order of the
        // && matters. start may have wrapped round with absurd offsets, but it is used only once
        // these tests hold.
        bool fits = v.byteOffset <= data.size() && v.byteLength <= data.size() - v.byteOffset &&
                    stride >= elementSize && a.byteOffset <= v.byteLength;
        // The last element starts (count - 1) strides in and needs elementSize bytes, not a whole
        // stride. With byteLength 96, byteOffset 12, stride 32 and 12-byte elements, (96 - 12 -
        // 12) / 32 = 2, so at most three elements fit.
        if (fits && count > 0)
            fits = elementSize <= v.byteLength - a.byteOffset &&
                   (count - 1) <= (v.byteLength - a.byteOffset - elementSize) / stride;
        if (!fits) {
            error = "accessor " + std::to_string(index) + " reaches past its buffer";
            return false;
        }
        base = data.data() + start;
        return true;
    }

    // Component c of element i as a float (normalised integers scaled to 0..1 or -1..1).
    float get(std::size_t i, int c) const {
        // i must be below count and c below components. The wider types are read with memcpy
        // because an authored offset may leave p unaligned.
        const unsigned char* p = base + i * stride + c * componentBytes(componentType);
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            float f = static_cast<signed char>(*p);
            // Signed bytes go down to -128, and -128 / 127 is about -1.008; the max holds it at
            // -1.
            return normalized ? std::max(f / 127.0f, -1.0f) : f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            return normalized ? s / 65535.0f : s;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t s;
            std::memcpy(&s, p, 2);
            return normalized ? std::max(s / 32767.0f, -1.0f) : s;
        }
        default:
            return 0.0f;
        }
    }

    // Element i as a vertex index, taken from its first component. The value is as authored, so
    // loadMesh() compares it with the vertex count.
    std::uint32_t index(std::size_t i) const {
        const unsigned char* p = base + i * stride;
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            return s;
        }
        default: {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            return u;
        }
        }
    }

    std::size_t count = 0;
    int components = 0;
    int componentType = 0;
    bool normalized = false;

private:
    const unsigned char* base = nullptr;
    std::size_t stride = 0, elementSize = 0;
};

// --- materials ----------------------------------------------------------------------------

glm::vec4 color4(const std::vector<double>& v, glm::vec4 fallback) {
    // Fewer than three numbers count as no colour at all. Three give an opaque colour, as
    // emissiveFactor does; a fourth is the alpha.
    if (v.size() < 3) return fallback;
    return glm::vec4(float(v[0]), float(v[1]), float(v[2]), v.size() > 3 ? float(v[3]) : 1.0f);
}

// A uri as a path inside the data folder, beside the model: %XX escapes decoded, "." and
// ".." folded (Assets refuses a path that still leaves the folder).
std::string imagePath(const std::string& modelPath, const std::string& uri) {
    // For the model "cars/van.gltf", the uri "../tex/my%20wall.png" becomes "tex/my wall.png".
    // Folding gives a picture one spelling, so models in different folders ask Assets for it by
    // the same string.
    std::string decoded;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        // Both digits must be there and be hex; otherwise the percent sign stays an ordinary
        // character, as in "50%.png".
        if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
            decoded += char(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
            i += 2;
        } else {
            decoded += uri[i];
        }
    }
    std::filesystem::path dir = std::filesystem::path(modelPath).parent_path();
    return (dir / decoded).lexically_normal().generic_string();
}

std::string imageError(int source, const std::string& name, std::string why) {
    std::string error = "image " + std::to_string(source) + " (\"" + name + "\") cannot be read";
    // Trailing newlines go first, or they would turn into stray semicolons; those between messages
    // become separators, which keeps the error on one line.
    while (!why.empty() && why.back() == '\n')
        why.pop_back();
    std::replace(why.begin(), why.end(), '\n', ';');
    if (!why.empty()) error += ": " + why;
    return error;
}

// The model's picture files not loaded yet, decoded side by side: a building's wall, window,
// relief and glow pictures take about the time of the largest. What fails here is left for
// the one-by-one load below, which tells why.
void decodeImagesAtOnce(Assets& assets, const tinygltf::Model& g, const std::string& modelPath) {
    std::vector<std::string> paths;
    for (const tinygltf::Image& img : g.images) {
        if (!img.image.empty() || img.uri.empty() || img.uri.rfind("data:", 0) == 0) continue;
        std::string path = imagePath(modelPath, img.uri);
        if (!assets.has<Texture>(path) &&
            std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    if (paths.size() < 2) return;
    struct Job {
        std::string path;
        std::filesystem::path file;
        std::future<std::unique_ptr<Texture>> decoded;
    };
    std::vector<Job> jobs;
    for (std::string& path : paths) {
        std::filesystem::path file = assets.resolve(path); // the folder's rules, on this thread
        if (file.empty()) continue;
        Job job{std::move(path), file, {}};
        try {
            // The lambda holds its own copies of the file and name, because job is moved into jobs
            // while the thread may be running. It decodes and nothing more: assets is used on the
            // calling thread alone.
            job.decoded = std::async(std::launch::async, [file, name = job.path] {
                std::string ignored;
                return Texture::decode(file, name, ignored);
            });
        } catch (const std::system_error&) {
            continue; // no thread to spare: loaded one by one below
        }
        jobs.push_back(std::move(job));
    }
    // get() waits for each thread in turn. A null result is passed over here, and loadTextures()
    // then asks Assets for that picture again and reports the reason.
    for (Job& job : jobs) {
        std::unique_ptr<Texture> t = job.decoded.get();
        if (!t) continue;
        t->source = job.file;
        assets.keep<Texture>(job.path, std::move(t));
    }
}

// `warn`: what tinygltf said while reading, which tells why an embedded image has no pixels.
bool loadTextures(Assets& assets, const tinygltf::Model& g, Model& out, const std::string& warn,
                  std::string& error) {
    decodeImagesAtOnce(assets, g, out.path);
    // Adds exactly one entry to out.textures per glTF texture, or fails, because materials refer
    // to textures by index. External pictures belong to Assets and are shared; the others belong
    // to out.ownTextures. out.textures holds plain pointers to both.
    for (std::size_t i = 0; i < g.textures.size(); ++i) {
        int source = g.textures[i].source;
        if (source >= 0 && std::size_t(source) < g.images.size()) {
            const tinygltf::Image& img = g.images[source];
            bool external = img.image.empty() && !img.uri.empty() && img.uri.rfind("data:", 0) != 0;
            if (external) {
                std::string why;
                Texture* shared = assets.get<Texture>(imagePath(out.path, img.uri), &why);
                if (!shared) {
                    error = imageError(source, img.uri, why);
                    return false;
                }
                out.textures.push_back(shared);
                continue;
            }
            // Negative sizes become 0 before the conversion, which would turn them into huge
            // numbers. A 2 x 3 picture wants 2 * 3 * 4 = 24 bytes, one for each of four channels.
            std::size_t want = std::size_t(std::max(0, img.width)) * std::max(0, img.height) * 4;
            std::string name = img.uri.rfind("data:", 0) == 0 ? img.name : img.uri;
            if (img.image.empty()) {
                error = imageError(source, name, warn);
                return false;
            }
            if (img.component != 4 || img.bits != 8 || img.image.size() != want || want == 0) {
                error = "image " + std::to_string(source) + " (\"" + name +
                        "\") is not an 8-bit picture the game can read";
                return false;
            }
        }
        // Reached by an embedded image that passed the checks and by a texture whose source names
        // no image. The latter still gets an entry, or the indices after it would slip by one.
        auto t = std::make_unique<Texture>();
        t->path = out.path + "#texture" + std::to_string(i);
        if (source >= 0 && std::size_t(source) < g.images.size()) {
            const tinygltf::Image& img = g.images[source];
            t->width = img.width;
            t->height = img.height;
            t->rgba = img.image;
        }
        out.textures.push_back(t.get());
        out.ownTextures.push_back(std::move(t));
    }
    return true;
}

// Null stands for no texture: an unset index is -1, and one past the end is treated the same way.
Texture* textureAt(Model& out, int index) {
    return index >= 0 && std::size_t(index) < out.textures.size() ? out.textures[index] : nullptr;
}

// Makes one "standard" material per glTF material, in file order, since loadMesh() picks them by
// index. The textures must be loaded already for textureAt() to find them.
void loadMaterials(const tinygltf::Model& g, Model& out) {
    for (const tinygltf::Material& gm : g.materials) {
        auto m = std::make_unique<Material>("standard");
        m->name = out.path + "#" + gm.name;
        const auto& pbr = gm.pbrMetallicRoughness;
        glm::vec4 base = color4(pbr.baseColorFactor, glm::vec4(1.0f));
        int mode = gm.alphaMode == "BLEND" ? 2 : gm.alphaMode == "MASK" ? 1 : 0;
        if (mode != 2) base.a = 1.0f; // only blended materials are see-through
        m->setColor(base);
        if (Texture* t = textureAt(out, pbr.baseColorTexture.index)) m->setMainTexture(t);
        if (Texture* t = textureAt(out, gm.normalTexture.index)) {
            m->setTexture("_BumpMap", t);
            float scale = float(gm.normalTexture.scale);
            m->setFloat("_BumpScale", std::isfinite(scale) ? scale : 1.0f);
        }
        if (Texture* t = textureAt(out, gm.emissiveTexture.index)) m->setTexture("_EmissionMap", t);
        glm::vec4 emission = color4(gm.emissiveFactor, glm::vec4(0.0f));
        if (glm::vec3(emission) != glm::vec3(0.0f)) {
            emission.a = 1.0f;
            m->setColor(Material::emissionName, emission);
        }
        float metallic = std::clamp(float(pbr.metallicFactor), 0.0f, 1.0f);
        float roughness = std::clamp(float(pbr.roughnessFactor), 0.0f, 1.0f);
        m->setFloat("_Metallic", metallic);
        // glTF gives roughness and this property takes its opposite, so 0.2 rough becomes 0.8
        // glossy.
        m->setFloat("_Glossiness", 1.0f - roughness);
        // Smooth surfaces mirror the sky; metal more so. Rough ones skip the cost.
        float reflection = (1.0f - roughness) * (1.0f - roughness) * (0.3f + 0.5f * metallic);
        // At roughness 0.7 a non-metal gets 0.09 * 0.3 = 0.027 and sets nothing, while full metal
        // gets 0.09 * 0.8 = 0.072 and does. At roughness 0.2 full metal reaches 0.64 * 0.8 =
        // 0.512.
        if (reflection >= 0.03f) m->setFloat("_ReflectionStrength", reflection);
        m->setFloat("_Mode", float(mode));
        m->setFloat("_Cutoff", float(gm.alphaCutoff));
        // Far scenery takes only so much of the fog: the extras' "fogLimit", 0..1.
        if (gm.extras.IsObject() && gm.extras.Has("fogLimit") &&
            gm.extras.Get("fogLimit").IsNumber()) {
            double limit = gm.extras.Get("fogLimit").GetNumberAsDouble();
            if (std::isfinite(limit)) m->setFloat("_FogLimit", float(std::clamp(limit, 0.0, 1.0)));
        }
        out.materials.push_back(std::move(m));
    }
}

// --- meshes -------------------------------------------------------------------------------

bool loadMesh(const tinygltf::Model& g, std::size_t meshIndex, Model& out, std::string& error) {
    // Joins the triangle primitives of one glTF mesh into a single Mesh, mirrored in X. Each drawn
    // primitive adds one entry to subMeshes and one to slots, which keeps material slot i on
    // subMeshes[i]. out receives the mesh only at the end, once every primitive has been read.
    const tinygltf::Mesh& gm = g.meshes[meshIndex];
    auto mesh = std::make_unique<Mesh>();
    mesh->name = out.path + "#" + gm.name;
    std::vector<Material*> slots;
    std::string where = "mesh \"" + gm.name + "\"";
    // Tangents the file gives, by vertex; the others are worked out once the mesh is read.
    std::vector<glm::vec4> given;
    std::vector<char> haveGiven;
    for (const tinygltf::Primitive& p : gm.primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) continue; // lines and points are not drawn
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) {
            error = where + ": a primitive has no POSITION";
            return false;
        }
        AccessorView positions, normals, uvs, indices;
        if (!positions.open(g, pos->second, error) || positions.components != 3) {
            error = where + ": " + (error.empty() ? "POSITION is not three numbers" : error);
            return false;
        }
        auto find = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        bool haveNormals = find("NORMAL") >= 0;
        bool haveUvs = find("TEXCOORD_0") >= 0;
        bool haveTangents = find("TANGENT") >= 0;
        AccessorView tangents;
        if ((haveNormals && !normals.open(g, find("NORMAL"), error)) ||
            (haveUvs && !uvs.open(g, find("TEXCOORD_0"), error)) ||
            (haveTangents && !tangents.open(g, find("TANGENT"), error))) {
            error = where + ": " + error;
            return false;
        }
        // Normals or uvs that open well but have the wrong count or width are dropped for the
        // fallbacks below, while an accessor that cannot be opened fails the mesh. With a smaller
        // count, get() would leave the range open() checked.
        haveNormals = haveNormals && normals.count == positions.count && normals.components == 3;
        haveUvs = haveUvs && uvs.count == positions.count && uvs.components == 2;
        // Tangents only mean something against the file's own normals.
        haveTangents = haveTangents && haveNormals && tangents.count == positions.count &&
                       tangents.components == 4;
        // The primitives share one set of vertex arrays, but each counts its indices from 0, so
        // first is added to them. With 100 vertices already stored, triangle 0, 1, 2 goes in as
        // 100, 102, 101.
        std::uint32_t first = std::uint32_t(mesh->positions.size());
        for (std::size_t i = 0; i < positions.count; ++i) {
            mesh->positions.push_back(
                {-positions.get(i, 0), positions.get(i, 1), positions.get(i, 2)});
            mesh->normals.push_back(
                haveNormals ? glm::vec3(-normals.get(i, 0), normals.get(i, 1), normals.get(i, 2))
                            : glm::vec3(0.0f, 1.0f, 0.0f));
            mesh->uvs.push_back(haveUvs ? glm::vec2(uvs.get(i, 0), uvs.get(i, 1))
                                        : glm::vec2(0.0f));
            glm::vec4 t(0.0f);
            if (haveTangents) {
                // Mirrored like the normals; a mirror turns the handedness round too. Kept
                // square to the normal; one along it (or not a number) is worked out instead.
                glm::vec3 n = mesh->normals.back();
                if (float nl = glm::length(n); nl > 1e-12f) n /= nl;
                glm::vec3 d(-tangents.get(i, 0), tangents.get(i, 1), tangents.get(i, 2));
                d -= n * glm::dot(n, d);
                float len = glm::length(d);
                // A direction this short is mostly rounding error, and a NaN length fails the
                // comparison too. t then stays zero, which marks the vertex as having no given
                // tangent. A file sign of +1 is stored as -1.
                if (len > 1e-6f && std::isfinite(len))
                    t = glm::vec4(d / len, tangents.get(i, 3) < 0.0f ? 1.0f : -1.0f);
            }
            given.push_back(t);
            haveGiven.push_back(t != glm::vec4(0.0f));
        }
        SubMesh sub{std::uint32_t(mesh->indices.size()), 0};
        auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            // Mirroring X turns the winding round: swap two corners to keep it outward.
            mesh->indices.insert(mesh->indices.end(), {first + a, first + c, first + b});
        };
        if (p.indices >= 0) {
            if (!indices.open(g, p.indices, error) || indices.components != 1) {
                error = where + ": " + (error.empty() ? "indices are not single numbers" : error);
                return false;
            }
            // The i + 2 test drops one or two leftover indices: seven give two triangles.
            for (std::size_t i = 0; i + 2 < indices.count; i += 3) {
                std::uint32_t a = indices.index(i), b = indices.index(i + 1),
                              c = indices.index(i + 2);
                // Compared with this primitive's own vertices, before first is added. Checked
                // against the whole mesh instead, a bad index could land on another primitive's
                // vertices unnoticed.
                if (a >= positions.count || b >= positions.count || c >= positions.count) {
                    error = where + ": an index points past the vertices";
                    return false;
                }
                triangle(a, b, c);
            }
        } else {
            for (std::uint32_t i = 0; i + 2 < positions.count; i += 3)
                triangle(i, i + 1, i + 2);
        }
        sub.indexCount = std::uint32_t(mesh->indices.size()) - sub.firstIndex;
        mesh->subMeshes.push_back(sub);
        // A primitive without a valid material still takes a slot, as null. The pointers aim at
        // materials owned by out, so they last only as long as the model.
        slots.push_back(p.material >= 0 && std::size_t(p.material) < out.materials.size()
                            ? out.materials[p.material].get()
                            : nullptr);
    }
    // computeTangents() fills in every vertex, so it runs if even one has no given tangent, and
    // the given ones are then written over its results. When all were given, an array of the right
    // length is enough. It waits until here because it works from the finished triangles.
    if (std::find(haveGiven.begin(), haveGiven.end(), 0) != haveGiven.end())
        mesh->computeTangents();
    else
        mesh->tangents.assign(mesh->positions.size(), glm::vec4(0.0f));
    for (std::size_t i = 0; i < given.size(); ++i)
        if (haveGiven[i]) mesh->tangents[i] = given[i];
    out.meshes.push_back(std::move(mesh));
    out.meshMaterials.push_back(std::move(slots));
    return true;
}

// --- nodes --------------------------------------------------------------------------------

Model::Node readNode(const tinygltf::Node& n, int index) {
    // Reads a node's transform relative to its parent, from a matrix or from separate parts. mesh
    // and children are copied as they are; checkTree() judges them once all nodes are read.
    Model::Node out;
    out.name = n.name.empty() ? "Node" + std::to_string(index) : n.name;
    out.mesh = n.mesh;
    out.children = n.children;
    glm::vec3 t(0.0f), s(1.0f);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    // glTF and glm both store a matrix column by column, so the 16 numbers go across in order. It
    // is split because Node keeps position, rotation and scale apart; skew and perspective are
    // dropped.
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = float(n.matrix[i]);
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(m, s, r, t, skew, perspective);
    } else {
        if (n.translation.size() == 3)
            t = glm::vec3(float(n.translation[0]), float(n.translation[1]),
                          float(n.translation[2]));
        // glTF stores x, y, z, w, while this constructor takes w first.
        if (n.rotation.size() == 4)
            r = glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                          float(n.rotation[2]));
        if (n.scale.size() == 3)
            s = glm::vec3(float(n.scale[0]), float(n.scale[1]), float(n.scale[2]));
    }
    // Mirror in X: the position's x flips, and so do the rotation's y and z axes.
    out.position = glm::vec3(-t.x, t.y, t.z);
    // A quarter turn about Y has w 0.707 and y 0.707; y becomes -0.707, the opposite turn, as seen
    // in a mirror. A turn about X looks the same there and keeps its sign. Scale along the axes is
    // unchanged by the mirror.
    out.rotation = glm::normalize(glm::quat(r.w, r.x, -r.y, -r.z));
    out.scale = s;
    return out;
}

// A node's "extras" may say whether it casts and takes the sun's shadow (a kerb or a far
// skyline need not cast); anything but true or false there is refused by name.
bool readShadowExtras(const tinygltf::Node& n, Model::Node& out, std::string& error) {
    if (!n.extras.IsObject()) return true;
    for (auto [key, field] : {std::pair{"castShadows", &out.castShadows},
                              std::pair{"receiveShadows", &out.receiveShadows}}) {
        if (!n.extras.Has(key)) continue;
        const tinygltf::Value& v = n.extras.Get(key);
        if (!v.IsBool()) {
            error = "node \"" + out.name + "\": extras \"" + key + "\" must be true or false";
            return false;
        }
        *field = v.Get<bool>();
    }
    return true;
}

// Each node once, children inside the list, no node its own ancestor.
bool checkTree(const Model& m, std::string& error) {
    // parents[c] is the node that claims c, or -1 until one does. The first loop allows a node one
    // parent at most, and the second walks upward from each node to find loops. instantiate()
    // recurses and indexes without checks, so it relies on this having passed.
    std::vector<int> parents(m.nodes.size(), -1);
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const Model::Node& n = m.nodes[i];
        if (n.mesh >= int(m.meshes.size())) {
            error = "node \"" + n.name + "\" names mesh " + std::to_string(n.mesh) +
                    ", which does not exist";
            return false;
        }
        for (int c : n.children) {
            if (c < 0 || std::size_t(c) >= m.nodes.size() || parents[c] != -1 ||
                std::size_t(c) == i) {
                error = "node \"" + n.name + "\" has a child that is missing or not its own";
                return false;
            }
            parents[c] = int(i);
        }
    }
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        // If 0 has child 1, 1 has child 2 and 2 has child 0, each has a single parent and passes
        // the loop above; from 0 this walk goes 2, 1, 0 and meets its start. The step limit ends a
        // walk caught in a loop that its start is not part of.
        std::size_t steps = 0;
        for (int p = parents[i]; p != -1; p = parents[p])
            if (++steps > m.nodes.size() || std::size_t(p) == i) {
                error = "node \"" + m.nodes[i].name + "\" is its own ancestor";
                return false;
            }
    }
    // A root that also had a parent could be made twice by instantiate(), once on its own and once
    // under that parent.
    for (int r : m.roots)
        if (r < 0 || std::size_t(r) >= m.nodes.size() || parents[r] != -1) {
            error = "the scene lists a node that is missing or has a parent";
            return false;
        }
    return true;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::unique_ptr<Model> Model::load(Assets& assets, const std::string& path, std::string& error) {
    std::filesystem::path full = assets.resolve(path, &error);
    if (full.empty()) return nullptr;
    std::ifstream in(full, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    return parse(assets, path, bytes, error);
}

// The steps run in the order they depend on each other: materials look up textures, meshes look up
// materials, and checkTree() needs the full lists of meshes and nodes. A failure returns null and
// frees the half-built model with what it owns; pictures already handed to Assets stay there.
std::unique_ptr<Model> Model::parse(Assets& assets, const std::string& path,
                                    const std::vector<unsigned char>& bytes, std::string& error) {
    FsContext fs{&assets};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&fileExists, &expandPath, &readWholeFile, &writeWholeFile, &fs});
    tinygltf::Model g;
    std::string err, warn;
    // Taken from the path inside the data folder, not the resolved one, because the file callbacks
    // pass what tinygltf builds from it to resolve().
    std::string baseDir = std::filesystem::path(path).parent_path().generic_string();
    // The first four bytes choose the reader, whatever the file is called. The extension matters
    // only without that mark, and a .glb lacking it is then read as text.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (!binary && !endsWith(path, ".gltf") && !endsWith(path, ".glb")) {
        error = "not a glTF model (.glb or .gltf)";
        return nullptr;
    }
    bool ok = binary ? loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(),
                                                   unsigned(bytes.size()), baseDir)
                     : loader.LoadASCIIFromString(&g, &err, &warn,
                                                  reinterpret_cast<const char*>(bytes.data()),
                                                  unsigned(bytes.size()), baseDir);
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
            err.pop_back();
        error =
            "not a readable glTF model: " + (err.empty() ? std::string("no reason given") : err);
        return nullptr;
    }
    auto m = std::make_unique<Model>();
    m->path = path;
    if (!loadTextures(assets, g, *m, warn, error)) return nullptr;
    loadMaterials(g, *m);
    for (std::size_t i = 0; i < g.meshes.size(); ++i)
        if (!loadMesh(g, i, *m, error)) return nullptr;
    for (std::size_t i = 0; i < g.nodes.size(); ++i) {
        m->nodes.push_back(readNode(g.nodes[i], int(i)));
        if (!readShadowExtras(g.nodes[i], m->nodes.back(), error)) return nullptr;
    }
    // With no default scene named, the first is used. If that scene does not exist, roots stays
    // empty and instantiate() makes nothing.
    int sceneIndex = g.defaultScene >= 0 ? g.defaultScene : 0;
    if (std::size_t(sceneIndex) < g.scenes.size()) m->roots = g.scenes[sceneIndex].nodes;
    if (!checkTree(*m, error)) return nullptr;
    return m;
}

// Looks at the scene's top nodes only, and the first of equal names wins. The pointer aims into
// nodes, so it ends with the model.
const Model::Node* Model::root(const std::string& name) const {
    for (int r : roots)
        if (nodes[r].name == name) return &nodes[r];
    return nullptr;
}

// A mesh counts once however many nodes use it, so this can differ from what instantiate() puts in
// a scene.
std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const auto& mesh : meshes)
        n += mesh->triangleCount();
    return n;
}

// Builds the node tree as objects under parent. The renderers get plain pointers to this model's
// meshes and materials, so the model must outlive them, and instances share a material until
// MeshRenderer::material() copies it.
void Model::instantiate(Object& parent) const {
    // A lambda cannot name itself, so it is handed itself as self for the recursion, which ends
    // because checkTree() has ruled out loops.
    auto make = [&](auto& self, int index, Object& under) -> void {
        const Node& n = nodes[index];
        Object& o = under.scene().createObject(n.name, &under);
        o.transform().setLocalPosition(n.position);
        o.transform().setLocalRotation(n.rotation);
        o.transform().setLocalScale(n.scale);
        if (n.mesh >= 0) {
            // Made through the registry, so it carries its type name like a loaded one.
            const TypeInfo* info = o.world().registry().find("MeshRenderer");
            MeshRenderer& r =
                info ? static_cast<MeshRenderer&>(o.addComponent(info->createComponent()))
                     : o.add<MeshRenderer>();
            r.meshFile = meshes[n.mesh].get();
            r.materialSlots = meshMaterials[n.mesh];
            r.castShadows = n.castShadows;
            r.receiveShadows = n.receiveShadows;
        }
        for (int c : n.children)
            self(self, c, o);
    };
    for (int r : roots)
        make(make, r, parent);
}

} // namespace kerbside
