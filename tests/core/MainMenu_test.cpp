// The garage scene as shipped: first start, stepping, buying, selecting, the nickname and
// settings controls, leaving for a driving scene, and a stored car index outside the list.
#include "core/MainMenu.h"

#include "core/SpawnCars.h"
#include "core/T_Money.h"
#include "support/test_world.h"

#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Drives the real garage scene through its MainMenu. The world and its store outlive a scene load,
// so calling start() a second time in a test plays the part of restarting the game with the same
// save.
class GarageTest : public ::testing::Test {
protected:
    // Each call loads a new scene and points `menu` at its new instance, so pointers taken from
    // the earlier garage must not be used afterwards. EXPECT is used because ASSERT cannot return
    // from a function with a result.
    MainMenu& start() {
        w.load("MainMenu");
        menu = w.scene().findFirst<MainMenu>(true);
        EXPECT_NE(menu, nullptr);
        w.frames(1);
        return *menu;
    }
    // A later start with a known wallet.
    MainMenu& startWith(int money) {
        // Written before the load, so the garage already finds them when it starts. Keys a test
        // has set earlier stay as they are.
        w.store->setInt("Startgame", 1);
        w.store->setInt("FirstRunMoney", 3);
        w.store->setInt("totalMoneyKey", money);
        return start();
    }
    // A missing path fails the test and then reads as hidden, so a check for false cannot pass on
    // a mistyped path.
    bool shown(const char* path) {
        Object* o = w.scene().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    std::string textAt(const char* path) {
        Object* o = w.scene().findByPath(path);
        return o && o->get<Text>() ? o->get<Text>()->text : "<none>";
    }
    // Entries of createdCars may be null, as cars are built on demand. Returns null when no car is
    // active and fails the test when more than one is.
    Object* shownCar() {
        Object* only = nullptr;
        for (Object* car : menu->createdCars)
            if (car && car->activeSelf()) {
                EXPECT_EQ(only, nullptr) << "more than one car shown";
                only = car;
            }
        return only;
    }
    // Steps forward as the player would, wrapping past the last car. `index` must lie in 0 to 7,
    // or the loop never ends.
    void showCar(int index) {
        while (menu->carIndex != index)
            menu->PositiveCarIndex();
    }

    test::TestWorld w;
    MainMenu* menu = nullptr;
};

TEST_F(GarageTest, FreshInstallShowsCarZeroOwnedAndAsksForANickname) {
    start();
    EXPECT_EQ(menu->createdCars.size(), 8u);
    EXPECT_EQ(shownCar(), menu->createdCars[0]);
    EXPECT_EQ(w.store->getInt("Car_CoupeOwned"), 1);
    EXPECT_EQ(w.store->getInt("Car0"), 3);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.store->getInt("SelectedPlayerCarIndex", -1), 0);
    EXPECT_EQ(w.store->getInt("Startgame"), 1);
    // Game time stands still until the nickname is confirmed; userStartButton sets it back to 1
    // below.
    EXPECT_EQ(w.time().timeScale, 0.0f);
    EXPECT_TRUE(shown("Canvas/NicknamePanel"));
    EXPECT_FALSE(shown("Canvas/SelectCarPanel"));
    EXPECT_EQ(textAt("Canvas/Wallet"), "9,500 $");
    // Only the car on show is built before the first frame; the others wait for the player.
    for (std::size_t i = 1; i < menu->createdCars.size(); ++i)
        EXPECT_EQ(menu->createdCars[i].get(), nullptr) << "car " << i;
    // Cars are created with every switch off; the shown one is the active player vehicle.
    for (int i = 0; i < 8; ++i) {
        // carAt builds a car that does not exist yet, so this loop has to follow the null checks
        // above.
        const Vehicle* v = menu->carAt(i)->get<Vehicle>();
        EXPECT_FALSE(v->playerVehicle || v->canControl || v->engineRunning);
    }
    EXPECT_EQ(w.scene().system<VehiclePackage>().activePlayerVehicle(),
              menu->createdCars[0]->get<Vehicle>());
    EXPECT_FALSE(menu->createdCars[0]->find("DriverKit/Driver")->activeSelf());

    menu->nicknameInput->setText("Ayla");
    menu->userStartButton();
    EXPECT_EQ(w.store->getString("PlayerNickname"), "Ayla");
    EXPECT_EQ(textAt("Canvas/UserNameText"), "Ayla");
    EXPECT_EQ(w.time().timeScale, 1.0f);
    EXPECT_FALSE(shown("Canvas/NicknamePanel"));
    EXPECT_TRUE(shown("Canvas/SelectCarPanel"));
}

