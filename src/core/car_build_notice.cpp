/*
 * Composes the notice for a car that failed to build and shows or clears it through the platform's
 * notices. Both functions use one id, so the clearing side needs no car index.
 */
#include "core/car_build_notice.h"

#include "core/SpawnCars.h"
#include "platform/platform.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <string>

namespace kerbside {

namespace {
constexpr const char* noticeId = "car-not-built";
}

void tellCarNotBuilt(const Component& from, int index) {
    // Plain "car 4" stays as the name when the catalogue is missing, has no such index or holds an
    // empty name there.
    std::string name = "car " + std::to_string(index);
    if (const SpawnCars* catalogue = SpawnCars::Instance(from.world().assets()))
        if (const Cars* e = catalogue->at(index); e && !e->vehicleName.empty())
            name = "\"" + e->vehicleName + "\" (car " + std::to_string(index) + ")";
    std::string why = from.scene().system<VehiclePackage>().buildError(index);
    from.world().platform().notices.show(
        {noticeId, "This car can't be built, so it can't be shown or driven.",
         name + ": " + (why.empty() ? "its template did not build" : why), true});
}

void clearCarNotBuilt(const Component& from) {
    from.world().platform().notices.clear(noticeId);
}

} // namespace kerbside
