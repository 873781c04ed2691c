#pragma once
// The walking driver's on-screen controls: a joystick at the bottom left walks, a look pad
// over the right of the screen turns the view when dragged, and Jump and Run buttons sit
// at the bottom right (Run is held). They are interface objects made under this one's "Pad"
// child when it starts (it must sit under a Canvas), so any backend draws them. Like the
// driving controls, they are drawn and take touches only while on-screen controls are wanted.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_control.h"

#include <glm/glm.hpp>

#include <map>
#include <string>

namespace kerbside {

class Object;

class TouchWalkingControls : public Component {
public:
    float lookSpeed = 0.15f;  // degrees per pixel dragged on the look pad
    float returnSpeed = 6.0f; // a let-go stick centres at this rate per second

    // What the controls ask for this frame.
    glm::vec2 move() const { return stick_; }
    glm::vec2 look() const { return look_; }
    bool running() const { return run_; }
    bool jumped() const { return jump_; }
    bool drawn() const { return drawn_; }

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    static void describe(TypeBuilder<TouchWalkingControls>& t);

private:
    Object& makeControl(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                        glm::vec4 color, const std::string& label, float corner,
                        Object* parent = nullptr);
    Rect rectOf(const char* name) const;
    void release();

    std::map<std::string, Ref<Object>> controls_;
    Ref<Object> pad_;
    TouchLabels labels_;
    bool drawn_ = false;
    int stickTouch_ = -1;
    int lookTouch_ = -1;
    glm::vec2 stick_{0.0f};
    glm::vec2 look_{0.0f};
    bool run_ = false;
    bool jump_ = false;
};

} // namespace kerbside
