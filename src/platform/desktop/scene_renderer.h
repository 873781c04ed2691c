#pragma once
// Draws a scene: a gradient sky, the mesh renderers with their materials under the sun and
// up to eight point and spot lights with fog, then the particles as billboards, all seen
// from the scene's main camera. Where that camera goes is the scene's business (a
// ChaseCamera behind the driven car, say), so a headless run has the same view.

#include "platform/desktop/gl_shader.h"
#include "platform/scene/id_table.h"

#include <glm/glm.hpp>

#include <unordered_map>

namespace kerbside {

class Scene;
class MeshRenderer;
class GlTextureCache;

class SceneRenderer {
public:
    explicit SceneRenderer(GlTextureCache& textures);
    ~SceneRenderer();

    // `aspect` is the shape the picture is shown at (0: the size's own).
    void render(Scene* scene, glm::ivec2 size, float aspect = 0.0f);
    // Drops the GPU meshes (the scene they belonged to is gone).
    void clear();

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        unsigned version = ~0u;
        glm::vec3 center{0.0f}; // bounding sphere in the mesh's own space
        float radius = 0.0f;
    };
    // Locations of the uniforms set for every draw, looked up once.
    struct DrawUniforms {
        GLint model = -1, normalMatrix = -1, uvTransform = -1, color = -1, emission = -1,
              reflection = -1, hasTexture = -1, worldTile = -1;
    };
    struct View {
        glm::mat4 view{1.0f}, proj{1.0f};
        glm::vec3 position{0.0f};
        glm::vec4 clear{0.0f};
        bool sky = true;
    };
    View chooseView(Scene& scene, float aspect);
    GpuMesh& upload(MeshRenderer& renderer);
    // Frees the GPU meshes of renderers that are gone.
    void dropGone();
    void drawParticles(Scene& scene, const View& view);
    void drawWorldTexts(Scene& scene, const View& view);

    GlTextureCache& textures_;
    GlShader sky_, lit_, particles_;
    DrawUniforms drawUniforms_;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    // By renderer id: a renderer made where a freed one was never draws the old mesh.
    std::unordered_map<Id, GpuMesh> meshes_;
};

} // namespace kerbside
