// Sections: shaders and set-up; the view; mesh upload; the frame (sky, opaque
// meshes, see-through meshes back to front, particles).
#include "platform/desktop/scene_renderer.h"

#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/scene_shaders.h"
#include "platform/desktop/world_text.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/light_reach.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/reflection_probe.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"

#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kerbside {

namespace {

// Interleaved float attributes 0, 1, 2, ... of the bound buffer, each `sizes[i]` floats wide.
void floatAttributes(std::initializer_list<int> sizes) {
    // Works on the bound vertex array and the bound array buffer, so both must be set first. Sizes
    // {3, 3, 2, 4} give a stride of 48 bytes and offsets 0, 12, 24 and 32; the order of the sizes
    // must match the order in which the vertices are written.
    GLsizei stride = 0;
    for (int n : sizes)
        stride += n * static_cast<GLsizei>(sizeof(float));
    GLuint index = 0;
    std::size_t offset = 0;
    for (int n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += n * sizeof(float);
        ++index;
    }
}

} // namespace

namespace {

glm::vec3 rgb(glm::vec4 c) {
    return glm::vec3(c);
}

struct Lights {
    glm::vec3 sunDir = glm::normalize(glm::vec3(-0.4f, -0.8f, 0.35f));
    glm::vec3 sunColor{1.0f, 0.96f, 0.9f};
    float shadowReach = 0.0f; // the sun's own; 0 for the quality level's
    glm::vec3 sunPos{0.0f};   // the centre of the area a sun with a reach of its own shades
    int count = 0;
    glm::vec3 pos[8], color[8], dir[8];
    float range[8], cosine[8];
    bool folded[8]; // added up per thing at every level, not per pixel
};

Lights gatherLights(Scene& scene, RenderSettings* settings, glm::vec3 eye) {
    Lights out;
    Light* sun = settings && settings->sun && settings->sun->enabled() ? settings->sun : nullptr;
    std::vector<Light*> others;
    for (Light* l : scene.findAll<Light>()) {
        if (!l->enabled()) continue;
        if (l->type == LightType::Directional) {
            if (!sun) sun = l;
        } else if (glm::length(l->radiance()) > 0.0f) {
            others.push_back(l);
        }
    }
    if (sun) {
        out.sunDir = glm::normalize(sun->object().transform().forward());
        out.sunColor = sun->radiance();
        if (std::isfinite(sun->shadowReach) && sun->shadowReach > 0.0f)
            out.shadowReach = sun->shadowReach;
        out.sunPos = sun->object().transform().position();
    }
    // The nearest eight to the eye light the frame.
    std::sort(others.begin(), others.end(), [&](Light* a, Light* b) {
        return glm::distance(a->object().transform().position(), eye) <
               glm::distance(b->object().transform().position(), eye);
    });
    for (Light* l : others) {
        if (out.count == 8) break;
        int i = out.count++;
        out.pos[i] = l->object().transform().position();
        out.color[i] = l->radiance();
        out.dir[i] = glm::normalize(l->object().transform().forward());
        out.range[i] = std::max(0.01f, l->range);
        out.cosine[i] = l->type == LightType::Spot
                            ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f))
                            : -2.0f;
        out.folded[i] =
            l->type == LightType::Point && l->renderMode == LightRenderMode::NotImportant;
    }
    return out;
}

} // namespace

namespace {

// Low: no shadows, the cheap shader, a short view and small things dropped. Medium: a
// smaller single-tap shadow map. High: the full picture. High's map of 1536 texels (6.5 cm
// each) looks as a 2048 one does under its four filtered taps, and costs about 40 % less to
// clear and fill.
constexpr SceneRenderer::QualitySettings qualities[3] = {
    {0, 0.0f, 220.0f, 0.012f},
    {1024, 35.0f, 450.0f, 0.005f},
    {1536, 50.0f, 1e9f, 0.0f},
};

} // namespace

SceneRenderer::SceneRenderer(GlTextureCache& textures) : textures_(textures) {
    sky_.build("sky", scene_shaders::skyVertex,
               std::string(scene_shaders::toneMap) + scene_shaders::skyFragment);
    // The lit variants are built when first drawn with: each costs start-up time and memory,
    // and a run draws with few of them.
    if (sky_.id()) {
        glUseProgram(sky_.id());
        glUniform1i(sky_.uniform("uDayCube"), 3);
        glUniform1i(sky_.uniform("uNightCube"), 4);
    }
    glUseProgram(0);
    depth_.build("depth", scene_shaders::depthVertex, scene_shaders::depthFragment);
    particles_.build("particles", scene_shaders::particleVertex, scene_shaders::particleFragment);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    floatAttributes({3, 2, 4}); // position, uv, colour
    glBindVertexArray(0);
}

namespace {
// Each bit of a lit variant's features, as the shader's defines spell it.
constexpr const char* featureDefines[] = {"TEXTURED",   "GLOSSY",       "FOAM",
                                          "NORMAL_MAP", "EMISSION_MAP", "PIXEL_LIGHTS",
                                          "FOG",        "SHADOWED",     "MATTE"};
} // namespace

