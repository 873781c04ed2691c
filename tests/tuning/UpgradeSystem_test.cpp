// The upgrade menu: labels, purchases through the wallet, the highest level, levels per car,
// stored levels out of range, the owned-car gate and the purchase effect.

#include "core/T_Money.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "tuning/UpgradeSystem.h"
#include "tuning/wallet_fixture.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Follows the upgrade menu from stored level to label and back through a purchase. start stores
// the selected car as owned, builds a wallet and a menu with its labels, prices and effect, and
// runs a frame; tests then press the upgrade methods and compare labels, store, sounds and effect.
// Each line's level is kept under its name plus the car index, and that level is also the index of
// the next price. With four prices, level 4 is the end of a line.
class UpgradeSystemTest : public ::testing::Test {
protected:
    // A garage with a wallet holding `money` and an upgrade menu for car `car` (owned).
    void start(int money, int car = 0) {
        store().setInt("SelectedPlayerCarIndex", car);
        // A stored 3 marks the car as owned. Without it the menu would refuse to open and would
        // show level 0 whatever is stored.
        store().setInt("Car" + std::to_string(car), 3);
        Scene& scene = tw.emptyScene("MainMenu");
        money_.add(tw, scene, money);
        wallet = money_.wallet;
        Object& menu = scene.createObject("Upgrades");
        upgrades = &menu.add<UpgradeSystem>();
        auto label = [&](const char* name) { return &scene.createObject(name, &menu).add<Text>(); };
        upgrades->EngineTXT = label("EngineLevel");
        upgrades->SpeedTXT = label("SpeedLevel");
        upgrades->BrakeTXT = label("BrakeLevel");
        upgrades->enginePriceText = label("EnginePrice");
        upgrades->speedPriceText = label("SpeedPrice");
        upgrades->brakePriceText = label("BrakePrice");
        // Entry n is the price of going from level n to n + 1, so four entries cover levels 0 to
        // 3.
        upgrades->enginePrice = {1500, 3000, 5000, 8000};
        upgrades->speedPrice = {1200, 2500, 4000, 6500};
        upgrades->brakePrice = {1000, 2000, 3500, 5000};
        effect = &scene.createObject("Effect", &menu).add<ParticleSystem>();
        // Otherwise the effect could already be playing, and the checks on isPlaying would say
        // nothing about a purchase.
        effect->playOnAwake = false;
        upgrades->particleEffect = effect;
        // Starts closed, so the first toggle in the menu test has to open it.
        scene.createObject("Panel", &menu).setActive(false);
        tw.frames(1);
    }
    Store& store() { return *tw.store; }
    std::string engineLabels() const {
        return upgrades->EngineTXT->text + " | " + upgrades->enginePriceText->text;
    }

    test::TestWorld tw;
    test::WalletFixture money_;
    T_Money* wallet = nullptr;
    // Null until start has run; the test of out-of-range levels uses this to call start only once.
    UpgradeSystem* upgrades = nullptr;
    ParticleSystem* effect = nullptr;
};

TEST_F(UpgradeSystemTest, NewCarShowsLevelZeroAndFirstPrices) {
    start(0);
    EXPECT_EQ(upgrades->EngineTXT->text, "0 /4");
    EXPECT_EQ(upgrades->SpeedTXT->text, "0 /4");
    EXPECT_EQ(upgrades->BrakeTXT->text, "0 /4");
    EXPECT_EQ(upgrades->enginePriceText->text, "1500 $");
    EXPECT_EQ(upgrades->speedPriceText->text, "1200 $");
    EXPECT_EQ(upgrades->brakePriceText->text, "1000 $");
}

