/*
 * Builds a private asset tree in the system's temp folder when a FlowAssets object is made, and
 * deletes it with the object. Real assets are copied first, then the test's own files are written
 * over the gap left for them.
 */
#include "core/flow_assets.h"

#include "platform/data/assets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kerbside::test {

namespace {
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
} // namespace

FlowAssets::FlowAssets() {
    // The process id separates test programs running at once, the counter separates objects within
    // one: the first ends in "-0", the next in "-1".
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("kerbside-flow-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left by a run that died may already have this name.
    fs::remove_all(root_);
    fs::create_directories(root_);
    const fs::path real = fs::absolute(Assets::defaultRoot());
    for (const auto& entry : fs::directory_iterator(real)) {
        const auto name = entry.path().filename();
        // Left out so that no real car joins the two written below.
        if (name == "vehicles") continue;
        if (name == "scenes") {
            fs::create_directories(root_ / name);
            for (const auto& scene : fs::directory_iterator(entry.path()))
                fs::copy_file(scene.path(), root_ / name / scene.path().filename());
            continue;
        }
        fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
    }
    writeFile(root_ / "vehicles/templates.json",
              R"({"templates": ["vehicles/test_coupe.json", "vehicles/test_pickup.json"]})");
    writeFile(root_ / "vehicles/test_coupe.json",
              R"({"name": "TestCoupe", "components": [{"type": "Vehicle"}]})");
    writeFile(root_ / "vehicles/test_pickup.json",
              R"({"name": "TestPickup", "components": [{"type": "Vehicle"}]})");
    // Has to come after the copying, so that a real menu scene wins over this one.
    if (!fs::exists(root_ / "scenes/MainMenu.json"))
        writeFile(root_ / "scenes/MainMenu.json", R"({"objects": [{"name": "Garage"}]})");
}

FlowAssets::~FlowAssets() {
    // With an error code remove_all reports failure instead of throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

} // namespace kerbside::test