const SceneRenderer::LitProgram* SceneRenderer::litProgram(int level, unsigned features) {
    LitProgram& p = lit_[features << 2 | unsigned(level)];
    if (!p.tried) {
        p.tried = true;
        static const char* levels[3] = {"#define SHADOW_TAPS 0\n#define CHEAP 1\n",
                                        "#define SHADOW_TAPS 1\n#define CHEAP 0\n",
                                        "#define SHADOW_TAPS 4\n#define CHEAP 0\n"};
        std::string defines = levels[level];
        for (unsigned bit = 0; bit < std::size(featureDefines); ++bit)
            defines += std::string("#define ") + featureDefines[bit] +
                       ((features >> bit) & 1u ? " 1\n" : " 0\n");
        GlShader& lit = p.shader;
        lit.build("lit", defines + scene_shaders::litVertex,
                  defines + scene_shaders::toneMap + scene_shaders::litFragment);
        if (lit.id()) {
            DrawUniforms& d = p.du;
            d.model = lit.uniform("uModel");
            d.normalMatrix = lit.uniform("uNormalMatrix");
            d.uvTransform = lit.uniform("uUvTransform");
            d.color = lit.uniform("uColor");
            d.emission = lit.uniform("uEmission");
            d.reflection = lit.uniform("uReflection");
            d.worldTile = lit.uniform("uWorldTile");
            d.receive = lit.uniform("uReceive");
            d.hasProbe = lit.uniform("uHasProbe");
            d.probeIntensity = lit.uniform("uProbeIntensity");
            d.foamDir = lit.uniform("uFoamDir");
            d.pixelLights = lit.uniform("uPixelLights");
            d.lightPos = lit.uniform("uLightPos");
            d.lightColor = lit.uniform("uLightColor");
            d.lightDir = lit.uniform("uLightDir");
            d.lightRange = lit.uniform("uLightRange");
            d.lightCos = lit.uniform("uLightCos");
            d.pointDir = lit.uniform("uPointDir");
            d.pointColor = lit.uniform("uPointColor");
            d.bumpScale = lit.uniform("uBumpScale");
            d.fogLimit = lit.uniform("uFogLimit");
            // Each sampler type on a unit of its own, or the draws are invalid.
            GLint previous = 0;
            glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
            glUseProgram(lit.id());
            glUniform1i(lit.uniform("uTexture"), 0);
            glUniform1i(lit.uniform("uShadowMap"), 1);
            glUniform1i(lit.uniform("uProbe"), 2);
            glUniform1i(lit.uniform("uDayCube"), 3);
            glUniform1i(lit.uniform("uNightCube"), 4);
            glUniform1i(lit.uniform("uNormalMap"), 5);
            glUniform1i(lit.uniform("uEmissionMap"), 6);
            glUseProgram(GLuint(previous));
        }
    }
    if (p.shader.id()) return &p;
    // A variant that failed to build draws as the level's plain one.
    return features ? litProgram(level, 0) : nullptr;
}

// The GL context must still be current. The shader objects free their own programs afterwards, as
// members.
SceneRenderer::~SceneRenderer() {
    clear();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
}

namespace {
void freeMesh(GLuint vao, GLuint vbo, GLuint ibo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}
} // namespace

void SceneRenderer::clear() {
    shadowKey_ = 0; // the next scene's casters are drawn afresh
    // The last scene's shader variants go too: the driver keeps each program's compiled forms
    // (about 20 MB for the garage's set), and the next scene's own come back from its shader
    // cache within the load frame.
    lit_.clear();
    for (auto& [id, p] : probes_) {
        glDeleteTextures(1, &p.cube);
        glDeleteFramebuffers(1, &p.fbo);
        glDeleteRenderbuffers(1, &p.depth);
    }
    probes_.clear();
    volumes_.clear();
    volumeCubes_.clear();
    volumeIntensity_.clear();
    probesWait_ = true;
    for (auto& [tex, c] : skyCubes_)
        glDeleteTextures(1, &c.id);
    skyCubes_.clear();
    for (auto& [id, m] : meshes_)
        freeMesh(m.vao, m.vbo, m.ibo);
    meshes_.clear();
    for (auto& [mesh, m] : fileMeshes_)
        freeMesh(m.vao, m.vbo, m.ibo);
    fileMeshes_.clear();
}

// Frees the copies whose renderer or probe no longer answers to its id. drawView() keeps pointers
// into the mesh maps while it draws, so this must run between views, as render() does, and not
// during one.
void SceneRenderer::dropGone() {
    std::erase_if(meshes_, [](const auto& entry) {
        if (IdTable::lookup(entry.first)) return false;
        freeMesh(entry.second.vao, entry.second.vbo, entry.second.ibo);
        return true;
    });
    std::erase_if(probes_, [](auto& entry) {
        if (IdTable::lookup(entry.first)) return false;
        glDeleteTextures(1, &entry.second.cube);
        glDeleteFramebuffers(1, &entry.second.fbo);
        glDeleteRenderbuffers(1, &entry.second.depth);
        return true;
    });
}

// The camera supplies both matrices, the eye position and how the background is cleared. Without
// one, a fixed view is used, so the scene still shows.
SceneRenderer::View SceneRenderer::chooseView(Scene& scene, float aspect) {
    View v;
    if (Camera* cam = Camera::main(scene)) {
        v.view = cam->viewMatrix();
        v.proj = cam->projectionMatrix(aspect);
        v.position = cam->object().transform().position();
        v.clear = cam->clearColor;
        v.sky = cam->clearSkybox;
        return v;
    }
    // No camera in the scene: a camera's defaults at the origin, looking along +Z.
    v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The scale above flips Z because GL looks along -Z: a point at (0, 0, 5) lands at view depth
    // -5, in front of the eye.
    v.proj = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    return v;
}

SceneRenderer::GpuMesh& SceneRenderer::upload(MeshRenderer& r) {
    // Mesh files (a model's parts) are shared by every renderer showing them.
    if (r.meshFile) return upload(*r.meshFile);
    return upload(meshes_[r.id()], r.mesh(), r.meshVersion());
}

SceneRenderer::GpuMesh& SceneRenderer::upload(const Mesh& file) {
    return upload(fileMeshes_[&file], file, 0u);
}

SceneRenderer::GpuMesh& SceneRenderer::upload(GpuMesh& g, const Mesh& m, unsigned version) {
    if (g.vao && g.version == version) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Every mesh maker fills the tangents; one made some other way gets them here.
    std::vector<glm::vec4> ownTangents;
    const std::vector<glm::vec4>* tangents = &m.tangents;
    if (m.tangents.size() != m.positions.size()) {
        ownTangents = m.computedTangents();
        tangents = &ownTangents;
    }
    std::vector<float> data;
    data.reserve(m.positions.size() * 12);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        glm::vec4 t = (*tangents)[i];
        data.insert(data.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y,
                                 n.z, uv.x, uv.y, t.x, t.y, t.z, t.w});
    }
    // Indices past the vertices would read out of the buffer: keep only whole, valid triangles.
    std::vector<std::uint32_t> idx;
    idx.reserve(m.indices.size());
    auto keep = [&](size_t from, size_t to) {
        to = std::min(to, m.indices.size());
        for (size_t i = from; i + 2 < to; i += 3)
            if (m.indices[i] < m.positions.size() && m.indices[i + 1] < m.positions.size() &&
                m.indices[i + 2] < m.positions.size())
                idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    };
    g.subs.clear();
    if (m.subMeshes.empty()) keep(0, m.indices.size());
    for (const SubMesh& sm : m.subMeshes) {
        GLsizei first = static_cast<GLsizei>(idx.size());
        keep(sm.firstIndex, size_t(sm.firstIndex) + sm.indexCount);
        g.subs.push_back({first, static_cast<GLsizei>(idx.size()) - first});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
    floatAttributes({3, 3, 2, 4}); // position, normal, uv, tangent
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(idx.size());
    g.version = version;
    g.center = m.positions.empty() ? glm::vec3(0.0f) : (m.boundsMin() + m.boundsMax()) * 0.5f;
    g.halfSize = m.positions.empty() ? glm::vec3(0.0f) : (m.boundsMax() - m.boundsMin()) * 0.5f;
    g.radius = 0.0f;
    for (const glm::vec3& p : m.positions)
        g.radius = std::max(g.radius, glm::distance(p, g.center));
    return g;
}

