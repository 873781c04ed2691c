#pragma once
// A flash over the screen: a named wave ("little", "middle", "full") in a colour, as a
// vignette round the edges (type 0) or over the whole screen (type 1). It fades on real
// time, so slow motion and pause do not hold it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <string>

namespace kerbside {

class Image;

class kx_ScreenWave : public Component {
public:
    Ref<Image> vignette; // a frame round the screen's edge
    Ref<Image> full;     // the whole screen

    // Unknown names play as "middle".
    void PlayWave(const std::string& name, glm::vec4 color, int type = 0);

    const std::string& lastWave() const { return last_; }
    void onFrame() override;
    static void describe(TypeBuilder<kx_ScreenWave>& t);

private:
    Ref<Image> shown_;
    float peak_ = 0.0f, length_ = 0.0f, elapsed_ = 0.0f;
    std::string last_;
};

} // namespace kerbside
