/*
 * Builds triangle meshes, either from formulas for simple shapes or from the text of an OBJ file.
 * The shape makers append vertices and triangles through the small helpers, let orientTriangles
 * settle the winding, and compute tangents last, since those depend on the final positions, uvs
 * and normals. makePrimitive picks a maker by kind and stretches its result to the wanted size.
 * The loader keeps the file's own winding, shares vertices between identical corners and fills in
 * normals the file leaves out.
 */
#include "platform/render/mesh.h"

#include "platform/data/assets.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace kerbside {

namespace {

constexpr float pi = glm::pi<float>();

// Returns the new vertex's index for use in triangles. The normal may have any length but zero,
// which cannot be normalised.
std::uint32_t addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners go round the quad in order, and it is split along the diagonal from a to c.
void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// Generators below only need to get the triangles right; this makes every triangle face
// the way its vertex normals point, so the winding is counter-clockwise seen from outside.
void orientTriangles(Mesh& m) {
    // A zero-area triangle has a zero face vector, so its dot product is 0 and it is left as it
    // is.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        auto &a = m.indices[i], &b = m.indices[i + 1], &c = m.indices[i + 2];
        glm::vec3 face =
            glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Only the sign of the dot product matters, so neither the sum nor the face vector needs
        // unit length. Swapping two corners reverses the winding.
        glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
    }
}

// A ring of points around Y at height y: rows of `segments + 1` so the texture seam has
// its own vertices.
void lathe(Mesh& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
           int segments) {
    // profile: (radius, y) from bottom to top.
    const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The last column repeats the first one's position but has u = 1 instead of 0, so the
        // texture does not run backwards across the closing strip.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * pi * s / segments;
            float cs = std::cos(a), sn = std::sin(a);
            glm::vec3 p(profile[r].x * cs, profile[r].y, profile[r].x * sn);
            glm::vec3 n(normals[r].x * cs, normals[r].y, normals[r].x * sn);
            addVertex(m, p, n, {float(s) / segments, rows > 1 ? float(r) / (rows - 1) : 0.0f});
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Each row holds segments + 1 vertices. With 4 segments, row 1 and column 2 give i0 =
            // base + 7, and i1, straight above it, is base + 12.
            std::uint32_t i0 = base + r * (segments + 1) + s;
            std::uint32_t i1 = i0 + segments + 1;
            // Skip the degenerate half of quads at a pole.
            if (profile[r].x > 0.0f) addTriangle(m, i0, i1, i0 + 1);
            // This triangle has its flat edge on the upper row, the other one on the lower row, so
            // each tests the radius of its own row.
            if (profile[r + 1].x > 0.0f) addTriangle(m, i0 + 1, i1, i1 + 1);
        }
    }
}

// A flat cap with its own rim vertices, so its normals stay straight up or down (facing 1 or -1)
// and the edge against the side looks sharp. The fan is wound the same for both; orientTriangles
// turns the upward one over.
void disc(Mesh& m, float radius, float y, float facing, int segments) {
    std::uint32_t centre = addVertex(m, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * pi * s / segments;
        addVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, facing, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
        addTriangle(m, centre, first + s, first + s + 1);
}

// Normals are scaled by the inverse so they stay square to the stretched surface: doubling x turns
// a normal of (0.71, 0.71, 0) into (0.45, 0.89, 0). The floor of 1e-6 avoids dividing by zero when
// a side is flattened. Tangents are not touched, so callers compute them again afterwards.
void scale(Mesh& m, glm::vec3 s) {
    glm::vec3 inv(1.0f);
    for (int i = 0; i < 3; ++i)
        inv[i] = 1.0f / std::max(std::abs(s[i]), 1e-6f);
    for (auto& p : m.positions)
        p *= s;
    for (auto& n : m.normals)
        n = glm::normalize(n * inv);
}

} // namespace

// Scans every position on each call. An empty mesh gives zero for both bounds, a point at the
// origin.
glm::vec3 Mesh::boundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 lo = positions[0];
    for (auto& p : positions)
        lo = glm::min(lo, p);
    return lo;
}