TEST_F(GarageTest, NicknameFallsBackToUserName) {
    start();
    menu->userStartButton(); // confirmed with an empty field
    EXPECT_EQ(w.store->getString("PlayerNickname"), "User Name");

    // Clearing the garage name field stores "" but shows the fallback ...
    menu->garagenameinput->setText("Bob");
    menu->garagenameinput->setText("");
    // The "x" default would come back if the key were missing, so this proves that an empty name
    // was really stored.
    EXPECT_EQ(w.store->getString("PlayerNickname", "x"), "");
    EXPECT_EQ(textAt("Canvas/UserNameText"), "User Name");
    // ... and the next start stores the fallback.
    start();
    EXPECT_EQ(w.store->getString("PlayerNickname"), "User Name");
    EXPECT_EQ(w.time().timeScale, 1.0f);
    EXPECT_FALSE(shown("Canvas/NicknamePanel"));
}

// With eight cars, one step back from 0 gives 7, one forward gives 0 again, and the next gives 1.
TEST_F(GarageTest, SteppingWrapsAroundBothWays) {
    startWith(0);
    menu->NegativeCarIndex();
    EXPECT_EQ(menu->carIndex, 7);
    EXPECT_EQ(shownCar(), menu->createdCars[7]);
    menu->PositiveCarIndex();
    EXPECT_EQ(menu->carIndex, 0);
    menu->PositiveCarIndex();
    EXPECT_EQ(shownCar(), menu->createdCars[1]);
    // A car not owned offers itself for sale and is not selected.
    EXPECT_TRUE(shown("Canvas/SelectCarPanel/BuyButton"));
    EXPECT_FALSE(shown("Canvas/SelectCarPanel/SelectButton"));
    EXPECT_FALSE(shown("Canvas/SelectCarPanel/ModCarPanel"));
    EXPECT_EQ(textAt("Canvas/SelectCarPanel/PriceText"), "8,000 $");
    EXPECT_EQ(textAt("Canvas/SelectCarPanel/NameText"), "City Hatch");
    // Looking at a car that is not owned leaves the stored selection alone.
    EXPECT_EQ(w.store->getInt("SelectedPlayerCarIndex"), 0);
}

TEST_F(GarageTest, ExactMoneyBuysTheCar) {
    startWith(25000);
    showCar(2); // priced 25000
    Vehicle* v = menu->createdCars[2]->get<Vehicle>();
    // Changed on the car before buying, so the stored camber below shows that the purchase saves
    // the car's current setup.
    v->setFrontCamber(-3.5f);
    menu->BuyCar();
    // 25,000 less 25,000 leaves 0: a wallet equal to the price is enough.
    EXPECT_EQ(menu->tMoney->GetMoney(), 0);
    EXPECT_EQ(w.store->getInt("totalMoneyKey", -1), 0);
    EXPECT_EQ(w.store->getInt("Car_SedanOwned"), 1);
    EXPECT_EQ(w.store->getInt("Car2"), 3);
    EXPECT_EQ(w.store->getInt("SelectedPlayerCarIndex"), 2);
    EXPECT_EQ(w.store->getFloat("Car_Sedan_FrontCamber"), -3.5f);
    EXPECT_TRUE(w.store->hasKey("Car_Sedan_RearSuspensionsDamper"));
    EXPECT_TRUE(shown("Canvas/SelectCarPanel/SelectButton"));
    EXPECT_FALSE(shown("Canvas/SelectCarPanel/BuyButton"));
    EXPECT_EQ(menu->tMoney->audioSource->lastOneShot(), menu->tMoney->buyClip);
    EXPECT_TRUE(menu->particlebuyEffect->isPlaying());
    // Just over a second, after which the purchase effect must have stopped by itself.
    w.seconds(1.1);
    EXPECT_FALSE(menu->particlebuyEffect->isPlaying());
    EXPECT_EQ(textAt("Canvas/Wallet"), "0 $");

    // Owned now: pressing buy again charges nothing.
    menu->tMoney->ChangeMoney(100);
    // The buy button is hidden by now, so the method is called directly to show that it checks
    // ownership itself.
    menu->BuyCar();
    EXPECT_EQ(menu->tMoney->GetMoney(), 100);
}

TEST_F(GarageTest, OneUnitShortIsRefusedWithTheWindow) {
    startWith(24999);
    showCar(2);
    menu->BuyCar();
    EXPECT_EQ(menu->tMoney->audioSource->lastOneShot(), menu->tMoney->errorClip);
    EXPECT_FALSE(menu->particlebuyEffect->isPlaying());
    EXPECT_TRUE(shown("Canvas/NotEnoughMoney"));
    // hasKey instead of getInt, since a refusal must not leave even a zero behind.
    EXPECT_FALSE(w.store->hasKey("Car_SedanOwned"));
    EXPECT_FALSE(w.store->hasKey("Car_Sedan_FrontCamber"));
    EXPECT_EQ(w.store->getInt("totalMoneyKey"), 24999);
    EXPECT_EQ(w.store->getInt("SelectedPlayerCarIndex"), 0);
    w.scene().findByPath("Canvas/NotEnoughMoney/CloseButton")->get<Button>()->click();
    EXPECT_FALSE(shown("Canvas/NotEnoughMoney"));
}

