/*
 * Links the colour buttons and the reflection slider to the body appliers in the scene and to the
 * shop. A tap previews the colour on each applier, then passes the choice to fitOrOffer with the
 * ownership read before the preview. The list of appliers is shared state: start, enable, select
 * and back search for it again, while UpdateLocks and the slider handler work on the last one
 * found.
 */
#include "tuning/T_Body_Color_Selection.h"

#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"
#include "tuning/BodyColorLoader.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_Body_Color_Selection::onStart() {
    tShop = tuning::findShop(*this);
    colorLoaders = tuning::refs(scene().findAll<BodyColorLoader>());
    if (tShop) tuning::fillPriceLabels(*tShop, ItemType::BodyColor);
    UpdateLocks();
}

// Before onStart has run there is no shop reference yet, so the first refresh is left to onStart.
void T_Body_Color_Selection::onEnable() {
    if (!started()) return;
    colorLoaders = tuning::refs(scene().findAll<BodyColorLoader>());
    UpdateLocks();
}

void T_Body_Color_Selection::UpdateLocks() {
    for (BodyColorLoader* loader : colorLoaders) {
        // The list may be older than this call, so an applier that has gone since is skipped.
        if (!loader) continue;
        if (reflectionSlider)
            reflectionSlider->setValueWithoutNotify(
                store().getFloat(keys::reflectionStrength(loader->carID), 0.0f));
        if (reflectionsliderPanel) reflectionsliderPanel->setActive(true);
        if (tShop)
            tuning::updateOverlays(*tShop, *this, ItemType::BodyColor, tuning::selectedCar(*this));
    }
}

void T_Body_Color_Selection::SelectColor(int id) {
    colorLoaders = tuning::refs(scene().findAll<BodyColorLoader>());
    for (BodyColorLoader* loader : colorLoaders) {
        int car = tuning::selectedCar(*this);
        // Read before anything is applied, since both the reflection step and fitOrOffer depend on
        // it.
        bool owned = tuning::owns(*this, car, ItemType::BodyColor, id);
        // The slider's strength goes only to a colour the player owns; previewing a colour not yet
        // bought leaves the reflection value alone.
        if (owned && reflectionSlider) loader->SetReflectionValue(reflectionSlider->value());
        loader->SetBodyColor(id);
        tuning::fitOrOffer(tShop, *this, ItemType::BodyColor, car, id, owned);
        if (tShop) tShop->ReflectionsliderPanel(owned);
    }
}

void T_Body_Color_Selection::Colorbackbutton() {
    colorLoaders = tuning::refs(scene().findAll<BodyColorLoader>());
    for (BodyColorLoader* loader : colorLoaders)
        loader->backbuttonBodyColors();
}

// Runs for each slider value without a new scene search, hence the null check that the loops over
// a fresh list do without.
void T_Body_Color_Selection::reflectionSliderButton(float value) {
    for (BodyColorLoader* loader : colorLoaders)
        if (loader) loader->SetReflectionValue(value);
}

void T_Body_Color_Selection::describe(TypeBuilder<T_Body_Color_Selection>& t) {
    t.field("reflectionsliderPanel", &T_Body_Color_Selection::reflectionsliderPanel);
    t.field("reflectionSlider", &T_Body_Color_Selection::reflectionSlider);
    t.method("SelectColor", &T_Body_Color_Selection::SelectColor);
    t.method("Colorbackbutton", &T_Body_Color_Selection::Colorbackbutton);
    t.method("UpdateLocks", &T_Body_Color_Selection::UpdateLocks);
    t.method("reflectionSliderButton", &T_Body_Color_Selection::reflectionSliderButton);
}

} // namespace kerbside
