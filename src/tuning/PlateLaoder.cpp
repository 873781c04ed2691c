/*
 * Puts a car's stored plate text on its labels once at start; after that the labels change only
 * through UpdatePlateText, which fills every set label and leaves the store alone.
 */
#include "tuning/PlateLaoder.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace kerbside {

void PlateLaoder::UpdatePlateText(std::string value) {
    for (Text* t : plateText)
        if (t) t->text = value;
}

void PlateLaoder::onStart() {
    UpdatePlateText(store().getString(keys::plate(carID)));
}

void PlateLaoder::describe(TypeBuilder<PlateLaoder>& t) {
    t.field("carID", &PlateLaoder::carID);
    t.field("plateText", &PlateLaoder::plateText);
    t.method("UpdatePlateText", &PlateLaoder::UpdatePlateText);
}

} // namespace kerbside
