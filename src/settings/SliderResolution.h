#pragma once
// The settings panel's display choices: the rendering resolution as a fraction of the
// screen measured on the very first start, and the target frame rate. Both are kept in the
// store and applied again whenever the scene starts.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Object;

class SliderResolution : public Component {
public:
    int standartwidth = 0;
    int standartheight = 0;
    // Optional marks of the current choice, one per choice 1 to 3 (index 0 marks choice 1).
    std::vector<Ref<Object>> resolutionMarks;
    std::vector<Ref<Object>> fpsMarks;

    // 1 half, 2 three quarters, 3 the full screen size; stored, then applied.
    void SetResolution(int index);
    // 1 = 30, 2 = 60, 3 = 120 frames per second; stored, then applied.
    void SetTargetFps(int fpsIndex);
    // Exactly width x height, in the full-screen state now in force; stores nothing.
    void SetResolution(int width, int height);

    void onCreate() override;

    static void describe(TypeBuilder<SliderResolution>& t);

private:
    void mark(const std::vector<Ref<Object>>& marks, int choice);
};

} // namespace kerbside
