// Composite keys are plain concatenation with decimal numbers.
#include "core/save_keys.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Values stored under an old key are not found under a changed one, so these strings must stay as
// they are.
TEST(SaveKeys, CompositeKeysAreConcatenatedWithPlainDecimals) {
    EXPECT_EQ(keys::carItem(12, keys::ItemType::Wheel, 3), "12Wheel3");
    EXPECT_EQ(keys::carSelection(12, keys::ItemType::Wheel), "12WheelID");
    // Car 1 with item 23 and car 12 with item 3 stay distinct because the family word stands
    // between the numbers.
    EXPECT_EQ(keys::carItem(1, keys::ItemType::Wheel, 23), "1Wheel23");
    EXPECT_EQ(keys::carItem(2, keys::ItemType::BodyColor, 5), "2BodyColor5");
    EXPECT_EQ(keys::carSelection(2, keys::ItemType::BodyColor), "2BodyColorID");
    EXPECT_EQ(keys::carMarker(0), "Car0");
    EXPECT_EQ(keys::engineLevel(0), "Engine0");
    EXPECT_EQ(keys::carMinutes(4), "CarMinutes4");
    EXPECT_EQ(keys::carOwned("Car_Coupe"), "Car_CoupeOwned");
    // Stance keys put an underscore after the car name; the owned key above has none.
    EXPECT_EQ(keys::stance("Car_Coupe", StanceValue::FrontCamber), "Car_Coupe_FrontCamber");
    EXPECT_EQ(keys::stance("Car_Van", StanceValue::RearSuspensionsDamper),
              "Car_Van_RearSuspensionsDamper");
    EXPECT_EQ(keys::plate(7), "7plateID");
    EXPECT_EQ(keys::reflectionStrength(7), "7_ReflectionStrength");
}

TEST(SaveKeys, EveryFamilyWordIsItsName) {
    const char* words[] = {"Spoiler",    "Wheel",        "Neon",       "BodyColor",
                           "WheelColor", "WindowsColor", "LightColor", "PatternTexture",
                           "Egzoz",      "Subwoofer",    "EkParca"};
    // The words stand in enum order and share the index, so a new item type needs its word at the
    // same position.
    for (int i = 0; i < keys::itemTypeCount; ++i)
        EXPECT_EQ(keys::familyWord(static_cast<keys::ItemType>(i)), words[i]) << i;
}

} // namespace
} // namespace kerbside
