#pragma once
// A data folder for the scene-flow tests: the game's real one, copied, with a
// known list of two test cars in place of the real templates, and a small stand-in garage
// scene when the real one is not there.

#include <filesystem>

namespace kerbside::test {

class FlowAssets {
public:
    FlowAssets();
    ~FlowAssets();
    FlowAssets(const FlowAssets&) = delete;
    FlowAssets& operator=(const FlowAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace kerbside::test
