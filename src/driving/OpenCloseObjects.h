#pragma once
// A car's hinged parts (doors, hood, boot): an open/closed flag per part, and every frame
// each part swings at its own speed along the shorter way towards its open or closed angle.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Object;

class OpenCloseObjects : public Component {
public:
    struct ObjectInfo {
        Ref<Object> obj;             // its pivot is the hinge
        float minAngle = 0.0f;       // closed, degrees
        float maxAngle = 90.0f;      // open, degrees
        float rotationSpeed = 60.0f; // degrees per second
        bool useXRotation = false;   // false: about the local y axis, true: about local x

        static void describe(TypeBuilder<ObjectInfo>& t);
    };

    // The entry index is the part number every button uses.
    std::vector<ObjectInfo> objectsToControl;
    // Same length as objectsToControl; all closed when the component starts.
    std::vector<bool> isOpen;

    // Flips one part's flag; a number outside the list or an entry without an object is
    // ignored.
    void ToggleObject(int objectIndex);
    bool opened(int objectIndex) const;

    // The part's local angle about the chosen axis, degrees in 0..360.
    static float GetCurrentAngle(const Object& obj, bool useXRotation);
    // Sets the angle about the chosen axis, keeping the other two local angles.
    static void SetRotation(Object& obj, bool useXRotation, float angle);
    // One swing step: the new angle from the current one towards target.
    static float stepTowards(float current, float target, float step);

    void onCreate() override;
    void onFrame() override;

    static void describe(TypeBuilder<OpenCloseObjects>& t);
};

} // namespace kerbside
