// Sections: shaders and set-up; the view; mesh upload; the frame (sky, opaque
// meshes, see-through meshes back to front, particles).
#include "platform/desktop/scene_renderer.h"

#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/scene_shaders.h"
#include "platform/desktop/world_text.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene.h"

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
    int count = 0;
    glm::vec3 pos[8], color[8], dir[8];
    float range[8], cosine[8];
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
    }
    return out;
}

} // namespace

SceneRenderer::SceneRenderer(GlTextureCache& textures) : textures_(textures) {
    sky_.build("sky", scene_shaders::skyVertex, scene_shaders::skyFragment);
    lit_.build("lit", scene_shaders::litVertex, scene_shaders::litFragment);
    if (lit_.id()) {
        DrawUniforms& d = drawUniforms_;
        d.model = lit_.uniform("uModel");
        d.normalMatrix = lit_.uniform("uNormalMatrix");
        d.uvTransform = lit_.uniform("uUvTransform");
        d.color = lit_.uniform("uColor");
        d.emission = lit_.uniform("uEmission");
        d.reflection = lit_.uniform("uReflection");
        d.hasTexture = lit_.uniform("uHasTexture");
        d.worldTile = lit_.uniform("uWorldTile");
    }
    particles_.build("particles", scene_shaders::particleVertex, scene_shaders::particleFragment);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    floatAttributes({3, 2, 4}); // position, uv, colour
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    clear();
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
    for (auto& [id, m] : meshes_)
        freeMesh(m.vao, m.vbo, m.ibo);
    meshes_.clear();
}

void SceneRenderer::dropGone() {
    std::erase_if(meshes_, [](const auto& entry) {
        if (IdTable::lookup(entry.first)) return false;
        freeMesh(entry.second.vao, entry.second.vbo, entry.second.ibo);
        return true;
    });
}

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
    v.proj = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    return v;
}

SceneRenderer::GpuMesh& SceneRenderer::upload(MeshRenderer& r) {
    GpuMesh& g = meshes_[r.id()];
    const Mesh& m = r.meshFile ? *r.meshFile : r.mesh();
    unsigned version = r.meshFile ? 0u : r.meshVersion();
    if (g.vao && g.version == version) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<float> data;
    data.reserve(m.positions.size() * 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
        data.insert(data.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z, n.x, n.y,
                                 n.z, uv.x, uv.y});
    }
    // Indices past the vertices would read out of the buffer: keep only whole, valid triangles.
    std::vector<std::uint32_t> idx;
    idx.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < m.positions.size() && m.indices[i + 1] < m.positions.size() &&
            m.indices[i + 2] < m.positions.size())
            idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
    floatAttributes({3, 3, 2}); // position, normal, uv
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(idx.size());
    g.version = version;
    g.center = m.positions.empty() ? glm::vec3(0.0f) : (m.boundsMin() + m.boundsMax()) * 0.5f;
    g.radius = 0.0f;
    for (const glm::vec3& p : m.positions)
        g.radius = std::max(g.radius, glm::distance(p, g.center));
    return g;
}