// The software rasteriser's threads start on the draws only once they are flushed, and sit
// idle until then while this thread shades the vertices and sorts the triangles into tiles.
// Handed over in batches, the frame's first draws are rasterised while the rest are set up.
void SceneRenderer::submitted(GLsizei indices) {
    constexpr GLsizei batch = 20000;
    unflushed_ += indices;
    if (unflushed_ < batch) return;
    unflushed_ = 0;
    glFlush();
}

struct SceneRenderer::Look {
    const RenderSettings* rs = nullptr;
    Lights lights;
    glm::vec4 skyTop, skyHorizon, skyBottom;
    GLuint dayCube = 0, nightCube = 0;
    float blend = 0.0f;  // night's share
    glm::vec3 fog{0.5f}; // the fog's colour as drawn
    // After dark the sun's light is the moon's, too faint for its shadows to show beside
    // the lamps: the shadow map is left empty.
    bool sunCasts = true;
};

GLuint SceneRenderer::skyCube(const Material* sky, const char* property) {
    Texture* tex = sky ? sky->getTexture(property) : nullptr;
    if (!tex) return 0;
    CubeGpu& c = skyCubes_[tex];
    if (c.version == tex->version) return c.id;
    c.version = tex->version;
    std::string error;
    if (!tex->reloadPixels(error)) {
        if (!c.bad) logging::warning(error + "; the sky is drawn from its colours");
        c.bad = true;
        return c.id;
    }
    int face = cubeStripFace(*tex, error);
    if (face == 0) {
        if (!c.bad) logging::warning(error + "; the sky is drawn from its colours");
        c.bad = true;
        return c.id; // an earlier good upload, or 0
    }
    if (!c.id) glGenTextures(1, &c.id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, c.id);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, tex->width);
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t* first = tex->rgba.data() + std::size_t(i) * face * 4;
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGBA8, face, face, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, first);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return c.id;
}

void SceneRenderer::render(Scene* scene, glm::ivec2 size, float aspect) {
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene || size.x <= 0 || size.y <= 0) return;

    RenderSettings* settings = RenderSettings::of(*scene);
    RenderSettings defaults;
    Look look;
    look.rs = settings ? settings : &defaults;
    const RenderSettings& rs = *look.rs;
    if (!(aspect > 0.0f)) aspect = float(size.x) / float(size.y);
    View v = chooseView(*scene, aspect);
    look.lights = gatherLights(*scene, settings, v.position);
    if (const SkySystem* time = SkySystem::of(*scene)) look.sunCasts = time->daylight() > 0.0f;
    // A sky material blends the day gradient (or cube map) into its night one by
    // "_CubemapTransition".
    look.skyTop = rs.skyTop, look.skyHorizon = rs.skyHorizon, look.skyBottom = rs.skyBottom;
    if (const Material* sky = rs.skybox) {
        float n = std::clamp(sky->getFloat("_CubemapTransition", 0.0f), 0.0f, 1.0f);
        if (!std::isfinite(n)) n = 0.0f;
        auto night = [&](const char* name, glm::vec4 day) {
            return sky->hasColor(name) ? glm::mix(day, sky->getColor(name), n) : day;
        };
        look.skyTop = night("_NightTop", look.skyTop);
        look.skyHorizon = night("_NightHorizon", look.skyHorizon);
        look.skyBottom = night("_NightBottom", look.skyBottom);
        look.dayCube = skyCube(sky, "_DayCube");
        look.nightCube = skyCube(sky, "_NightCube");
        // One cube map alone stands for both.
        if (!look.dayCube) look.dayCube = look.nightCube;
        if (!look.nightCube) look.nightCube = look.dayCube;
        look.blend = n;
        // The time of day darkens the sky too: night's cube map shows after dark.
        if (const SkySystem* time = SkySystem::of(*scene))
            look.blend = std::max(n, std::clamp(1.0f - time->daylight(), 0.0f, 1.0f));
    }
    // Far things fade into the fog, so the fog may be no brighter than the sky behind them at
    // the horizon: after dark the day's haze would make the far city glare.
    look.fog = rgb(rs.fogColor);
    if (const Material* sky = rs.skybox; sky && sky->hasColor("_NightHorizon")) {
        glm::vec3 horizon =
            glm::mix(rgb(rs.skyHorizon), rgb(sky->getColor("_NightHorizon")), look.blend);
        look.fog = glm::min(look.fog, horizon);
    }
    // A variant that failed to build falls back to a cheaper one.
    int level = quality_;
    while (level > 0 && !litProgram(level, 0))
        --level;
    if (!litProgram(level, 0)) return;
    dropGone();
    // Until the probes capture, glossy things mirror the sky: for one frame, which then
    // does not wait for the probes' cube faces and the variants they draw with.
    if (!probesWait_) updateProbes(*scene, look, level);
    probesWait_ = false;
    drawView(*scene, v, look, level, false);
}

