#include "driving/Open_DoorAndKaput_Button.h"

#include "driving/OpenCloseObjects.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

void Open_DoorAndKaput_Button::ToggleObject(int objectIndex) {
    if (OpenClosemanager) OpenClosemanager->ToggleObject(objectIndex);
}

void Open_DoorAndKaput_Button::DoorGameOBjcetOpenclose() {
    isbool = !isbool;
}

void Open_DoorAndKaput_Button::onFrame() {
    // In a driving scene the parked cars carry parts too: the buttons work the car being
    // driven, and follow it when the driver changes cars.
    if (auto* package = scene().findSystem<VehiclePackage>()) {
        if (Vehicle* driven = package->activePlayerVehicle()) {
            OpenCloseObjects* own = driven->object().getInChildren<OpenCloseObjects>(true);
            if (own && own != OpenClosemanager.get()) {
                OpenClosemanager = own;
                return; // the row follows the flag from the next frame on
            }
        }
    }
    if (!OpenClosemanager) {
        // The row follows the flag from the next frame on.
        OpenClosemanager = scene().findFirst<OpenCloseObjects>();
    } else {
        if (DoorGameObjcet) DoorGameObjcet->setActive(isbool);
        if (Button)
            Button->transform().setLocalRotation(isbool ? eulerDegrees({0.0f, 0.0f, -180.0f})
                                                        : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (!OpenClosemanager) {
        object().setActive(false);
        logging::warning("OpenCloseObjects komponenti sahnede bulunamadı!");
    }
}

void Open_DoorAndKaput_Button::describe(TypeBuilder<Open_DoorAndKaput_Button>& t) {
    t.field("OpenClosemanager", &Open_DoorAndKaput_Button::OpenClosemanager);
    t.field("DoorGameObjcet", &Open_DoorAndKaput_Button::DoorGameObjcet);
    t.field("Button", &Open_DoorAndKaput_Button::Button);
    t.field("isbool", &Open_DoorAndKaput_Button::isbool);
    t.method("ToggleObject", &Open_DoorAndKaput_Button::ToggleObject);
    t.method("DoorGameOBjcetOpenclose", &Open_DoorAndKaput_Button::DoorGameOBjcetOpenclose);
}

} // namespace kerbside