glm::vec3 Mesh::boundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 hi = positions[0];
    for (auto& p : positions)
        hi = glm::max(hi, p);
    return hi;
}

// Gives one tangent per position: xyz is the direction in which u grows, square to the normal, and
// w is the sign that tells which way the picture's up lies. Triangle directions are summed at
// their corners first, then made square and unit length per vertex.
std::vector<glm::vec4> Mesh::computedTangents() const {
    const std::size_t n = positions.size();
    std::vector<glm::vec3> du(n, glm::vec3(0.0f)), dv(n, glm::vec3(0.0f));
    if (uvs.size() == n && normals.size() == n) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // An index past the vertices would read outside the arrays, so its triangle adds
            // nothing.
            if (a >= n || b >= n || c >= n) continue;
            glm::vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
            glm::vec2 t1 = uvs[b] - uvs[a], t2 = uvs[c] - uvs[a];
            float det = t1.x * t2.y - t2.x * t1.y;
            // A triangle whose uvs have no area says nothing about the directions.
            if (!(std::abs(det) > 1e-12f)) continue;
            // Solves the two edges for the directions of one unit of u and of v. With t1 = (2, 0)
            // and t2 = (0, 2), det is 4 and u is e1 / 2, because that edge spans two units of u.
            glm::vec3 u = (e1 * t2.y - e2 * t1.y) / det;
            glm::vec3 v = (e2 * t1.x - e1 * t2.x) / det;
            // Overflowing values would spoil the sums of every triangle that shares these
            // vertices.
            if (!std::isfinite(glm::dot(u, u)) || !std::isfinite(glm::dot(v, v))) continue;
            for (std::uint32_t k : {a, b, c}) {
                du[k] += u;
                dv[k] += v;
            }
        }
    }
    std::vector<glm::vec4> tangents(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A missing, zero or non-finite normal is replaced by straight up, so the steps below have
        // a unit vector to work with.
        glm::vec3 nor = i < normals.size() ? normals[i] : glm::vec3(0.0f);
        float len = glm::length(nor);
        nor = len > 1e-12f && std::isfinite(len) ? nor / len : glm::vec3(0.0f, 1.0f, 0.0f);
        // Taking away the part along the normal leaves the tangent square to it. What is left can
        // be nearly nothing, when no triangle gave a direction or the sum ran along the normal.
        glm::vec3 t = du[i] - nor * glm::dot(nor, du[i]);
        float tl = glm::length(t);
        if (tl > 1e-8f && std::isfinite(tl)) {
            t /= tl;
        } else {
            // Any direction across the normal will do; take the axis least along it.
            glm::vec3 axis = std::abs(nor.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            t = glm::normalize(axis - nor * glm::dot(nor, axis));
        }
        // Up the picture is towards smaller v.
        float w = glm::dot(glm::cross(nor, t), dv[i]) > 0.0f ? -1.0f : 1.0f;
        // With the normal along +Z and t along +X, their cross product is +Y. If v grows along +Y,
        // the picture's up is -Y and w is -1. A vertex with no v direction gets 1.
        tangents[i] = glm::vec4(t, w);
    }
    return tangents;
}

// Both lookups below read this table, so a new shape needs a row here as well as a case in
// makePrimitive.
static const std::pair<const char*, Primitive> primitiveNames[] = {
    {"box", Primitive::Box},       {"cylinder", Primitive::Cylinder},
    {"sphere", Primitive::Sphere}, {"capsule", Primitive::Capsule},
    {"plane", Primitive::Plane},   {"wheel", Primitive::Wheel},
    {"cone", Primitive::Cone},     {"torus", Primitive::Torus},
};