// The sky fills only what the solid things left: drawn after them at the far plane with the
// depth test on, so the rasteriser shades none of the pixels they cover.
void SceneRenderer::drawSky(const View& v, const Look& look, bool probePass) {
    if (!v.sky || !sky_.id()) return;
    const RenderSettings& rs = *look.rs;
    const Lights& lights = look.lights;
    glm::mat4 viewProj = v.proj * v.view;
    glDepthMask(GL_FALSE);
    glUseProgram(sky_.id());
    glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_.uniform("uTop"), 1, glm::value_ptr(rgb(look.skyTop)));
    glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(rgb(look.skyHorizon)));
    glUniform3fv(sky_.uniform("uBottom"), 1, glm::value_ptr(rgb(look.skyBottom)));
    glUniform3fv(sky_.uniform("uSunDir"), 1, glm::value_ptr(lights.sunDir));
    glUniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(lights.sunColor));
    glUniform1f(sky_.uniform("uExposure"), probePass ? 1.0f : std::max(0.0f, rs.exposure));
    glUniform1f(sky_.uniform("uToneMap"), rs.toneMapping && !probePass ? 1.0f : 0.0f);
    glUniform1f(sky_.uniform("uHasCube"), look.dayCube != 0 ? 1.0f : 0.0f);
    glUniform1f(sky_.uniform("uCubeBlend"), look.blend);
    glUniform3fv(sky_.uniform("uFogColor"), 1, glm::value_ptr(look.fog));
    // Less haze at night, where the fog colour may still be the day's.
    glUniform1f(sky_.uniform("uFogHaze"), rs.fog ? 0.55f * (1.0f - 0.75f * look.blend) : 0.0f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawView(Scene& sceneRef, const View& v, const Look& look, int level,
                             bool probePass) {
    Scene* scene = &sceneRef;
    const RenderSettings& rs = *look.rs;
    const Lights& lights = look.lights;
    glm::mat4 viewProj = v.proj * v.view;
    const glm::vec4 &skyTop = look.skyTop, &skyHorizon = look.skyHorizon,
                    &skyBottom = look.skyBottom;
    bool skyCubes = look.dayCube != 0;
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_CUBE_MAP, look.dayCube);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_CUBE_MAP, look.nightCube);
    glActiveTexture(GL_TEXTURE0);

    if (!v.sky) {
        glClearColor(v.clear.r, v.clear.g, v.clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A scene smaller than the level's reach (a room) spends the shadow map's texels on itself.
    QualitySettings q = qualities[level];
    if (lights.shadowReach > 0.0f) q.shadowReach = std::min(q.shadowReach, lights.shadowReach);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // primitives and authored meshes are not all closed
    glm::mat4 shadowMatrix(1.0f);
    if (q.shadowSize > 0 && depth_.id())
        shadowMatrix = drawShadowMap(*scene, v, lights.sunDir, q, look.sunCasts,
                                     lights.shadowReach > 0.0f ? &lights.sunPos : nullptr);
    if (q.shadowSize > 0) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
    }
    // What the whole view shares, given to each variant the first time this view uses it.
    std::vector<const LitProgram*> readied;
    auto ready = [&](const LitProgram& program) {
        glUseProgram(program.shader.id());
        if (std::find(readied.begin(), readied.end(), &program) != readied.end()) return;
        readied.push_back(&program);
        auto u = [&](const char* n) { return program.shader.uniform(n); };
        // A probe keeps the light as it is; the frame that mirrors it exposes and tone maps.
        glUniform1f(u("uExposure"), probePass ? 1.0f : std::max(0.0f, rs.exposure));
        glUniform1f(u("uToneMap"), rs.toneMapping && !probePass ? 1.0f : 0.0f);
        if (q.shadowSize > 0) {
            glUniformMatrix4fv(u("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
            glUniform1f(u("uShadowTexel"), 1.0f / float(std::max(1, shadowSize_)));
        }
        glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(u("uCameraPos"), 1, glm::value_ptr(v.position));
        glUniform3fv(u("uSunDir"), 1, glm::value_ptr(lights.sunDir));
        glUniform3fv(u("uSunColor"), 1, glm::value_ptr(lights.sunColor));
        glUniform3fv(u("uAmbient"), 1, glm::value_ptr(rgb(rs.ambientLight) * rs.ambientIntensity));
        glUniform3fv(u("uSkyTop"), 1, glm::value_ptr(rgb(skyTop)));
        glUniform3fv(u("uSkyHorizon"), 1, glm::value_ptr(rgb(skyHorizon)));
        glUniform3fv(u("uSkyBottom"), 1, glm::value_ptr(rgb(skyBottom)));
        glUniform3fv(u("uFogColor"), 1, glm::value_ptr(look.fog));
        // After dark the sky at the horizon is darker than the fog colour that stands for it
        // (the night cube map shows through the haze): far scenery is held below it.
        glm::vec3 farFog = look.fog * (1.0f - 0.55f * look.blend);
        glUniform3fv(u("uFarFog"), 1, glm::value_ptr(farFog));
        float fogLuma = glm::dot(look.fog, glm::vec3(0.2126f, 0.7152f, 0.0722f));
        glUniform1f(u("uFarCeiling"), fogLuma * (1.0f - 0.35f * look.blend));
        glUniform1f(u("uFogDensity"), rs.fog ? std::max(0.0f, rs.fogDensity) : 0.0f);
        glUniform1f(u("uHasSkyCube"), skyCubes ? 1.0f : 0.0f);
        glUniform1f(u("uSkyBlend"), look.blend);
        glUniform1f(program.du.hasProbe, 0.0f);
    };
    // A probe being rendered must not sample itself.
    if (probePass) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glActiveTexture(GL_TEXTURE0);

    struct Item {
        MeshRenderer* r;
        GpuMesh* g;
        Material* m;
        glm::mat4 model;
        float depth;
        GLsizei first, count; // the indices this slot draws
        glm::vec3 center;
        unsigned lights; // bit i: light i reaches it
    };
    // The view's six planes (inward normals), for dropping what lies wholly outside it.
    glm::vec4 planes[6];
    {
        glm::mat4 t = glm::transpose(viewProj);
        for (int i = 0; i < 3; ++i) {
            planes[i * 2] = t[3] + t[i];
            planes[i * 2 + 1] = t[3] - t[i];
        }
        for (glm::vec4& p : planes)
            p /= std::max(glm::length(glm::vec3(p)), 1e-6f);
    }
    auto visible = [&](glm::vec3 c, float r) {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    };
    std::vector<Item> opaque, clear;
    for (MeshRenderer* r : scene->findAll<MeshRenderer>()) {
        if (!r->enabled()) continue;
        GpuMesh& g = upload(*r);
        if (g.count == 0) continue;
        glm::mat4 model = r->object().transform().worldMatrix();
        glm::vec3 center = glm::vec3(model * glm::vec4(g.center, 1.0f));
        float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
        float radius = g.radius * scale;
        if (!visible(center, radius)) continue;
        if (probePass && !r->castShadows && radius < 0.6f) continue; // small dressing
        float depth = glm::distance(center, v.position);
        // Too far, or too small to matter at this quality.
        if (depth - radius > q.drawDistance || radius < depth * q.smallestAngle) continue;
        // Only the lights whose reach touches it are added up for its pixels: a headlamp
        // lights what is in its beam, not the whole room round it.
        unsigned reached = 0;
        for (int i = 0; i < lights.count; ++i)
            if (lightReaches(lights.pos[i], lights.range[i], lights.dir[i], lights.cosine[i],
                             center, radius))
                reached |= 1u << i;
        size_t slots = std::max<size_t>(1, r->slotCount());
        if (!g.subs.empty()) slots = g.subs.size();
        for (size_t s = 0; s < slots; ++s) {
            Material* m = r->renderedMaterial(s);
            GLsizei first = g.subs.empty() ? 0 : g.subs[s].first;
            GLsizei count = g.subs.empty() ? g.count : g.subs[s].count;
            if (count == 0) continue;
            bool seeThrough = m && m->color().a < 0.99f && !m->hasColor("_DiffuseColor");
            if (seeThrough && probePass) continue;
            (seeThrough ? clear : opaque)
                .push_back({r, &g, m, model, depth, first, count, center, reached});
        }
    }
    // Solid things near to far, so hidden surfaces fail the depth test before shading.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(clear.begin(), clear.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    const LitProgram* current = nullptr;
    const Material* lastMaterial = nullptr;
    unsigned lastVersion = 0;
    bool materialSeen = false;
    int lastProbe = -2;
    unsigned lastLights = ~0u;
    const bool cheap = level == 0;
    const bool sceneFog = rs.fog && rs.fogDensity > 0.0f;
    // The lights this level adds up per thing: every point light at the cheap level, else
    // those marked not important.
    unsigned foldable = 0;
    for (int i = 0; i < lights.count; ++i)
        if (lights.cosine[i] < -1.5f && (cheap || lights.folded[i])) foldable |= 1u << i;
    auto setLights = [&](const Item& it) {
        const DrawUniforms& du = current->du;
        const unsigned reachedFolded = it.lights & foldable;
        const unsigned reached = it.lights & ~foldable;
        {
            // The folded lights as one, from where they shine on the thing's centre.
            glm::vec3 color(0.0f), towards(0.0f);
            for (int i = 0; i < lights.count; ++i) {
                if (!(reachedFolded & (1u << i))) continue;
                glm::vec3 d = lights.pos[i] - it.center;
                float dist = glm::length(d);
                float fall = std::clamp(1.0f - dist / lights.range[i], 0.0f, 1.0f);
                glm::vec3 c = lights.color[i] * fall * fall;
                color += c;
                if (dist > 1e-4f) towards += d / dist * (c.r + c.g + c.b);
            }
            float len = glm::length(towards);
            towards = len > 1e-6f ? towards / len : glm::vec3(0.0f, 1.0f, 0.0f);
            glUniform3fv(du.pointDir, 1, glm::value_ptr(towards));
            glUniform3fv(du.pointColor, 1, glm::value_ptr(color));
        }
        if (reached == lastLights) return;
        lastLights = reached;
        // What is left is lit per pixel: spot lights, and at the higher levels the point
        // lights that are not folded.
        Lights l;
        for (int i = 0; i < lights.count; ++i) {
            if (!(reached & (1u << i))) continue;
            int n = l.count++;
            l.pos[n] = lights.pos[i], l.color[n] = lights.color[i], l.dir[n] = lights.dir[i];
            l.range[n] = lights.range[i], l.cosine[n] = lights.cosine[i];
        }
        glUniform1i(du.pixelLights, l.count);
        if (l.count == 0) return;
        glUniform3fv(du.lightPos, l.count, glm::value_ptr(l.pos[0]));
        glUniform3fv(du.lightColor, l.count, glm::value_ptr(l.color[0]));
        glUniform3fv(du.lightDir, l.count, glm::value_ptr(l.dir[0]));
        glUniform1fv(du.lightRange, l.count, l.range);
        glUniform1fv(du.lightCos, l.count, l.cosine);
    };
    // A material's look, read when the material changes (shared materials repeat a lot).
    struct Surface {
        glm::vec4 color{1.0f};
        glm::vec3 emission{0.0f};
        GLuint texture = 0, bumpMap = 0, emissionMap = 0;
        float reflection = 0.0f, tile = 0.0f, foamDir = 0.0f, bumpScale = 1.0f, fogLimit = 1.0f;
        glm::vec2 offset{0.0f}, scale{1.0f};
        unsigned features = 0;
    } surface;
    auto readSurface = [&](Material* m) {
        Surface f;
        f.color = !m                             ? glm::vec4(0.3f, 0.3f, 0.32f, 1.0f)
                  : m->hasColor("_DiffuseColor") ? m->getColor("_DiffuseColor")
                                                 : m->color();
        Texture* tex =
            m ? (m->hasTexture("_DiffuseMap") ? m->getTexture("_DiffuseMap") : m->mainTexture())
              : nullptr;
        f.texture = textures_.get(tex);
        f.emission = m && m->hasColor(Material::emissionName)
                         ? rgb(m->getColor(Material::emissionName))
                         : glm::vec3(0.0f);
        f.reflection = std::clamp(m ? m->getFloat("_ReflectionStrength", 0.0f) : 0.0f, 0.0f, 1.0f);
        if (!(f.reflection > 0.0f)) f.reflection = 0.0f; // NaN too
        f.offset = m ? m->mainTextureOffset() : glm::vec2(0.0f);
        f.scale = m ? m->mainTextureScale() : glm::vec2(1.0f);
        f.tile = m ? std::max(0.0f, m->getFloat("_WorldTiling", 0.0f)) : 0.0f;
        bool foam = m && m->hasFloat("_FoamDir");
        f.foamDir = foam ? m->getFloat("_FoamDir") : 0.0f;
        // The cheap level draws no normal maps: their cost is what it saves.
        f.bumpMap = m && !cheap ? textures_.get(m->getTexture("_BumpMap")) : 0;
        f.emissionMap = m ? textures_.get(m->getTexture("_EmissionMap")) : 0;
        float limit = m ? m->getFloat("_FogLimit", 1.0f) : 1.0f;
        f.fogLimit = std::isfinite(limit) ? std::clamp(limit, 0.0f, 1.0f) : 1.0f;
        float bump = m ? m->getFloat("_BumpScale", 1.0f) : 1.0f;
        f.bumpScale = std::isfinite(bump) ? bump : 1.0f;
        f.features = (f.texture ? Textured : 0u) | (f.reflection > 0.0f ? Glossy : 0u) |
                     (foam ? Foam : 0u) | (f.bumpMap ? NormalMap : 0u) |
                     (f.emissionMap ? EmissionMap : 0u);
        // A room's walls and floor: their highlights cost a frame's fifth and showed little.
        if (m && m->getFloat("_SpecularHighlights", 1.0f) == 0.0f &&
            !(f.features & (Glossy | NormalMap)))
            f.features |= Matte;
        return f;
    };
    auto draw = [&](const Item& it) {
        GpuMesh& g = *it.g;
        Material* m = it.m;
        bool changed = !materialSeen || m != lastMaterial || (m && m->version() != lastVersion);
        if (changed) {
            materialSeen = true;
            lastMaterial = m;
            lastVersion = m ? m->version() : 0;
            surface = readSurface(m);
        }
        // The variant for what this material needs; its uniforms are its own.
        // A probe's faces leave out the gloss (a reflection in a reflection): fewer variants
        // to compile, on the first frame and each scene's load, and to keep.
        unsigned features = probePass ? surface.features & ~unsigned(Glossy) : surface.features;
        if (it.lights & ~foldable) features |= PixelLights;
        if (sceneFog || surface.fogLimit < 0.999f) features |= Fog;
        if (it.r->receiveShadows) features |= Shadowed;
        const LitProgram* program = litProgram(level, features);
        if (program != current) {
            current = program;
            ready(*program);
            changed = true;
            lastProbe = -2;
            lastLights = ~0u;
        }
        const DrawUniforms& du = current->du;
        if (changed) {
            glUniform4f(du.uvTransform, surface.offset.x, surface.offset.y, surface.scale.x,
                        surface.scale.y);
            glUniform1f(du.worldTile, surface.tile);
            glUniform4fv(du.color, 1, glm::value_ptr(surface.color));
            glUniform3fv(du.emission, 1, glm::value_ptr(surface.emission));
            glUniform1f(du.reflection, surface.reflection);
            glUniform1f(du.foamDir, surface.foamDir);
            glUniform1f(du.fogLimit, surface.fogLimit);
            glBindTexture(GL_TEXTURE_2D, surface.texture);
            // The maps on units of their own.
            if (surface.features & NormalMap) {
                glUniform1f(du.bumpScale, surface.bumpScale);
                glActiveTexture(GL_TEXTURE5);
                glBindTexture(GL_TEXTURE_2D, surface.bumpMap);
            }
            if (surface.features & EmissionMap) {
                glActiveTexture(GL_TEXTURE6);
                glBindTexture(GL_TEXTURE_2D, surface.emissionMap);
            }
            glActiveTexture(GL_TEXTURE0);
            // Only glossy things look for a probe.
            if (surface.reflection <= 0.0f && lastProbe != -1) {
                glUniform1f(du.hasProbe, 0.0f);
                lastProbe = -1;
            }
        }
        if (!probePass && surface.reflection > 0.0f) {
            int p = probeFor(it.center, volumes_);
            if (p != lastProbe) {
                lastProbe = p;
                glUniform1f(du.hasProbe, p >= 0 ? 1.0f : 0.0f);
                if (p >= 0) {
                    glUniform1f(du.probeIntensity, volumeIntensity_[size_t(p)]);
                    glActiveTexture(GL_TEXTURE2);
                    glBindTexture(GL_TEXTURE_CUBE_MAP, volumeCubes_[size_t(p)]);
                    glActiveTexture(GL_TEXTURE0);
                }
            }
        }
        setLights(it);
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(du.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glUniform1f(du.receive, it.r->receiveShadows ? 1.0f : 0.0f);
        glUniformMatrix3fv(du.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, it.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(it.first) * 4));
        submitted(it.count);
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& it : opaque)
        draw(it);
    drawSky(v, look, probePass);
    // The sky took the program: the see-through things choose theirs again.
    current = nullptr;
    glActiveTexture(GL_TEXTURE0);
    // Window tint and other see-through paint: blended, after everything solid.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : clear)
        draw(it);
    if (!probePass) {
        drawParticles(*scene, v);
        drawWorldTexts(*scene, v);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE5, GL_TEXTURE6}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE3, GL_TEXTURE4}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Redraws the probe faces due this frame and lists the probes the main view can mirror. The three
// lists run in parallel, so an index from probeFor() holds for volume, cube and intensity alike;
// push to all of them or none.
void SceneRenderer::updateProbes(Scene& scene, const Look& look, int level) {
    volumes_.clear();
    volumeCubes_.clear();
    volumeIntensity_.clear();
    GLint previousFbo = 0, viewport[4];
    bool saved = false;
    // The six views of a cube map's faces, in OpenGL's face order.
    static const glm::vec3 ahead[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                       {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    // OpenGL's cube maps expect the side faces upside down, hence the up vectors of -Y. For the
    // faces looking straight up and down, Y would be parallel to the view, so they use Z.
    static const glm::vec3 up[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1},
                                    {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    for (ReflectionProbe* probe : scene.findAll<ReflectionProbe>()) {
        if (!probe->enabled()) continue;
        ProbeGpu& gpu = probes_[probe->id()];
        int size = probeFaceSize(probe->resolution);
        // Storage is made again only when the face size changes; the GL names are kept and reused.
        if (gpu.size != size) {
            if (!gpu.cube) glGenTextures(1, &gpu.cube);
            if (!gpu.fbo) glGenFramebuffers(1, &gpu.fbo);
            if (!gpu.depth) glGenRenderbuffers(1, &gpu.depth);
            glBindTexture(GL_TEXTURE_CUBE_MAP, gpu.cube);
            for (int i = 0; i < 6; ++i)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGBA8, size, size, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
                glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            gpu.size = size;
            gpu.capture = ProbeCapture{}; // a new cube map starts empty
        }
        // The probe's centre is added as a world offset: the object's rotation and scale do not
        // act on it.
        glm::vec3 eye = probe->object().transform().position() + probe->center;
        ProbeCapture::Faces faces = gpu.capture.plan(
            probe->renderRequests(), probe->refreshMode == ProbeRefreshMode::EveryFrame, level);
        // Saved once, before the first face changes the target, and only on frames that draw one.
        // The scene may be going to an offscreen target, so framebuffer 0 cannot be assumed.
        if (faces.count > 0 && !saved) {
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
            glGetIntegerv(GL_VIEWPORT, viewport);
            saved = true;
        }
        // The plan names a run of faces: first 2 and count 3 draws faces 2, 3 and 4. A count of 0
        // keeps the cube map as it is.
        for (int f = faces.first; f < faces.first + faces.count; ++f) {
            glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, gpu.cube, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      gpu.depth);
            GLenum buffer = GL_COLOR_ATTACHMENT0;
            glDrawBuffers(1, &buffer);
            glViewport(0, 0, size, size);
            // The horizon colour is the background where neither geometry nor sky is drawn.
            glClearColor(look.skyHorizon.r, look.skyHorizon.g, look.skyHorizon.b, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            View face;
            face.position = eye;
            face.view = glm::lookAt(eye, eye + ahead[f], up[f]);
            // Six square views of 90 degrees meet exactly at their edges and cover every direction
            // once.
            face.proj = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 400.0f);
            // The cheapest variant: no shadow map, no highlights.
            drawView(scene, face, look, 0, true);
        }
        // Until its capture is marked as done, a probe stays out of the lists and glossy things
        // near it are drawn as if it were not there.
        if (!gpu.capture.captured) continue; // nothing to mirror yet
        volumes_.push_back({eye, probe->size});
        volumeCubes_.push_back(gpu.cube);
        // An intensity that is not finite counts as 1, and a negative one as 0.
        volumeIntensity_.push_back(
            std::isfinite(probe->intensity) ? std::max(0.0f, probe->intensity) : 1.0f);
    }
    if (saved) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
}

glm::mat4 SceneRenderer::drawShadowMap(Scene& scene, const View& v, glm::vec3 sunDir,
                                       const QualitySettings& q, bool casters,
                                       const glm::vec3* fixedCentre) {
    if (shadowSize_ != q.shadowSize) {
        if (!shadowMap_) glGenTextures(1, &shadowMap_);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, q.shadowSize, q.shadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        shadowSize_ = q.shadowSize;
        shadowKey_ = 0; // the new map holds nothing yet
    }

    // The sun's view: centred a little ahead of the camera, and moved only in whole
    // texels so the shadows' edges do not crawl as the camera moves. A room's sun shades a
    // fixed area round itself instead.
    glm::vec3 centre;
    if (fixedCentre) {
        centre = *fixedCentre;
    } else {
        glm::vec3 forward = glm::vec3(glm::inverse(v.view) * glm::vec4(0, 0, -1, 0));
        centre = v.position + glm::normalize(forward) * (q.shadowReach * 0.45f);
    }
    glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 turn = glm::lookAt(glm::vec3(0.0f), sunDir, up);
    glm::vec3 lc = glm::vec3(turn * glm::vec4(centre, 1.0f));
    float texel = 2.0f * q.shadowReach / float(q.shadowSize);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    float r = q.shadowReach, depthReach = 200.0f;
    glm::mat4 proj =
        glm::ortho(lc.x - r, lc.x + r, lc.y - r, lc.y + r, -lc.z - depthReach, -lc.z + depthReach);
    glm::mat4 lightViewProj = proj * turn;
    // From world to shadow-map coordinates, 0..1 on every axis.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

    glm::vec4 planes[6];
    glm::mat4 t = glm::transpose(lightViewProj);
    for (int i = 0; i < 3; ++i) {
        planes[i * 2] = t[3] + t[i];
        planes[i * 2 + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes)
        p /= std::max(glm::length(glm::vec3(p)), 1e-6f);
    struct Caster {
        GpuMesh* g;
        MeshRenderer* r;
        glm::mat4 model;
    };
    std::vector<Caster> shown;
    // What the map shows, for a fixed area: the same casters in the same places under the
    // same sun draw the same map, so a still room's is drawn once, not every frame (the
    // car's triangles set up again for it cost the garage's frame a third).
    std::uint64_t key = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            key = (key ^ bytes[i]) * 1099511628211ull;
    };
    mix(glm::value_ptr(lightViewProj), sizeof(lightViewProj));
    mix(&q.shadowSize, sizeof(q.shadowSize));
    mix(&casters, sizeof(casters));
    std::vector<MeshRenderer*> drawn;
    if (casters) drawn = scene.findAll<MeshRenderer>();
    for (MeshRenderer* mr : drawn) {
        if (!mr->enabled() || !mr->castShadows) continue;
        // A map over the view's surroundings, drawn every frame at a few centimetres a texel,
        // shows no difference from a lighter stand-in; a room's fine, still map keeps the real one.
        GpuMesh& g = mr->shadowMesh && !fixedCentre ? upload(*mr->shadowMesh) : upload(*mr);
        if (g.count == 0) continue;
        glm::mat4 model = mr->object().transform().worldMatrix();
        glm::vec3 c = glm::vec3(model * glm::vec4(g.center, 1.0f));
        float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
        bool inside = true;
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -g.radius * scale) inside = false;
        if (!inside) continue;
        // The ground, roads and pavements: thin slabs far wider than the shadowed area, whose
        // shadow could fall only on themselves, yet each would fill the whole map.
        glm::vec3 extent = (glm::abs(glm::vec3(model[0])) * g.halfSize.x +
                            glm::abs(glm::vec3(model[1])) * g.halfSize.y +
                            glm::abs(glm::vec3(model[2])) * g.halfSize.z) *
                           2.0f;
        if (extent.y < 0.5f && std::max(extent.x, extent.z) > 2.0f * q.shadowReach) continue;
        shown.push_back({&g, mr, model});
        if (!fixedCentre) continue;
        Id id = mr->id();
        const Mesh* file = mr->meshFile;
        mix(&id, sizeof(id));
        mix(&file, sizeof(file));
        mix(&g.version, sizeof(g.version));
        mix(&g.count, sizeof(g.count));
        // Whole tenths of a millimetre: a pose worked out again each frame differs in its last
        // bits, which would draw the same map every frame.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float step = std::round(model[col][row] * 1e4f);
                std::int64_t at =
                    std::isfinite(step) ? std::int64_t(std::clamp(step, -1e15f, 1e15f)) : 0;
                mix(&at, sizeof(at));
            }
        for (size_t s = 0; s < std::max<size_t>(1, mr->slotCount()); ++s) {
            const Material* m = mr->renderedMaterial(s);
            unsigned version = m ? m->version() : 0u;
            mix(&m, sizeof(m));
            mix(&version, sizeof(version));
        }
    }
    if (fixedCentre && key == shadowKey_) return bias * lightViewProj;
    shadowKey_ = fixedCentre ? key : 0;

    GLint previousFbo = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffers(0, nullptr);
    glViewport(0, 0, q.shadowSize, q.shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(depth_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    GLint modelAt = depth_.uniform("uModel");
    for (const Caster& c : shown) {
        const GpuMesh& g = *c.g;
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(c.model));
        glBindVertexArray(g.vao);
        size_t slots = g.subs.empty() ? std::max<size_t>(1, c.r->slotCount()) : g.subs.size();
        for (size_t s = 0; s < slots; ++s) {
            // See-through glass lets the sun through.
            Material* m = c.r->renderedMaterial(s);
            if (m && m->color().a < 0.99f && !m->hasColor("_DiffuseColor")) continue;
            GLsizei first = g.subs.empty() ? 0 : g.subs[s].first;
            GLsizei count = g.subs.empty() ? g.count : g.subs[s].count;
            if (count > 0) {
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(std::size_t(first) * 4));
                submitted(count);
            }
            if (g.subs.empty()) break; // the whole mesh is drawn once
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return bias * lightViewProj;
}

// Plates and other texts in the world, glyphs from the interface's font atlas, blended over
// what they are stuck on.
void SceneRenderer::drawWorldTexts(Scene& scene, const View& v) {
    // Without an interface context or a font atlas texture there are no glyphs, and the texts are
    // skipped.
    ImTextureID atlas = ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts->TexID : ImTextureID{};
    if (!particles_.id() || !atlas) return;
    std::vector<float> verts;
    buildWorldTexts(scene, verts);
    if (verts.empty()) return;
    glUseProgram(particles_.id());
    glm::mat4 viewProj = v.proj * v.view;
    glUniformMatrix4fv(particles_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(particles_.uniform("uTexture"), 0);
    glUniform1f(particles_.uniform("uHasTexture"), 1.0f);
    // The atlas handle is the GL texture name carried in a pointer type, so it is cast back and
    // not followed.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas)));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(float), verts.data(), GL_STREAM_DRAW);
    // Nine floats for each vertex, as in the particle buffer: position 3, uv 2, colour 4. Both
    // must change together with the constructor's attribute sizes.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 9));
}

// Draws each system's particles as two triangles apiece, one draw call per system, using the blend
// and depth state that drawView() has set.
void SceneRenderer::drawParticles(Scene& scene, const View& v) {
    if (!particles_.id()) return;
    // The rows of the view matrix's rotation are the camera's axes in world space, so quads built
    // on them face the camera without a matrix per particle.
    glm::vec3 right(v.view[0][0], v.view[1][0], v.view[2][0]);
    glm::vec3 up(v.view[0][1], v.view[1][1], v.view[2][1]);
    glUseProgram(particles_.id());
    glm::mat4 viewProj = v.proj * v.view;
    glUniformMatrix4fv(particles_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(particles_.uniform("uTexture"), 0);
    std::vector<float> verts;
    for (ParticleSystem* ps : scene.findAll<ParticleSystem>()) {
        if (!ps->enabled() || ps->particles().empty()) continue;
        verts.clear();
        const float stretch = ps->velocityStretch;
        for (const Particle& p : ps->particles()) {
            float h = p.size * 0.5f;
            glm::vec3 a = p.position + (-right - up) * h, b = p.position + (right - up) * h;
            glm::vec3 c = p.position + (right + up) * h, d = p.position + (-right + up) * h;
            glm::vec3 trail = p.velocity * stretch;
            // Compares the squared length, so streaks shorter than 0.0001 units stay plain quads.
            // A velocity of 10 with a stretch of 0.05 gives a streak half a unit long.
            if (stretch > 0.0f && glm::dot(trail, trail) > 1e-8f) {
                // A streak from where it was a moment ago to where it is, facing the eye.
                glm::vec3 side = glm::cross(trail, v.position - p.position);
                float len = glm::length(side);
                // A particle flying straight at the eye has its trail along the line of sight and
                // no sideways direction; the camera's right takes its place.
                side = len > 1e-6f ? side / len * h : right * h;
                glm::vec3 tail = p.position - trail;
                a = tail - side, b = tail + side, c = p.position + side, d = p.position - side;
            }
            auto put = [&](glm::vec3 q, float s, float t) {
                verts.insert(verts.end(),
                             {q.x, q.y, q.z, s, t, p.color.r, p.color.g, p.color.b, p.color.a});
            };
            // Corners a, b, c and then a, c, d make the two triangles, so each particle adds six
            // vertices, or 54 floats.
            put(a, 0, 0), put(b, 1, 0), put(c, 1, 1), put(a, 0, 0), put(c, 1, 1), put(d, 0, 1);
        }
        Texture* tex = ps->material ? ps->material->mainTexture() : nullptr;
        GLuint id = textures_.get(tex);
        // Without a texture the id is 0, and the shader is told to use the particle colour without
        // sampling.
        glUniform1f(particles_.uniform("uHasTexture"), id ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, id);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(float), verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 9));
    }
}

} // namespace kerbside
