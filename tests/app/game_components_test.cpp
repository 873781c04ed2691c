// Every registered type is found where a newcomer looks for it: in its folder, in a file
// named after its class (the game's names as they are, the engine's in snake_case).

#include "app/game_components.h"
#include "platform/data/registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

std::string snakeCase(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (!out.empty()) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

TEST(GameComponents, EveryTypeLivesInAFileNamedAfterItsClassInItsFolder) {
    ComponentRegistry registry;
    registerGameComponents(registry);
    const fs::path src = fs::path(KERBSIDE_TEST_DIR).parent_path() / "src";
    ASSERT_GT(registry.types().size(), 80u);
    for (const auto& [name, info] : registry.types()) {
        ASSERT_FALSE(info->folder.empty()) << name << " is registered without a folder";
        bool engine = info->folder.rfind("platform/", 0) == 0;
        fs::path header = src / info->folder / ((engine ? snakeCase(name) : name) + ".h");
        std::ifstream in(header);
        ASSERT_TRUE(in) << name << ": no " << fs::relative(header, src.parent_path());
        std::stringstream text;
        text << in.rdbuf();
        // The file declares the class itself, not only something that includes it.
        const std::string body = text.str();
        EXPECT_TRUE(body.find("class " + name + " ") != std::string::npos ||
                    body.find("struct " + name + " ") != std::string::npos)
            << fs::relative(header, src.parent_path()) << " does not declare " << name;
    }
}

} // namespace
} // namespace kerbside
