#pragma once
// The garage's orbit camera. In menu focus it glides to a fixed showroom pose and keeps being
// drawn back to it; in customise focus the player orbits, zooms and pans with the mouse or
// touch gestures, with inertia and a slow automatic turn. It steps in the physics step, and
// every smoothing factor is scaled by the step length.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace kerbside {

class Camera;
class Object;

class SmoothOrbitCam : public Component {
public:
    enum class InputType { AUTOMATIC = 0, MOUSE = 1, TOUCH = 2 };

    Ref<Object> target;
    bool isgarage = false;
    bool useable = true;
    bool EnableOrbiting = false;
    std::string orbitKey; // a key or mouse button name ("mouse0" is the left button)
    float xSpeed = 10.0f;
    float ySpeed = 10.0f;
    float distance = 5.0f;
    float lerpDistance = 5.0f;
    float distanceMin = 3.0f;
    float distanceMax = 15.0f;
    bool limitToXAxis = false;
    bool limitToYAxis = false;
    float yMinLimit = -4.0f;
    float yMaxLimit = 80.0f;
    float xMinLimit = 0.0f;
    float xMaxLimit = 360.0f;
    float storedLimit = -4.0f;
    float smoothTime = 2.0f;
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    // All zero until first computed; read as no rotation until then.
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    bool enableZooming = true;
    float zoomSpeed = 1.0f;
    bool enablePanning = false;
    Ref<Object> targetPanCam;
    std::string panKey;
    float panSpeed = 1.0f;
    bool LimitPan = false;
    glm::vec2 PanLimitsLeftRight{0.0f};
    glm::vec2 PanLimitsUpDown{0.0f};
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float zOffset = 0.0f;
    bool enableAutomaticOrbiting = true;
    float orbitingSpeed = 1.0f;
    bool NoObjectsBetween = false;
    bool EnableGroundHovering = true;
    float GroundHoverDistance = 5.0f;
    bool UiBlocksInteraction = false;
    bool uiBlocking = false;
    InputType InputSelection = InputType::AUTOMATIC;
    bool useTouch = true;
    glm::vec3 tempPanPosition{0.0f};
    float velocityPanX = 0.0f;
    float velocityPanY = 0.0f;
    bool doOrbit = false;
    // The interface the blocking test asks: set when the scene has a canvas at start.
    bool eventSystem = false;
    glm::vec3 angles{0.0f};
    Ref<Camera> garageCamera;
    // The room the lens must stay in (both corners zero: no room), and how far it keeps from
    // the room's surfaces and from every solid collider. Applied after placement and panning,
    // so no drag, pan or zoom takes the view through a floor, a wall or the car.
    glm::vec3 roomMin{0.0f};
    glm::vec3 roomMax{0.0f};
    float clearance = 0.0f;

    void selectCustomizeFocus() { isgarage = false; }
    void selectmenuFocus() { isgarage = true; }
    void AutoPauseEnbaled() { enableAutomaticOrbiting = !enableAutomaticOrbiting; }
    void CheckInput();
    void CalcPan();
    void CalcPanMobile(float veloDeltaX, float veloDeltaY);
    void Mobil_Update();

    // Whether the mouse pointer or one of the first three touches lies on the interface.
    bool pointerOnInterface() const;
    // The orientation placement uses: `rotation`, or none while it was never computed.
    glm::quat appliedRotation() const;

    void onStart() override;
    void onPhysicsStep() override;
    static void describe(TypeBuilder<SmoothOrbitCam>& t);

private:
    bool inputBlocked() const { return UiBlocksInteraction && uiBlocking; }
    void focusStep(float dt);
    void mouseStep();
    void touchStep(float dt);
    void orientationStep();
    void panStep(float dt);
    void guardSteps(float dt);
    void placementAndDecay(float dt);
    void keepInRoom();
    void logCrossedLimits() const;
};

} // namespace kerbside
