/*
 * Puts the tuning components into the component registry under their names. It holds no state of
 * its own; the single function makes one registration call per class, and the headers above it are
 * there because each call needs the complete type.
 */
#include "tuning/tuning_components.h"

#include "platform/data/registry.h"
#include "tuning/AirSysyem.h"
#include "tuning/BodyColorLoader.h"
#include "tuning/Car_Spoiler.h"
#include "tuning/Egzoz_Tuning.h"
#include "tuning/Ekparca_Tuning.h"
#include "tuning/LightColorLoader.h"
#include "tuning/NeonColorLoader.h"
#include "tuning/NeonColorPicker.h"
#include "tuning/Neons_Tuning.h"
#include "tuning/PatternTextureLoader.h"
#include "tuning/PlateLaoder.h"
#include "tuning/RimMount.h"
#include "tuning/Subwoofer_Tuning.h"
#include "tuning/T_Body_Color_Selection.h"
#include "tuning/T_Egzoz_Selection.h"
#include "tuning/T_Ekparca_Selection.h"
#include "tuning/T_LightColor_selection.h"
#include "tuning/T_PatternTexture_Selection.h"
#include "tuning/T_Plate_Text_Change.h"
#include "tuning/T_RingSelection.h"
#include "tuning/T_Rings.h"
#include "tuning/T_Shop.h"
#include "tuning/T_SpoilerSelection.h"
#include "tuning/T_Subwoofer_Selection.h"
#include "tuning/T_Wheel_Color_Selection.h"
#include "tuning/T_WindowsColor_Selection.h"
#include "tuning/Tuning_Neon_Selection.h"
#include "tuning/UpgradeLoader.h"
#include "tuning/UpgradeSystem.h"
#include "tuning/WheelColorLoader.h"
#include "tuning/ShortOfMoneyMark.h"
#include "tuning/WheelCustomizer.h"
#include "tuning/WindowsColorLoader.h"

namespace kerbside {

// The caller owns the registry, which is only filled here. A new tuning component needs two edits
// in this source: its header among the includes and its own line in the list below.
void registerTuningComponents(ComponentRegistry& r) {
    r.setFolder("tuning");
    // The template argument picks the class and the string is the name it is registered under. The
    // compiler does not compare the two, so renaming a class leaves its registered name as it was,
    // and a mistyped string still builds.
    r.addComponent<UpgradeSystem>("UpgradeSystem");
    r.addComponent<UpgradeLoader>("UpgradeLoader");
    r.addComponent<WheelCustomizer>("WheelCustomizer");
    r.addComponent<ShortOfMoneyMark>("ShortOfMoneyMark");
    // Each string repeats its class name letter for letter, unusual spellings included, as in
    // AirSysyem, PlateLaoder and the lower-case ending of T_LightColor_selection. Tidying only the
    // string would change the registered name while the class kept the old one.
    r.addComponent<AirSysyem>("AirSysyem");
    r.addComponent<BodyColorLoader>("BodyColorLoader");
    r.addComponent<Car_Spoiler>("Car_Spoiler");
    r.addComponent<Egzoz_Tuning>("Egzoz_Tuning");
    r.addComponent<Ekparca_Tuning>("Ekparca_Tuning");
    r.addComponent<LightColorLoader>("LightColorLoader");
    r.addComponent<NeonColorLoader>("NeonColorLoader");
    r.addComponent<NeonColorPicker>("NeonColorPicker");
    r.addComponent<Neons_Tuning>("Neons_Tuning");
    r.addComponent<PatternTextureLoader>("PatternTextureLoader");
    r.addComponent<PlateLaoder>("PlateLaoder");
    r.addComponent<RimMount>("RimMount");
    r.addComponent<Subwoofer_Tuning>("Subwoofer_Tuning");
    r.addComponent<T_Body_Color_Selection>("T_Body_Color_Selection");
    r.addComponent<T_Egzoz_Selection>("T_Egzoz_Selection");
    r.addComponent<T_Ekparca_Selection>("T_Ekparca_Selection");
    r.addComponent<T_LightColor_selection>("T_LightColor_selection");
    r.addComponent<T_PatternTexture_Selection>("T_PatternTexture_Selection");
    r.addComponent<T_Plate_Text_Change>("T_Plate_Text_Change");
    r.addComponent<T_RingSelection>("T_RingSelection");
    r.addComponent<T_Rings>("T_Rings");
    r.addComponent<T_Shop>("T_Shop");
    r.addComponent<T_SpoilerSelection>("T_SpoilerSelection");
    r.addComponent<T_Subwoofer_Selection>("T_Subwoofer_Selection");
    r.addComponent<T_Wheel_Color_Selection>("T_Wheel_Color_Selection");
    r.addComponent<T_WindowsColor_Selection>("T_WindowsColor_Selection");
    r.addComponent<Tuning_Neon_Selection>("Tuning_Neon_Selection");
    r.addComponent<WheelColorLoader>("WheelColorLoader");
    r.addComponent<WindowsColorLoader>("WindowsColorLoader");
}

} // namespace kerbside
