// The garage's settings show what is set: the quality the device runs at (kept by the
// platform in the store across starts), the stored control layout and nickname.
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

std::unique_ptr<Store> laterStart() {
    auto store = std::make_unique<Store>();
    store->setInt("Startgame", 1);
    store->setString("PlayerNickname", "Şule");
    store->setInt("mobilcontroller", 2);
    return store;
}

TEST(SettingView, TheGaragesSettingsOpenOnWhatIsSetAndTheQualityIsKept) {
    struct Case {
        int stored;
        int shown; // levels outside 0..2 are taken as the nearest, but 3 is Auto
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{9, 2}, Case{-3, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.stored);
        auto store = laterStart();
        store->setInt("Device_qualityLevel", c.stored);
        test::TestWorld w(std::move(store));
        EXPECT_EQ(w.platform.device->qualityChoice(), c.shown) << "applied at start";
        Scene& s = w.load("MainMenu");
        s.findByPath("Canvas/SettingsPanel")->setActive(true);
        w.frames(1);
        auto* quality = s.findByPath("Canvas/SettingsPanel/Box/QualityDropdown")->get<Dropdown>();
        EXPECT_EQ(quality->value(), c.shown);
        EXPECT_EQ(
            s.findByPath("Canvas/SettingsPanel/Box/ControlDropdown")->get<Dropdown>()->value(), 2);
        EXPECT_EQ(s.findByPath("Canvas/GarageNameInput")->get<InputField>()->text(), "Şule");

        quality->setValue(c.shown == 1 ? 0 : 1); // the player picks another level
        w.frames(1);
        EXPECT_EQ(w.store->getInt("Device_qualityLevel"), quality->value());
        EXPECT_EQ(w.platform.device->qualityChoice(), quality->value());
    }
}

// A new player is at Auto, which starts at Medium; the panel says what Auto draws at, and
// says nothing once a fixed level is picked.
TEST(SettingView, AFirstStartIsAtAutoAndThePanelSaysWhatAutoChose) {
    test::TestWorld w;
    Scene& s = w.load("MainMenu");
    EXPECT_TRUE(w.platform.device->qualityIsAuto());
    EXPECT_EQ(w.platform.device->qualityLevel(), 1);
    w.platform.device->setAutoQuality(0, 0.65f);
    s.findByPath("Canvas/SettingsPanel")->setActive(true);
    w.frames(1);
    auto* quality = s.findByPath("Canvas/SettingsPanel/Box/QualityDropdown")->get<Dropdown>();
    auto* said = s.findByPath("Canvas/SettingsPanel/Box/QualityAutoChoice")->get<Text>();
    EXPECT_EQ(quality->value(), Device::autoQuality);
    EXPECT_EQ(said->text, "Low \u00b7 65 %");
    quality->setValue(2);
    w.frames(1);
    EXPECT_EQ(w.platform.device->qualityLevel(), 2);
    EXPECT_EQ(w.platform.device->renderScale(), 1.0f) << "a fixed level draws the whole size";
    EXPECT_EQ(said->text, "");
    quality->setValue(Device::autoQuality);
    w.frames(1);
    EXPECT_EQ(w.platform.device->qualityLevel(), 0) << "Auto's pick is kept meanwhile";
    EXPECT_EQ(w.store->getInt("Device_qualityLevel"), Device::autoQuality);
}

TEST(SettingView, AFirstStartWritesNoQualityUntilOneIsPicked) {
    test::TestWorld w;
    w.load("MainMenu");
    w.frames(2);
    EXPECT_FALSE(w.store->hasKey("Device_qualityLevel"));
}

} // namespace
} // namespace kerbside
