/*
 * Enters the wallet, garage, purchase question and catalogue types in the component registry under
 * fixed names, then passes the same registry on for the start-up, link, spawner and mode-switch
 * components.
 */
#include "core/core_components.h"

#include "core/CarPurchaseQuestion.h"
#include "core/MainMenu.h"
#include "core/SpawnCars.h"
#include "core/T_Money.h"
#include "core/flow_components.h"
#include "platform/data/registry.h"

namespace kerbside {

void registerCoreComponents(ComponentRegistry& r) {
    r.setFolder("core");
    r.addComponent<T_Money>("T_Money");
    r.addComponent<MainMenu>("MainMenu");
    r.addComponent<CarPurchaseQuestion>("CarPurchaseQuestion");
    r.addData<Cars>("Cars");
    r.addData<SpawnCars>("SpawnCars");
    registerFlowComponents(r);
}

} // namespace kerbside