TEST_F(UpgradeSystemTest, ExactMoneyBuysALevel) {
    start(1500);
    upgrades->EngineUpgrade();
    // The label moves on to the price of the following step: level 1 reads entry 1, which is 3000.
    EXPECT_EQ(engineLabels(), "1 /4 | 3000 $");
    EXPECT_EQ(store().getInt("Engine0"), 1);
    EXPECT_EQ(store().getInt("totalMoneyKey"), 0);
    EXPECT_EQ(wallet->totalMoney, 0);
    EXPECT_EQ(money_.lastSound(), "buy");
    EXPECT_TRUE(effect->isPlaying());
    // The effect is stopped about a second after the purchase; the extra tenth carries the clock
    // past that moment.
    tw.seconds(1.1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(UpgradeSystemTest, AnEffectDestroyedWhilePlayingIsLeftAlone) {
    start(1500);
    upgrades->EngineUpgrade();
    // The object is fetched first, because effect must not be used once its object has been
    // destroyed.
    Object& gone = effect->object();
    gone.scene().destroy(gone);
    // Runs past the time when the effect would be stopped, so the delayed stop meets an effect
    // that no longer exists.
    tw.seconds(1.1);
    EXPECT_EQ(store().getInt("Engine0"), 1);
}

TEST_F(UpgradeSystemTest, EachLineBuysItsOwnLevel) {
    start(100000, 2);
    upgrades->SpeedUpgrade();
    upgrades->BrakeUpgrade();
    upgrades->BrakeUpgrade();
    EXPECT_EQ(store().getInt("Engine2"), 0);
    EXPECT_EQ(store().getInt("Speed2"), 1);
    EXPECT_EQ(store().getInt("Brake2"), 2);
    EXPECT_EQ(upgrades->BrakeTXT->text, "2 /4");
    EXPECT_EQ(upgrades->brakePriceText->text, "3500 $");
    // The second brake level costs entry 1, not entry 0 again: 1200 + 1000 + 2000 leaves 95800.
    EXPECT_EQ(store().getInt("totalMoneyKey"), 100000 - 1200 - 1000 - 2000);
}

TEST_F(UpgradeSystemTest, TooLittleMoneyOnlyPlaysTheErrorSound) {
    start(1499);
    upgrades->EngineUpgrade();
    EXPECT_EQ(engineLabels(), "0 /4 | 1500 $");
    // A refused purchase must not even write a 0, so the key itself has to be absent.
    EXPECT_FALSE(store().hasKey("Engine0"));
    EXPECT_EQ(store().getInt("totalMoneyKey"), 1499);
    EXPECT_EQ(money_.lastSound(), "error");
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(UpgradeSystemTest, FourthLevelCompletesTheLineAndFurtherPressesDoNothing) {
    // Stored before start so that the menu opens at level 3, whose step costs 8000: 20000 - 8000 =
    // 12000.
    store().setInt("Engine0", 3);
    start(20000);
    upgrades->EngineUpgrade();
    EXPECT_EQ(engineLabels(), "4 /4 | Completed");
    EXPECT_EQ(store().getInt("totalMoneyKey"), 12000);
    // Counting sounds shows that a press on a finished line is ignored altogether, with neither
    // the buy nor the error sound.
    const int plays = money_.sounds();
    upgrades->EngineUpgrade();
    EXPECT_EQ(money_.sounds(), plays);
    EXPECT_EQ(store().getInt("Engine0"), 4);
    EXPECT_EQ(store().getInt("totalMoneyKey"), 12000);
}

TEST_F(UpgradeSystemTest, LevelsBelongToTheirCar) {
    start(100000, 1);
    // Car 2 must be owned, or its labels would read "0 /4" for that reason alone and the check
    // below would prove nothing about separate levels.
    store().setInt("Car2", 3);
    upgrades->EngineUpgrade();
    upgrades->EngineUpgrade();
    store().setInt("SelectedPlayerCarIndex", 2); // the garage shows and selects car 2
    // Changing the stored index does not by itself alter the labels; opening the menu reads the
    // levels of the car now selected.
    upgrades->OpenUpgrade();
    EXPECT_EQ(engineLabels(), "0 /4 | 1500 $");
    store().setInt("SelectedPlayerCarIndex", 1);
    upgrades->OpenUpgrade();
    EXPECT_EQ(engineLabels(), "2 /4 | 5000 $");
}

TEST_F(UpgradeSystemTest, StoredLevelsOutsideTheRangeAreKeptInside) {
    struct Case {
        int stored;
        const char* labels;
    };
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int literal.
    for (Case c : {Case{-3, "0 /4 | 1500 $"}, Case{4, "4 /4 | Completed"},
                   Case{9, "4 /4 | Completed"}, Case{-2147483647 - 1, "0 /4 | 1500 $"}}) {
        store().setInt("Engine0", c.stored);
        // The first case goes through the menu's own start, the later ones through LoadUpgrade, so
        // both ways of loading have to clamp.
        if (!upgrades)
            start(100000);
        else
            upgrades->LoadUpgrade();
        EXPECT_EQ(engineLabels(), c.labels) << "stored " << c.stored;
    }
    // A purchase from a clamped level stores the next level.
    store().setInt("Engine0", -3);
    upgrades->LoadUpgrade();
    // Counts up from the clamped level: -3 is taken as 0 and 1 is stored, not -2.
    upgrades->EngineUpgrade();
    EXPECT_EQ(store().getInt("Engine0"), 1);
}

TEST_F(UpgradeSystemTest, ShortPriceTableRefusesInsteadOfReadingPastIt) {
    start(100000);
    // One entry covers only the step from level 0. The second press finds no price for level 1, so
    // it must log that and change neither level nor money.
    upgrades->enginePrice = {1500};
    upgrades->EngineUpgrade();
    EXPECT_EQ(store().getInt("Engine0"), 1);
    upgrades->EngineUpgrade();
    EXPECT_EQ(store().getInt("Engine0"), 1);
    EXPECT_EQ(store().getInt("totalMoneyKey"), 100000 - 1500);
    EXPECT_TRUE(tw.log.contains("has no engine price for level 1"));
}

TEST_F(UpgradeSystemTest, MenuOpensOnlyForOwnedCars) {
    start(0);
    Object* panel = tw.scene().findByPath("Upgrades/Panel");
    upgrades->ToggleUpgradeMenu("Panel");
    EXPECT_TRUE(panel->activeSelf());
    // The menu accepts a path from its own object, as above, or from the scene root, as here. Both
    // must reach the same panel.
    upgrades->ToggleUpgradeMenu("Upgrades/Panel"); // from the scene root
    EXPECT_FALSE(panel->activeSelf());

    // The panel is closed at this point, so the toggle would open it for an owned car.
    store().setInt("SelectedPlayerCarIndex", 5); // not owned
    store().setInt("Engine5", 2);
    upgrades->ToggleUpgradeMenu("Panel");
    EXPECT_FALSE(panel->activeSelf());
    // Engine5 holds 2, but an unowned car is shown at level 0.
    upgrades->OpenUpgrade();
    EXPECT_EQ(upgrades->EngineTXT->text, "0 /4");
}

} // namespace
} // namespace kerbside