// The match is exact, including case. On failure `out` keeps its old value.
bool primitiveFromName(const std::string& name, Primitive& out) {
    for (auto& [n, p] : primitiveNames)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

const char* primitiveName(Primitive p) {
    for (auto& [n, q] : primitiveNames)
        if (p == q) return n;
    // Reached only by a value that has no row in the table.
    return "box";
}

// Each face has four vertices of its own, 24 in all, so that normals stay flat and every face
// shows the whole 0 to 1 texture square.
Mesh makeBox(glm::vec3 size) {
    Mesh m;
    m.name = "box";
    glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            // The face's two side axes follow its own axis in turn: for Y (1) they are Z and X.
            // Their cross product points along the positive axis, so the negative faces come out
            // backwards until orientTriangles swaps them.
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            glm::vec3 c = n * h;
            glm::vec3 du = u * h, dv = v * h;
            auto a = addVertex(m, c - du - dv, n, {0, 0});
            auto b = addVertex(m, c + du - dv, n, {1, 0});
            auto cc = addVertex(m, c + du + dv, n, {1, 1});
            auto d = addVertex(m, c - du + dv, n, {0, 1});
            addQuad(m, a, b, cc, d);
        }
    }
    orientTriangles(m);
    m.computeTangents();
    return m;
}

// Lies flat at y = 0, centred on the origin, with a single side that faces up.
Mesh makePlane(glm::vec2 size) {
    Mesh m;
    m.name = "plane";
    glm::vec2 h = size * 0.5f;
    glm::vec3 up(0, 1, 0);
    auto a = addVertex(m, {-h.x, 0, -h.y}, up, {0, 0});
    auto b = addVertex(m, {h.x, 0, -h.y}, up, {1, 0});
    auto c = addVertex(m, {h.x, 0, h.y}, up, {1, 1});
    auto d = addVertex(m, {-h.x, 0, h.y}, up, {0, 1});
    addQuad(m, a, b, c, d);
    orientTriangles(m);
    m.computeTangents();
    return m;
}

Mesh makeCylinder(float radius, float height, int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "cylinder";
    float h = height * 0.5f;
    lathe(m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    disc(m, radius, h, 1.0f, segments);
    disc(m, radius, -h, -1.0f, segments);
    orientTriangles(m);
    m.computeTangents();
    return m;
}

Mesh makeCone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "cone";
    float h = height * 0.5f;
    // Square to the slanted side, whose direction is (-radius, height). A radius of 1 and a height
    // of 2 give about (0.89, 0.45), mostly outwards and a little up.
    glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
    // The tip is a row of radius 0 with a vertex per column, so each keeps the normal of its own
    // part of the side.
    lathe(m, {{radius, -h}, {0.0f, h}}, {slope, slope}, segments);
    disc(m, radius, -h, -1.0f, segments);
    orientTriangles(m);
    m.computeTangents();
    return m;
}

Mesh makeSphere(float radius, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "sphere";
    int rings = std::max(2, segments / 2);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        float a = -pi / 2 + pi * r / rings;
        glm::vec2 n(std::cos(a), std::sin(a));
        // The cosine of a rounded quarter turn is not exactly zero. Setting it makes the pole a
        // single point and meets lathe's test for collapsed triangles.
        if (r == 0 || r == rings) n.x = 0.0f;
        normals.push_back(n);
        profile.push_back(n * radius);
    }
    lathe(m, profile, normals, segments);
    orientTriangles(m);
    m.computeTangents();
    return m;
}

Mesh makeCapsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "capsule";
    // Height is the full length with both caps, so it cannot be less than the diameter. A radius
    // of 0.5 and a height of 2 give an offset of 0.5: caps from -1 to -0.5 and from 0.5 to 1.
    height = std::max(height, 2.0f * radius);
    float offset = height * 0.5f - radius;
    int half = std::max(1, segments / 4);
    std::vector<glm::vec2> profile, normals;
    for (int r = 0; r <= half; ++r) { // bottom cap, pole to equator
        float a = -pi / 2 + (pi / 2) * r / half;
        glm::vec2 n(r == 0 ? 0.0f : std::cos(a), std::sin(a));
        normals.push_back(n);
        profile.push_back({radius * n.x, radius * n.y - offset});
    }
    // The equator row appears in both caps, and the strip lathe draws between the two copies is
    // the capsule's straight side.
    for (int r = 0; r <= half; ++r) { // top cap, equator to pole
        float a = (pi / 2) * r / half;
        glm::vec2 n(r == half ? 0.0f : std::cos(a), std::sin(a));
        normals.push_back(n);
        profile.push_back({radius * n.x, radius * n.y + offset});
    }
    lathe(m, profile, normals, segments);
    orientTriangles(m);
    m.computeTangents();
    return m;
}

