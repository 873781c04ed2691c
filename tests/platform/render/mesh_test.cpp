// The procedural primitives every renderer and test shares.
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside {
namespace {

TEST(Mesh, PrimitivesAreWellFormedAndFillTheirSize) {
    const glm::vec3 size(1.0f, 2.0f, 1.5f);
    for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule,
                        Primitive::Plane, Primitive::Wheel, Primitive::Cone, Primitive::Torus}) {
        SCOPED_TRACE(primitiveName(p));
        Mesh m = makePrimitive(p, size, 16);
        // The checks inside the loops are ASSERTs, so a broken shape stops at its first bad vertex
        // and does not print one failure for each.
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.normals.size(), m.vertexCount());
        ASSERT_EQ(m.uvs.size(), m.vertexCount());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // Indices are checked before the triangle loop below, which uses them to read positions
        // and normals.
        for (auto i : m.indices)
            ASSERT_LT(i, m.vertexCount());
        for (auto& n : m.normals)
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // Tangents for normal maps: unit, across the normal, a handedness of one.
        ASSERT_EQ(m.tangents.size(), m.vertexCount());
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            glm::vec3 t(m.tangents[i]);
            ASSERT_NEAR(glm::length(t), 1.0f, 1e-4f) << i;
            ASSERT_NEAR(glm::dot(t, m.normals[i]), 0.0f, 1e-4f) << i;
            ASSERT_EQ(std::abs(m.tangents[i].w), 1.0f) << i;
        }
        // Every triangle faces the way its normals point (outward).
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            glm::vec3 face =
                glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            // The cross product points to the side from which the corners run counterclockwise,
            // and the three normals added up give the outward side. The small negative limit lets
            // triangles without area pass.
            ASSERT_GE(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), -1e-6f);
        }
        glm::vec3 extent = m.boundsMax() - m.boundsMin();
        glm::vec3 expected = size;
        if (p == Primitive::Plane) expected.y = 0.0f;
        // The torus lies flat and fills a quarter of the given height: 0.5 for a size of 2.
        if (p == Primitive::Torus) expected.y = 0.25f * size.y;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(extent[k], expected[k], 0.02f * size[k]) << k;
    }
}

TEST(Mesh, WheelAxleRunsAlongX) {
    Mesh m = makePrimitive(Primitive::Wheel, {0.3f, 0.7f, 0.7f}, 24);
    int axleFaces = 0;
    for (auto& n : m.normals)
        if (std::abs(std::abs(n.x) - 1.0f) < 1e-5f) ++axleFaces;
    // Each cap has one centre and 25 rim vertices, one more than the 24 segments, which makes 26 a
    // side and 52 in all.
    EXPECT_EQ(axleFaces, 2 * (24 + 2)); // both cap discs, centre and rim
}

TEST(Mesh, NamesRoundTrip) {
    Primitive p;
    EXPECT_TRUE(primitiveFromName("capsule", p));
    EXPECT_EQ(p, Primitive::Capsule);
    // An unknown name is reported by the return value, so p should be read only after a true.
    EXPECT_FALSE(primitiveFromName("teapot", p));
}

} // namespace
} // namespace kerbside
