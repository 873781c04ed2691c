// The layers of src/, read from the #include lines: game code reaches the window, the GL
// loader, the save file, the physics library and the video decoder only through the platform
// layer (also through the platform headers it includes), the platform never includes game
// code, and the scene model knows nothing of the scene files. The libraries' headers sit in
// the system include folders, so the compiler alone would let a game file include them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string name;
    bool system = false; // <...> rather than "..."
};

std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex line(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
        if (std::regex_search(text, m, line)) out.push_back({m[2].str(), m[1].str() == "<"});
    return out;
}

// SDL, OpenGL (and its loaders), Dear ImGui, SQLite, Bullet and libav.
bool isBackendHeader(const std::string& name) {
    static const std::regex backend(
        R"re(^(SDL2?/.*|SDL(_\w+)?\.h|(GL|GLES\d*|EGL|KHR|epoxy|glad|GLFW)/.*|imgui\w*\.h|)re"
        R"re(sqlite3(ext)?\.h|bt[A-Z]\w*\.h|Bullet\w*/.*|LinearMath/.*|)re"
        R"re(lib(av\w*|sw\w*|postproc)/.*)$)re");
    return std::regex_match(name, backend);
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

std::vector<fs::path> sourcesUnder(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && isSource(e.path())) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// "platform/x.h" from the source root, or next to the including file.
fs::path resolveQuoted(const fs::path& root, const fs::path& from, const std::string& name) {
    for (const fs::path& candidate : {root / name, from.parent_path() / name})
        if (fs::is_regular_file(candidate)) return fs::weakly_canonical(candidate);
    return {};
}

std::string shown(const fs::path& root, const fs::path& p) {
    return fs::relative(p, root).generic_string();
}

// Every backend header the files under `folders` see, directly or through the project's
// own headers they include: "core/a.cpp -> platform/b.h: <sqlite3.h>".
std::vector<std::string> backendHeadersSeen(const fs::path& root,
                                            const std::vector<std::string>& folders,
                                            int* filesScanned = nullptr) {
    std::vector<std::string> found;
    std::map<fs::path, std::string> seenVia; // project header -> chain that reached it
    std::vector<std::pair<fs::path, std::string>> work;
    for (const std::string& folder : folders)
        for (const fs::path& file : sourcesUnder(root / folder)) {
            fs::path p = fs::weakly_canonical(file);
            if (seenVia.emplace(p, shown(root, p)).second) work.push_back({p, shown(root, p)});
        }
    if (filesScanned) *filesScanned = static_cast<int>(work.size());
    while (!work.empty()) {
        auto [file, chain] = work.back();
        work.pop_back();
        for (const Include& inc : includesOf(file)) {
            if (isBackendHeader(inc.name)) {
                found.push_back(chain + ": <" + inc.name + ">");
                continue;
            }
            if (inc.system) continue;
            fs::path next = resolveQuoted(root, file, inc.name);
            if (next.empty() || seenVia.count(next)) continue;
            std::string nextChain = chain + " -> " + shown(root, next);
            seenVia.emplace(next, nextChain);
            work.push_back({next, nextChain});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Files under `folder` that include a project header starting with one of `prefixes`.
std::vector<std::string> includesOfFolders(const fs::path& root, const std::string& folder,
                                           const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    for (const fs::path& file : sourcesUnder(root / folder))
        for (const Include& inc : includesOf(file))
            for (const std::string& prefix : prefixes)
                if (!inc.system && inc.name.rfind(prefix, 0) == 0)
                    found.push_back(shown(root, file) + ": \"" + inc.name + "\"");
    return found;
}

std::vector<std::string> gameFolders() {
    std::vector<std::string> out;
    std::stringstream list(KERBSIDE_GAME_FOLDERS);
    for (std::string folder; std::getline(list, folder, ',');)
        if (!folder.empty()) out.push_back(folder);
    return out;
}

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += "  " + s + "\n";
    return out;
}

class TempTree {
public:
    TempTree() {
        root_ = fs::temp_directory_path() /
                ("kerbside-layers-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    ~TempTree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

} // namespace

TEST(Layers, BackendHeadersAreRecognised) {
    struct Case {
        const char* name;
        bool backend;
    };
    const Case cases[] = {
        {"SDL.h", true},
        {"SDL_events.h", true},
        {"SDL2/SDL.h", true},
        {"GL/gl.h", true},
        {"GLES3/gl3.h", true},
        {"epoxy/gl.h", true},
        {"imgui.h", true},
        {"imgui_impl_sdl2.h", true},
        {"sqlite3.h", true},
        {"btBulletDynamicsCommon.h", true},
        {"BulletDynamics/Vehicle/btRaycastVehicle.h", true},
        {"LinearMath/btVector3.h", true},
        {"libavformat/avformat.h", true},
        {"libswscale/swscale.h", true},
        {"glm/glm.hpp", false},
        {"nlohmann/json_fwd.hpp", false},
        {"stb_image.h", false},
        {"bitset", false},
        {"btree.h", false},
        {"platform/scene/scene.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBackendHeader(c.name), c.backend) << c.name;
}

// The scanner on a small tree: a game file that includes <sqlite3.h> itself, and one that
// reaches Bullet through a platform header.
TEST(Layers, ScanFindsBackendHeadersDirectlyAndThroughPlatformHeaders) {
    TempTree tree;
    tree.write("core/save_slot.cpp", "#include \"core/save_slot.h\"\n#include <sqlite3.h>\n");
    tree.write("core/save_slot.h", "#pragma once\n#include <string>\n");
    tree.write("driving/ramp.cpp", "  #  include \"platform/physics/body.h\"\n");
    tree.write("platform/physics/body.h", "#pragma once\n#include \"bullet_bits.h\"\n");
    tree.write("platform/physics/bullet_bits.h",
               "#pragma once\n#include <btBulletDynamicsCommon.h>\n");
    tree.write("tuning/clean.cpp", "#include \"platform/physics/physics_world.h\" // not here\n");

    EXPECT_EQ(backendHeadersSeen(tree.root(), {"core", "tuning", "driving", "minigame"}),
              (std::vector<std::string>{
                  "core/save_slot.cpp: <sqlite3.h>",
                  "driving/ramp.cpp -> platform/physics/body.h -> "
                  "platform/physics/bullet_bits.h: <btBulletDynamicsCommon.h>",
              }));
}

TEST(Layers, GameCodeSeesNoBackendHeader) {
    const fs::path root = fs::weakly_canonical(KERBSIDE_SOURCE_DIR);
    ASSERT_TRUE(fs::is_directory(root / "core")) << root;
    int scanned = 0;
    std::vector<std::string> found = backendHeadersSeen(root, gameFolders(), &scanned);
    EXPECT_GT(scanned, 100); // the folder list still names the game code
    EXPECT_TRUE(found.empty()) << "game code includes backend library headers (use the platform "
                                  "layer, or keep them in a platform .cpp):\n"
                               << lines(found);
}

TEST(Layers, PlatformIncludesNoGameCode) {
    const fs::path root = fs::weakly_canonical(KERBSIDE_SOURCE_DIR);
    std::vector<std::string> prefixes{"app/"};
    for (const std::string& folder : gameFolders())
        prefixes.push_back(folder + "/");
    std::vector<std::string> found = includesOfFolders(root, "platform", prefixes);
    EXPECT_TRUE(found.empty()) << "the platform layer includes game code:\n" << lines(found);
}

TEST(Layers, SceneModelIncludesNothingOfTheSceneFiles) {
    const fs::path root = fs::weakly_canonical(KERBSIDE_SOURCE_DIR);
    std::vector<std::string> found = includesOfFolders(root, "platform/scene", {"platform/data/"});
    EXPECT_TRUE(found.empty()) << "platform/scene includes platform/data:\n" << lines(found);
}