void SceneRenderer::render(Scene* scene, glm::ivec2 size, float aspect) {
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!scene || size.x <= 0 || size.y <= 0) return;

    RenderSettings* settings = RenderSettings::of(*scene);
    RenderSettings defaults;
    const RenderSettings& rs = settings ? *settings : defaults;
    if (!(aspect > 0.0f)) aspect = float(size.x) / float(size.y);
    View v = chooseView(*scene, aspect);
    glm::mat4 viewProj = v.proj * v.view;
    Lights lights = gatherLights(*scene, settings, v.position);

    if (!v.sky) {
        glClearColor(v.clear.r, v.clear.g, v.clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (sky_.id()) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glUseProgram(sky_.id());
        glm::mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(sky_.uniform("uTop"), 1, glm::value_ptr(rgb(rs.skyTop)));
        glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(rgb(rs.skyHorizon)));
        glUniform3fv(sky_.uniform("uBottom"), 1, glm::value_ptr(rgb(rs.skyBottom)));
        glUniform3fv(sky_.uniform("uSunDir"), 1, glm::value_ptr(lights.sunDir));
        glUniform3fv(sky_.uniform("uSunColor"), 1, glm::value_ptr(lights.sunColor));
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }
    if (!lit_.id()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // primitives and authored meshes are not all closed
    glUseProgram(lit_.id());
    auto u = [&](const char* n) { return lit_.uniform(n); };
    glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u("uCameraPos"), 1, glm::value_ptr(v.position));
    glUniform3fv(u("uSunDir"), 1, glm::value_ptr(lights.sunDir));
    glUniform3fv(u("uSunColor"), 1, glm::value_ptr(lights.sunColor));
    glUniform3fv(u("uAmbient"), 1, glm::value_ptr(rgb(rs.ambientLight) * rs.ambientIntensity));
    glUniform3fv(u("uSkyTop"), 1, glm::value_ptr(rgb(rs.skyTop)));
    glUniform3fv(u("uSkyHorizon"), 1, glm::value_ptr(rgb(rs.skyHorizon)));
    glUniform3fv(u("uSkyBottom"), 1, glm::value_ptr(rgb(rs.skyBottom)));
    glUniform1i(u("uLightCount"), lights.count);
    if (lights.count > 0) {
        glUniform3fv(u("uLightPos"), lights.count, glm::value_ptr(lights.pos[0]));
        glUniform3fv(u("uLightColor"), lights.count, glm::value_ptr(lights.color[0]));
        glUniform3fv(u("uLightDir"), lights.count, glm::value_ptr(lights.dir[0]));
        glUniform1fv(u("uLightRange"), lights.count, lights.range);
        glUniform1fv(u("uLightCos"), lights.count, lights.cosine);
    }
    glUniform3fv(u("uFogColor"), 1, glm::value_ptr(rgb(rs.fogColor)));
    glUniform1f(u("uFogDensity"), rs.fog ? std::max(0.0f, rs.fogDensity) : 0.0f);
    glUniform1i(u("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    struct Item {
        MeshRenderer* r;
        GpuMesh* g;
        Material* m;
        glm::mat4 model;
        float depth;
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
    dropGone();
    for (MeshRenderer* r : scene->findAll<MeshRenderer>()) {
        if (!r->enabled()) continue;
        GpuMesh& g = upload(*r);
        if (g.count == 0) continue;
        glm::mat4 model = r->object().transform().worldMatrix();
        glm::vec3 center = glm::vec3(model * glm::vec4(g.center, 1.0f));
        float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
        if (!visible(center, g.radius * scale)) continue;
        float depth = glm::distance(center, v.position);
        size_t slots = std::max<size_t>(1, r->slotCount());
        for (size_t s = 0; s < slots; ++s) {
            Material* m = r->renderedMaterial(s);
            bool seeThrough = m && m->color().a < 0.99f && !m->hasColor("_DiffuseColor");
            (seeThrough ? clear : opaque).push_back({r, &g, m, model, depth});
        }
    }
    // Solid things near to far, so hidden surfaces fail the depth test before shading.
    std::sort(opaque.begin(), opaque.end(),
              [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::sort(clear.begin(), clear.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });

    const DrawUniforms& du = drawUniforms_;
    const Material* lastMaterial = nullptr;
    unsigned lastVersion = 0;
    bool first = true;
    auto draw = [&](const Item& it) {
        GpuMesh& g = *it.g;
        Material* m = it.m;
        // Material uniforms only when the material changes (shared materials repeat a lot).
        if (first || m != lastMaterial || (m && m->version() != lastVersion)) {
            first = false;
            lastMaterial = m;
            lastVersion = m ? m->version() : 0;
            glm::vec4 color = !m                             ? glm::vec4(0.3f, 0.3f, 0.32f, 1.0f)
                              : m->hasColor("_DiffuseColor") ? m->getColor("_DiffuseColor")
                                                             : m->color();
            Texture* tex =
                m ? (m->hasTexture("_DiffuseMap") ? m->getTexture("_DiffuseMap") : m->mainTexture())
                  : nullptr;
            GLuint texId = textures_.get(tex);
            glm::vec3 emission = m && m->hasColor(Material::emissionName)
                                     ? rgb(m->getColor(Material::emissionName))
                                     : glm::vec3(0.0f);
            float reflection = m ? m->getFloat("_ReflectionStrength", 0.0f) : 0.0f;
            glm::vec2 off = m ? m->mainTextureOffset() : glm::vec2(0.0f);
            glm::vec2 scl = m ? m->mainTextureScale() : glm::vec2(1.0f);
            float tile = m ? std::max(0.0f, m->getFloat("_WorldTiling", 0.0f)) : 0.0f;
            glUniform4f(du.uvTransform, off.x, off.y, scl.x, scl.y);
            glUniform1f(du.worldTile, tile);
            glUniform4fv(du.color, 1, glm::value_ptr(color));
            glUniform3fv(du.emission, 1, glm::value_ptr(emission));
            glUniform1f(du.reflection, std::clamp(reflection, 0.0f, 1.0f));
            glUniform1f(du.hasTexture, texId ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, texId);
        }
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(du.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glUniformMatrix3fv(du.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    };
    glDisable(GL_BLEND);
    for (const Item& it : opaque)
        draw(it);
    // Window tint and other see-through paint: blended, after everything solid.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : clear)
        draw(it);
    drawParticles(*scene, v);
    drawWorldTexts(*scene, v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Plates and other texts in the world, glyphs from the interface's font atlas, blended over
// what they are stuck on.
void SceneRenderer::drawWorldTexts(Scene& scene, const View& v) {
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
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas)));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(float), verts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 9));
}

void SceneRenderer::drawParticles(Scene& scene, const View& v) {
    if (!particles_.id()) return;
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
        for (const Particle& p : ps->particles()) {
            float h = p.size * 0.5f;
            glm::vec3 a = p.position + (-right - up) * h, b = p.position + (right - up) * h;
            glm::vec3 c = p.position + (right + up) * h, d = p.position + (-right + up) * h;
            auto put = [&](glm::vec3 q, float s, float t) {
                verts.insert(verts.end(),
                             {q.x, q.y, q.z, s, t, p.color.r, p.color.g, p.color.b, p.color.a});
            };
            put(a, 0, 0), put(b, 1, 0), put(c, 1, 1), put(a, 0, 0), put(c, 1, 1), put(d, 0, 1);
        }
        Texture* tex = ps->material ? ps->material->mainTexture() : nullptr;
        GLuint id = textures_.get(tex);
        glUniform1f(particles_.uniform("uHasTexture"), id ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, id);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(float), verts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size() / 9));
    }
}

} // namespace kerbside
