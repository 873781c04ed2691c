// OBJ model files: corners shared where position, uv and normal all match, polygons fanned
// into triangles, and a damaged file refused naming its line.
#include "platform/data/assets.h"
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kerbside::test {
namespace {

// Each test writes its OBJ text to a file in a temporary folder, loads it through an Assets rooted
// there and checks the mesh or the error text. The folder object has to outlive the loading, as
// its destructor deletes the directory and all it holds. The process id in the name keeps test
// processes that run at once apart, while loads within one process overwrite the same m.obj and so
// must follow one another.
struct ObjFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kerbside_obj_" + std::to_string(::getpid()));
    ObjFolder() { std::filesystem::create_directories(dir); }
    ~ObjFolder() { std::filesystem::remove_all(dir); }
    std::unique_ptr<Mesh> load(const std::string& text, std::string& error) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the load reads it. Binary mode keeps the \r\n endings as the texts give them.
        std::ofstream(dir / "m.obj", std::ios::binary) << text;
        Assets assets(dir);
        return Mesh::load(assets, "m.obj", error);
    }
};

TEST(ObjMesh, ReadsCornersAndFansPolygons) {
    ObjFolder files;
    std::string error;
    auto m = files.load("# a quad, then a triangle reusing two of its corners\r\n"
                        "v 0 0 0\r\nv 1 0 0\r\nv 1.5e0 1 -0\r\nv -0.25 +1 0  \r\n"
                        "vt 0 0\nvt 1 1\nvn 0 0 1\n"
                        "o part\ns off\n"
                        "f 1/1/1 2/2/1 3/2/1 4/1/1\n"
                        "f -4/1/1 -3/2/1 -1//1\n",
                        error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->positions.size(), 5u); // corner 4 with uv 1 again, 4 without one is new
    // The quad fans from its first corner into 0 1 2 and 0 2 3. With four positions, -4 and -3
    // count back to v 1 and v 2, so those corners are reused.
    EXPECT_EQ(m->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 1, 4}));
    EXPECT_EQ(m->positions[2], glm::vec3(1.5f, 1.0f, 0.0f));
    EXPECT_EQ(m->positions[3], glm::vec3(-0.25f, 1.0f, 0.0f));
    EXPECT_EQ(m->uvs[1], glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(m->uvs[4], glm::vec2(0.0f));
    EXPECT_EQ(m->normals[0], glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST(ObjMesh, WithoutNormalsGetsSmoothOnes) {
    ObjFolder files;
    std::string error;
    auto m = files.load("v 0 0 0\nv 1 0 0\nv 0 0 -1\nf 1 2 3\n", error);
    ASSERT_NE(m, nullptr) << error;
    // Edges (1,0,0) and (0,0,-1) cross to (0,1,0), so this winding faces straight up.
    for (const glm::vec3& n : m->normals)
        EXPECT_NEAR(n.y, 1.0f, 1e-6f);
}

TEST(ObjMesh, ADamagedFileIsRefusedNamingItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // With three positions, -3 is the lowest valid index, so -4 falls before the first. In "1/2"
    // the position exists but no vt does.
    const Case cases[] = {
        {"v 0 0\n", "line 1: expected three numbers"},
        {"v 0 0 0\nvt 0 x\n", "line 2: expected two numbers"},
        {"v 0 0 0\nv 1e99 0 0\n", "line 2: expected three numbers"},
        {"v 0 0 0\nvn 0 inf 0\n", "line 2: expected three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "line 4: bad face index \"x\""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: face index out of range in \"4\""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "line 4: face index out of range in \"-4\""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/2 2 3\n", "line 4: face index out of range in \"1/2\""},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0 0\n# nothing else\n", "no faces"},
        {"", "no faces"},
    };
    ObjFolder files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(files.load(c.text, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace kerbside::test
