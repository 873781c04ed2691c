#pragma once
// Turns the garage's orbit camera to the side of the car a tuning panel is about: rims from
// the side, spoilers from behind, the plate close up from the back. Each view is a yaw and a
// pitch (degrees, as the orbit camera counts them), a distance and a sideways shift of the
// lens that keeps the car clear of the panels on the left. The camera glides there and the
// glide gives way as soon as the player orbits it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class SmoothOrbitCam;

class PartViews : public Component {
public:
    // One per view: yaw, pitch, distance, lens shift (metres, negative moves the car right).
    std::vector<glm::vec4> views;
    // How quickly the camera closes on the view, per second.
    float glideRate = 3.0f;

    // Glides the camera to view `index`; a number outside the list is logged and ignored.
    void ShowView(int index);
    bool gliding() const { return gliding_; }

    void onStart() override;
    void onPhysicsStep() override;
    static void describe(TypeBuilder<PartViews>& t);

private:
    Ref<SmoothOrbitCam> camera_;
    glm::vec4 goal_{0.0f};
    bool gliding_ = false;
};

} // namespace kerbside