// `radius` runs from the centre to the middle of the tube, so the outer edge lies at radius +
// tube.
Mesh makeTorus(float radius, float tube, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "torus";
    int sides = std::max(3, segments / 2);
    for (int i = 0; i <= segments; ++i) {
        float u = 2.0f * pi * i / segments;
        glm::vec3 dir(std::cos(u), 0.0f, std::sin(u));
        for (int j = 0; j <= sides; ++j) {
            float v = 2.0f * pi * j / sides;
            glm::vec3 n = dir * std::cos(v) + glm::vec3(0, std::sin(v), 0);
            addVertex(m, dir * radius + n * tube, n, {float(i) / segments, float(j) / sides});
        }
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            // Each step round the ring stores sides + 1 vertices, so the same point on the next
            // step's circle is that many further on.
            std::uint32_t a = i * (sides + 1) + j, b = (i + 1) * (sides + 1) + j;
            addQuad(m, a, b, b + 1, a + 1);
        }
    orientTriangles(m);
    m.computeTangents();
    return m;
}

// `size` is the full extent along each axis. Most round shapes are made one unit across and
// stretched at the end; box, plane, capsule and wheel return early because they use the size
// differently.
Mesh makePrimitive(Primitive p, glm::vec3 size, int segments) {
    Mesh m;
    switch (p) {
    case Primitive::Box:
        return makeBox(size);
    case Primitive::Plane:
        return makePlane({size.x, size.z});
    case Primitive::Sphere:
        m = makeSphere(0.5f, segments);
        break;
    case Primitive::Cylinder:
        m = makeCylinder(0.5f, 1.0f, segments);
        break;
    case Primitive::Cone:
        m = makeCone(0.5f, 1.0f, segments);
        break;
    case Primitive::Torus:
        // The outer edge is at 0.375 + 0.125 = 0.5, one unit across like the others, but the ring
        // is only 0.25 high before stretching, so size.y is not its real height.
        m = makeTorus(0.375f, 0.125f, segments);
        break;
    case Primitive::Capsule: {
        // The narrower side sets the radius and y is never stretched, so the caps keep their
        // height. A size of (1, 3, 2) makes a capsule of radius 0.5 and height 3, then doubles it
        // along z.
        float r = 0.5f * std::min(size.x, size.z);
        // Keeps the divisions by 2 * r below away from zero.
        if (r <= 0.0f) r = 0.5f;
        m = makeCapsule(r, std::max(size.y, 2.0f * r), segments);
        scale(m, {size.x / (2 * r), 1.0f, size.z / (2 * r)});
        m.computeTangents();
        return m;
    }
    case Primitive::Wheel: {
        m = makeCylinder(0.5f, 1.0f, segments);
        // The cylinder still stands along Y here, so its height takes size.x, the wheel's width,
        // and its x takes size.y. The turn below puts both in their places.
        scale(m, {size.y, size.x, size.z});
        // Lay the axle along X: (x, y, z) -> (y, -x, z), a rotation, so winding is kept.
        for (auto& v : m.positions)
            v = {v.y, -v.x, v.z};
        for (auto& n : m.normals)
            n = {n.y, -n.x, n.z};
        m.name = "wheel";
        m.computeTangents();
        return m;
    }
    }
    scale(m, size);
    m.computeTangents();
    return m;
}

// --- OBJ files ----------------------------------------------------------------------------

namespace {

// Reads an OBJ line the way a stream would, without a stream's cost per line (the garage's
// rims alone are a megabyte of text): numbers in the classic form whatever the locale.
struct ObjLine {
    // Both pointers look into the loader's text, which must outlive this object.
    const char* at;
    const char* end;