TEST_F(GarageTest, ASelectionSurvivesARestart) {
    startWith(50000);
    showCar(1);
    menu->BuyCar();
    // Showing car 3 last separates the car on view from the selected one; the restart must return
    // to car 1.
    showCar(3); // not owned: the selection stays on car 1
    start();
    EXPECT_EQ(menu->carIndex, 1);
    EXPECT_EQ(shownCar(), menu->createdCars[1]);
    // 50,000 less the 8,000 that car 1 costs.
    EXPECT_EQ(textAt("Canvas/Wallet"), "42,000 $");
}

TEST_F(GarageTest, AStoredCarIndexOutsideTheCatalogueShowsCarZero) {
    // One index past the end and one below zero, covering both sides of the range 0 to 7.
    for (int stored : {99, -3}) {
        // Set before startWith, which loads the scene and leaves this key untouched.
        w.store->setInt("SelectedPlayerCarIndex", stored);
        startWith(0);
        EXPECT_EQ(menu->carIndex, 0) << stored;
        EXPECT_EQ(shownCar(), menu->createdCars[0]) << stored;
        EXPECT_EQ(w.store->getInt("SelectedPlayerCarIndex"), 0) << stored;
        // The log is shared by both passes, so the message is looked up with its own number.
        EXPECT_TRUE(w.log.contains("car index " + std::to_string(stored)));
    }
}

TEST_F(GarageTest, TouchLayoutOutsideTheFourIsStoredButNotApplied) {
    startWith(0);
    menu->SetMobileController(2);
    EXPECT_EQ(w.platform.touchLayout, 2);
    menu->SetMobileController(5);
    EXPECT_EQ(w.store->getInt("mobilcontroller"), 5);
    // Layout 5 is saved, yet the platform keeps the last valid choice, 2.
    EXPECT_EQ(w.platform.touchLayout, 2);
    start();
    EXPECT_EQ(menu->mobilcontrollerindex, 5);
    // The platform outlives the scene, so layout 2 is still in force after the reload although 5
    // was read back from the store.
    EXPECT_EQ(w.platform.touchLayout, 2);
}

TEST_F(GarageTest, WeatherAndQualityChoices) {
    w.store->setInt("weatherindex", 2);
    startWith(0);
    EXPECT_EQ(menu->weatherDropdown->value(), 2);
    EXPECT_EQ(menu->savedWeatherIndex, 2);
    // Setting the value acts like a player's choice: the store and the menu follow at once,
    // without a frame in between.
    menu->weatherDropdown->setValue(3);
    EXPECT_EQ(w.store->getInt("weatherindex"), 3);
    EXPECT_EQ(menu->savedWeatherIndex, 3);

    w.scene().findByPath("Canvas/SettingsPanel/Box/QualityDropdown")->get<Dropdown>()->setValue(0);
    EXPECT_EQ(w.platform.device->qualityLevel(), 0);
}

TEST_F(GarageTest, OpenWorldChoiceStoresTheModeAndLoadsBuildIndexTwo) {
    startWith(0);
    // One step back from car 0 shows car 7. Stepping alone does not select it; choosing the map
    // does, as the stored index below shows.
    menu->NegativeCarIndex(); // a car not owned is still taken along
    menu->SelectOpenWorldMap(1);
    EXPECT_EQ(w.store->getInt("ispark"), 1);
    EXPECT_EQ(w.store->getInt("SelectedMap"), 1);
    EXPECT_EQ(w.store->getInt("SelectedPlayerCarIndex"), 7);
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(menu->async, nullptr);
    EXPECT_EQ(menu->async->index, 2);
    EXPECT_TRUE(shown("Canvas/LoadingScreen"));
}

TEST_F(GarageTest, TheLoadingBarFollowsTheLoad) {
    startWith(0);
    menu->SelectScene(1);
    // A copy of the handle, because `menu` goes away with the old scene while isDone is still read
    // after each frame.
    auto load = menu->async;
    ASSERT_NE(load, nullptr);
    Slider* bar = menu->loadingBar;
    float last = 0.0f;
    // Ends when the new garage has taken over or after 300 frames. The old `menu` pointer is only
    // compared here, not followed.
    for (int i = 0; i < 300 && w.world.scene()->findFirst<MainMenu>(true) == menu; ++i) {
        w.frames(1);
        // Checked before `bar` is touched: the slider belongs to the old scene and may be gone
        // once the load is done.
        if (!load->isDone) {
            EXPECT_GE(bar->value(), last);
            last = bar->value();
        }
    }
    // A bar stuck at 0 would pass every check in the loop, so this requires that it moved.
    EXPECT_GT(last, 0.0f);
    EXPECT_NE(MainMenu::Instance(w.scene()), menu); // the new garage replaced the old one
}

TEST_F(GarageTest, QuitAsksThePlatformToQuit) {
    startWith(0);
    menu->QuitGame();
    EXPECT_TRUE(w.world.quitRequested());
}

} // namespace
} // namespace kerbside
