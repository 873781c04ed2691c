/*
 * Joins two inputs, a click on the button and the enter/exit action, into one call on the scene's
 * manager. Both end in OnClicked, where _buttonType picks entering or leaving.
 */
#include "driving/CarExitButton.h"

#include "driving/EnterExitCarManager.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

namespace kerbside {

void CarExitButton::describe(TypeBuilder<CarExitButton>& t) {
    t.field("_buttonType", &CarExitButton::_buttonType);
    t.field("manager", &CarExitButton::manager);
    t.method("OnClicked", &CarExitButton::OnClicked);
}

void CarExitButton::onFrame() {
    // Retried each frame until a manager is found, then kept.
    if (!manager) manager = scene().findFirst<EnterExitCarManager>();
    // The key or pad button taps whichever of the two buttons is shown, once per press.
    if (world().platform().input.actionPressed(Action::EnterExit) && manager &&
        manager->claimPress(world().time().frameCount))
        OnClicked();
}

// Does its own lookup, so a click works even if onFrame has not filled the field yet. The manager
// found here is not stored.
void CarExitButton::OnClicked() {
    EnterExitCarManager* m = manager.get();
    if (!m) m = scene().findFirst<EnterExitCarManager>();
    if (!m) {
        logging::warning(object().path() + ": CarExitButton has no EnterExitCarManager");
        return;
    }
    if (_buttonType == ButtonType::ExitCar)
        m->ExitClickButton();
    else
        m->EnterClickButton();
}

} // namespace kerbside
