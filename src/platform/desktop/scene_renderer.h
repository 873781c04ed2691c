#pragma once
// Draws a scene: the sky (a gradient, or day and night cube maps blended), the mesh renderers with
// their materials under the sun (with its shadow map) and up to eight point and spot lights with
// fog, then the particles as billboards, all seen from the scene's main camera, tone mapped. The
// quality level (0 low, 1 medium, 2 high) chooses the shadow map's size and reach, the lit shader's
// variant and how far and how small things are still drawn. Where that camera goes is the scene's
// business (a ChaseCamera behind the driven car, say), so a headless run has the same view.
// Reflection probes are rendered into small cube maps when asked (cheaply: no shadows, no
// see-through things, no particles) and glossy materials inside a probe's area mirror it.

#include "platform/desktop/gl_shader.h"
#include "platform/render/probe_capture.h"
#include "platform/scene/id_table.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kerbside {

class Scene;
class MeshRenderer;
struct Mesh;
class GlTextureCache;
class Material;
class Texture;

class SceneRenderer {
public:
    // What each quality level asks of the frame.
    struct QualitySettings {
        int shadowSize;      // texels along a side of the sun's shadow map; 0 for none
        float shadowReach;   // metres from the shadowed area's centre to its edge
        float drawDistance;  // metres; farther things are not drawn
        float smallestAngle; // radius over distance below which a thing is not drawn
    };
    explicit SceneRenderer(GlTextureCache& textures);
    ~SceneRenderer();

    // `aspect` is the shape the picture is shown at (0: the size's own).
    void render(Scene* scene, glm::ivec2 size, float aspect = 0.0f);
    void setQuality(int level) { quality_ = level < 0 ? 0 : level > 2 ? 2 : level; }
    // Drops the GPU meshes (the scene they belonged to is gone).
    void clear();

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        unsigned version = ~0u;
        glm::vec3 center{0.0f}; // bounding sphere in the mesh's own space
        float radius = 0.0f;
        glm::vec3 halfSize{0.0f}; // of the bounding box round `center`
        struct Range {
            GLsizei first, count;
        };
        std::vector<Range> subs; // per material slot; empty: each slot draws it all
    };
    // Locations of the uniforms set for every draw, looked up once.
    struct DrawUniforms {
        GLint model = -1, normalMatrix = -1, uvTransform = -1, color = -1, emission = -1,
              reflection = -1, worldTile = -1, receive = -1, hasProbe = -1, probeIntensity = -1,
              foamDir = -1, pixelLights = -1, lightPos = -1, lightColor = -1, lightDir = -1,
              lightRange = -1, lightCos = -1, pointDir = -1, pointColor = -1, bumpScale = -1,
              fogLimit = -1;
    };
    struct View {
        glm::mat4 view{1.0f}, proj{1.0f};
        glm::vec3 position{0.0f};
        glm::vec4 clear{0.0f};
        bool sky = true;
    };
    // What one frame's views share: settings, lights, sky colours and cube maps.
    struct Look;
    struct ProbeGpu {
        GLuint cube = 0, fbo = 0, depth = 0;
        int size = 0;
        ProbeCapture capture;
    };
    struct CubeGpu {
        GLuint id = 0;
        unsigned version = ~0u;
        bool bad = false; // logged once
    };
    View chooseView(Scene& scene, float aspect);
    // The sky, then the meshes (and for the screen, see-through things and particles).
    void drawView(Scene& scene, const View& v, const Look& look, int level, bool probePass);
    void drawSky(const View& v, const Look& look, bool probePass);
    // Renders the faces of probes that asked for a capture; fills the probe volumes.
    void updateProbes(Scene& scene, const Look& look, int level);
    // The GL cube map for a sky material's strip texture, or 0.
    GLuint skyCube(const Material* sky, const char* property);
    GpuMesh& upload(MeshRenderer& renderer);
    GpuMesh& upload(const Mesh& file);
    GpuMesh& upload(GpuMesh& into, const Mesh& mesh, unsigned version);
    // Renders the casters into the shadow map (none when `casters` is false: the map is
    // only cleared, so nothing is shadowed); returns the world-to-map matrix. A `fixedCentre`
    // (a room's sun) shades a fixed area round it, and the map is drawn again only when what
    // it shows has changed.
    glm::mat4 drawShadowMap(Scene& scene, const View& view, glm::vec3 sunDir,
                            const QualitySettings& q, bool casters, const glm::vec3* fixedCentre);
    // Frees the GPU meshes of renderers that are gone.
    void dropGone();
    // Counts the indices handed to GL and flushes them in batches (see the .cpp).
    void submitted(GLsizei indices);
    void drawParticles(Scene& scene, const View& view);
    void drawWorldTexts(Scene& scene, const View& view);

    GlTextureCache& textures_;
    GlShader sky_, particles_, depth_;
    // What a material asks of the lit shader beyond the plain case. Each set is a variant of
    // its own: the software rasteriser works through both sides of a branch on every pixel,
    // so a feature a material does not use must not be in its shader at all.
    enum LitFeature : unsigned {
        Textured = 1,
        Glossy = 2,
        Foam = 4,
        NormalMap = 8,
        EmissionMap = 16,
        PixelLights = 32, // lights added up for each pixel: spot lights, important points
        Fog = 64,         // the scene's fog, or a far thing's fog limit
        Shadowed = 128,   // takes the sun's shadow (at the levels that draw one)
        Matte = 256       // no highlights: lit at its corners, which is exact for flat faces
    };
    struct LitProgram {
        GlShader shader;
        DrawUniforms du;
        bool tried = false;
    };
    // Built the first time it is asked for; null when even the level's plain one failed.
    const LitProgram* litProgram(int level, unsigned features);
    std::unordered_map<unsigned, LitProgram> lit_; // by features, then quality level
    int quality_ = 2;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;
    std::uint64_t shadowKey_ = 0; // what the map last drew, for a fixed area; 0 for none
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    // By renderer id: a renderer made where a freed one was never draws the old mesh.
    std::unordered_map<Id, GpuMesh> meshes_;
    std::unordered_map<const Mesh*, GpuMesh> fileMeshes_;
    std::unordered_map<Id, ProbeGpu> probes_;
    std::unordered_map<const Texture*, CubeGpu> skyCubes_;
    // This frame's probes, for choosing what each glossy thing mirrors.
    std::vector<ProbeVolume> volumes_;
    std::vector<GLuint> volumeCubes_;
    std::vector<float> volumeIntensity_;
    // A scene's first frame shows sooner without its probes: they capture from the next.
    bool probesWait_ = true;
    GLsizei unflushed_ = 0; // indices drawn since the last flush
};

} // namespace kerbside
