/*
 * Previews wraps on every PatternTextureLoader found in the scene and passes the tapped one to the
 * shop logic. The list of appliers is rebuilt on start, enable, select and back, and UpdateLocks
 * reads it as it stands. Ownership and locks go by the selected car, not by the carID of each
 * applier.
 */
#include "tuning/T_PatternTexture_Selection.h"

#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "tuning/PatternTextureLoader.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_PatternTexture_Selection::onStart() {
    tShop = tuning::findShop(*this);
    patternLoaders = tuning::refs(scene().findAll<PatternTextureLoader>());
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::PatternTexture);
    UpdateLocks();
}

void T_PatternTexture_Selection::onEnable() {
    if (!started()) return;
    // The list has to be rebuilt before UpdateLocks, which does not search the scene itself.
    patternLoaders = tuning::refs(scene().findAll<PatternTextureLoader>());
    UpdateLocks();
}

void T_PatternTexture_Selection::UpdateLocks() {
    if (!tShop) return;
    // The list only decides whether the overlays are refreshed: with no applier found they stay as
    // they were.
    for (std::size_t i = 0; i < patternLoaders.size(); ++i)
        tuning::updateOverlays(*tShop, *this, keys::ItemType::PatternTexture,
                               tuning::selectedCar(*this));
}

void T_PatternTexture_Selection::SelectColor(int id) {
    patternLoaders = tuning::refs(scene().findAll<PatternTextureLoader>());
    for (PatternTextureLoader* applier : patternLoaders) {
        int car = tuning::selectedCar(*this);
        bool owned = tuning::owns(*this, car, keys::ItemType::PatternTexture, id);
        // The preview comes before fitOrOffer and does not depend on ownership, so a wrap not yet
        // bought is seen on the car too. Id 0 clears the wrap and takes the same path.
        applier->SetPatternTexture(id);
        tuning::fitOrOffer(tShop, *this, keys::ItemType::PatternTexture, car, id, owned);
    }
}

// Searches again, so the loop reaches the appliers present now and needs no null check.
void T_PatternTexture_Selection::Colorbackbutton() {
    patternLoaders = tuning::refs(scene().findAll<PatternTextureLoader>());
    for (PatternTextureLoader* applier : patternLoaders)
        applier->backbuttonPatternTexture();
}

void T_PatternTexture_Selection::describe(TypeBuilder<T_PatternTexture_Selection>& t) {
    t.method("SelectColor", &T_PatternTexture_Selection::SelectColor);
    t.method("Colorbackbutton", &T_PatternTexture_Selection::Colorbackbutton);
    t.method("UpdateLocks", &T_PatternTexture_Selection::UpdateLocks);
}

} // namespace kerbside