    static bool space(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
    }
    void skipSpace() {
        while (at < end && space(*at))
            ++at;
    }
    // Returns an empty view at the end of the line, which is how the loop over a face's corners
    // stops.
    std::string_view word() {
        skipSpace();
        const char* from = at;
        while (at < end && !space(*at))
            ++at;
        return {from, static_cast<std::size_t>(at - from)};
    }
    // from_chars takes no leading plus, so one is stepped over, and a second sign after it is
    // refused. The position moves on only after success.
    bool number(float& out) {
        skipSpace();
        const char* from = at < end && *at == '+' ? at + 1 : at;
        if (from < end && (*from == '+' || *from == '-') && from != at) return false;
        // A stream reads no "inf" or "nan" either.
        const char* digits = from < end && *from == '-' ? from + 1 : from;
        if (digits < end && *digits != '.' && (*digits < '0' || *digits > '9')) return false;
        // Stops at the first character that is not part of the number, and reports a value too
        // large for a float as an error.
        auto [next, ec] = std::from_chars(from, end, out);
        if (ec != std::errc()) return false;
        at = next;
        return true;
    }
};

// A face index as std::stoi reads one: leading space and a sign allowed, digits up to the
// first other character. False when there are no digits or the value does not fit.
bool faceIndex(std::string_view part, int& out) {
    std::size_t i = 0;
    while (i < part.size() && ObjLine::space(part[i]))
        ++i;
    bool plus = i < part.size() && part[i] == '+';
    if (plus) ++i;
    // Without this, "+-3" would be read as -3 once the plus is skipped.
    if (plus && i < part.size() && part[i] == '-') return false;
    auto [next, ec] = std::from_chars(part.data() + i, part.data() + part.size(), out);
    return ec == std::errc();
}

// Multiplying between the steps makes the order of the three indices count. A collision costs only
// time, since the map still compares whole keys.
struct CornerHash {
    std::size_t operator()(const std::array<int, 3>& k) const {
        std::size_t h = static_cast<std::uint32_t>(k[0]);
        h = h * 1000003u ^ static_cast<std::uint32_t>(k[1]);
        return h * 1000003u ^ static_cast<std::uint32_t>(k[2]);
    }
};

} // namespace

// Reads the file in one pass, turning faces into triangles as they come, and returns null with
// `error` set on failure. Lines with tags other than v, vn, vt and f are skipped.
std::unique_ptr<Mesh> Mesh::load(Assets& assets, const std::string& path, std::string& error) {
    std::filesystem::path full = assets.resolve(path, &error);
    if (full.empty()) return nullptr;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return nullptr;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<glm::vec3> pos, nor;
    std::vector<glm::vec2> tex;
    auto mesh = std::make_unique<Mesh>();
    mesh->name = path;
    // Maps a corner's position, uv and normal indices to its vertex. Corners that agree in all
    // three share one; a cube corner with three face normals becomes three.
    std::unordered_map<std::array<int, 3>, std::uint32_t, CornerHash> seen;
    bool missingNormals = false;
    int lineNo = 0;
    // Returns nullptr so that a caller can report and leave in a single statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };
    std::vector<std::uint32_t> face;
    for (std::size_t lineStart = 0; lineStart < text.size();) {
        std::size_t lineEnd = text.find('\n', lineStart);
        // The last line may lack a newline; lineStart then passes the end of the text and the loop
        // stops.
        if (lineEnd == std::string::npos) lineEnd = text.size();
        ObjLine ls{text.data() + lineStart, text.data() + lineEnd};
        lineStart = lineEnd + 1;
        ++lineNo;
        std::string_view tag = ls.word();
        if (tag == "v" || tag == "vn") {
            glm::vec3 v;
            if (!ls.number(v.x) || !ls.number(v.y) || !ls.number(v.z))
                return fail("expected three numbers");
            (tag == "v" ? pos : nor).push_back(v);
        } else if (tag == "vt") {
            glm::vec2 v;
            if (!ls.number(v.x) || !ls.number(v.y)) return fail("expected two numbers");
            tex.push_back(v);
        } else if (tag == "f") {
            face.clear();
            for (std::string_view corner = ls.word(); !corner.empty(); corner = ls.word()) {
                // OBJ counts from 1, so 0 is free to mean that the part was not given.
                std::array<int, 3> idx = {0, 0, 0};
                std::size_t start = 0;
                // For "5//2" the parts are "5", an empty one and "2", giving {5, 0, 2}: a position
                // and a normal without a uv.
                for (int k = 0; k < 3 && start <= corner.size(); ++k) {
                    std::size_t slash = corner.find('/', start);
                    std::string_view part = corner.substr(start, slash == std::string_view::npos
                                                                     ? std::string_view::npos
                                                                     : slash - start);
                    if (!part.empty() && !faceIndex(part, idx[k]))
                        return fail("bad face index \"" + std::string(corner) + "\"");
                    if (slash == std::string_view::npos) break;
                    start = slash + 1;
                }
                // Negative indices count back from the latest vertex.
                auto fix = [](int i, std::size_t count) {
                    // With 8 positions read so far, -1 becomes 8 and -8 becomes 1.
                    return i < 0 ? static_cast<int>(count) + i + 1 : i;
                };
                idx[0] = fix(idx[0], pos.size());
                idx[1] = fix(idx[1], tex.size());
                idx[2] = fix(idx[2], nor.size());
                // A position is required, while uv and normal may be 0. The counts are those read
                // so far, so a face cannot use a vertex that comes later in the file.
                if (idx[0] < 1 || idx[0] > static_cast<int>(pos.size()) || idx[1] < 0 ||
                    idx[1] > static_cast<int>(tex.size()) || idx[2] < 0 ||
                    idx[2] > static_cast<int>(nor.size()))
                    return fail("face index out of range in \"" + std::string(corner) + "\"");
                auto it = seen.find(idx);
                if (it == seen.end()) {
                    mesh->positions.push_back(pos[idx[0] - 1]);
                    mesh->uvs.push_back(idx[1] ? tex[idx[1] - 1] : glm::vec2(0.0f));
                    glm::vec3 n = idx[2] ? nor[idx[2] - 1] : glm::vec3(0.0f);
                    if (glm::length(n) < 1e-12f) missingNormals = true;
                    // A zero normal is stored as it is, because normalising it would give NaN and
                    // hide it from the repair after the loop.
                    mesh->normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
                    it = seen.emplace(idx, static_cast<std::uint32_t>(mesh->positions.size() - 1))
                             .first;
                }
                face.push_back(it->second);
            }
            if (face.size() < 3) return fail("a face needs at least three corners");
            // Fans out from the first corner: five corners give (0, 1, 2), (0, 2, 3) and (0, 3,
            // 4). This suits convex faces.
            for (std::size_t k = 1; k + 1 < face.size(); ++k)
                addTriangle(*mesh, face[0], face[k], face[k + 1]);
        }
    }
    if (mesh->indices.empty()) {
        error = "no faces";
        return nullptr;
    }
    if (missingNormals) { // smooth normals from the faces
        // The cross products are left at their own length, twice the triangle's area, so larger
        // faces weigh more in the average.
        std::vector<glm::vec3> acc(mesh->positions.size(), glm::vec3(0.0f));
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            auto a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            glm::vec3 f = glm::cross(mesh->positions[b] - mesh->positions[a],
                                     mesh->positions[c] - mesh->positions[a]);
            acc[a] += f;
            acc[b] += f;
            acc[c] += f;
        }
        // Normals that came from the file are kept. A vertex whose faces cancel out or have no
        // area gets straight up.
        for (std::size_t i = 0; i < acc.size(); ++i)
            if (glm::length(mesh->normals[i]) < 1e-12f)
                mesh->normals[i] =
                    glm::length(acc[i]) > 0 ? glm::normalize(acc[i]) : glm::vec3(0, 1, 0);
    }
    // Comes after the repair, because tangents are made square to the normals.
    mesh->computeTangents();
    return mesh;
}

} // namespace kerbside
