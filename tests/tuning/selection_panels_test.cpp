// The selection panels: prices, locks, preview, fit or pending purchase, back.

#include "tuning/T_Body_Color_Selection.h"
#include "tuning/T_Egzoz_Selection.h"
#include "tuning/T_Ekparca_Selection.h"
#include "tuning/T_LightColor_selection.h"
#include "tuning/T_PatternTexture_Selection.h"
#include "tuning/T_RingSelection.h"
#include "tuning/T_SpoilerSelection.h"
#include "tuning/T_Subwoofer_Selection.h"
#include "tuning/T_Wheel_Color_Selection.h"
#include "tuning/T_WindowsColor_Selection.h"
#include "tuning/Tuning_Neon_Selection.h"
#include "tuning/tuning_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kerbside {
namespace {

using test::TestWorld;
using test::TuningCar;
using test::TuningFixture;

// Runs the garage's selection panels against a small shop and car, and checks what shows on the
// car, in the shop window and in the store. SetUp builds the shop, car 1 and an inactive panels
// object but starts nothing, so a test can add panels and write store keys first. start() brings
// up the shop and car, then the panels a frame later. From there a test calls a panel's own
// methods and reads the result. Item keys join car number, family word and item number, as in
// 1Wheel2, where the value 3 means owned.
struct Panels : ::testing::Test {
    TestWorld w;
    // Members are built in order, so w has to stand before the fixture that opens its scene in it.
    TuningFixture f{w};
    TuningCar* car = nullptr;
    Object* panels = nullptr;

    void SetUp() override {
        f.store().setInt("SelectedPlayerCarIndex", 1);
        f.addShop();
        car = &f.addCar(1);
        panels = &f.s.createObject("Panels");
        panels->setActive(false);
    }
    template <class T> T& panel() { return panels->add<T>(); }
    void start() {
        f.start();
        // The shop and the car's appliers have had a frame by now, so the panels switch on with
        // both already running.
        panels->setActive(true);
        w.frames(1);
    }
    // The fixture puts one rim in each group, so the first object stands for the whole group.
    bool rimShown(int g) { return (*car->rings->group(g))[0]->activeSelf(); }
    bool windowOpen() { return f.shop->shopWindow->activeSelf(); }
};

TEST_F(Panels, PriceLabelsArePlainDigitsAndLocksFollowOwnership) {
    auto& rims = panel<T_RingSelection>();
    f.store().setInt("1Wheel2", 3);
    f.store().setInt("1Wheel3", 1); // not the owned marker
    start();
    // The test never assigns rims.rings; the panel has found the applier of the selected car
    // itself.
    EXPECT_EQ(rims.rings, car->rings);
    EXPECT_EQ(f.shop->WheelPriceTexts[1]->text, "1500");
    EXPECT_EQ(f.shop->WheelPriceTexts[3]->text, "4000");
    // Item 0 is open without a key, item 1 is locked for want of one, item 2 is open with the
    // value 3, and item 3 stays locked because its value is 1.
    EXPECT_EQ(std::vector<bool>({f.locked(ItemType::Wheel, 0), f.locked(ItemType::Wheel, 1),
                                 f.locked(ItemType::Wheel, 2), f.locked(ItemType::Wheel, 3)}),
              std::vector<bool>({false, true, false, true}));
}

TEST_F(Panels, NotOwnedRimPreviewsAndWaitsThenBackRestoresTheFittedOne) {
    auto& rims = panel<T_RingSelection>();
    start();
    rims.SelectWheel(3);
    EXPECT_TRUE(rimShown(3));
    EXPECT_FALSE(rimShown(0));
    // getInt() also gives 0 for a missing key, so this proves only that the preview did not store
    // 3.
    EXPECT_EQ(f.getInt("1WheelID"), 0);
    EXPECT_TRUE(windowOpen());
    // BuyItem() takes no arguments, so the shop itself has to remember which item of which family
    // is on offer.
    EXPECT_EQ(f.shop->itemID, 3);
    EXPECT_EQ(f.shop->itemType, ItemType::Wheel);

    rims.wheelbackButtonpanel();
    EXPECT_TRUE(rimShown(0));
    EXPECT_FALSE(rimShown(3));
}

TEST_F(Panels, OwnedItemFitsAtOnceAndClosesAPendingOffer) {
    auto& rims = panel<T_RingSelection>();
    f.store().setInt("1Wheel2", 3);
    start();
    // Item 3 is not owned and leaves an offer open, which gives the tap on the owned item 2
    // something to close.
    rims.SelectWheel(3);
    ASSERT_TRUE(windowOpen());
    rims.SelectWheel(2);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(f.getInt("1WheelID"), 2);
    // Back goes to the stored item, which is now 2 and no longer 0, so rim 2 stays on.
    rims.wheelbackButtonpanel();
    EXPECT_TRUE(rimShown(2));
}

TEST_F(Panels, BoughtPreviewBecomesTheFittedItem) {
    auto& spoilers = panel<T_SpoilerSelection>();
    start();
    // Spoiler 2 costs 2500, so 3000 covers it and leaves 500.
    f.money->totalMoney = 3000;
    spoilers.SelectSpoiler(2);
    f.shop->BuyItem();
    EXPECT_EQ(f.money->totalMoney, 500);
    EXPECT_EQ(f.getInt("1SpoilerID"), 2);
    EXPECT_FALSE(f.locked(ItemType::Spoiler, 2));
    // Back would undo an unpaid preview; here it must keep spoiler 2, because the purchase stored
    // it as fitted.
    spoilers.spoilerbackbutton();
    EXPECT_TRUE(car->spoiler->Spoilers[2]->activeSelf());
}

TEST_F(Panels, EveryFamilyPreviewsFitsAndOffers) {
    auto& spoiler = panel<T_SpoilerSelection>();
    auto& neon = panel<Tuning_Neon_Selection>();
    auto& egzoz = panel<T_Egzoz_Selection>();
    auto& kit = panel<T_Ekparca_Selection>();
    auto& sub = panel<T_Subwoofer_Selection>();
    auto& rimColor = panel<T_Wheel_Color_Selection>();
    auto& light = panel<T_LightColor_selection>();
    auto& windows = panel<T_WindowsColor_Selection>();
    auto& wrap = panel<T_PatternTexture_Selection>();
    start();
    // Each panel names its select method differently and each family shows its result elsewhere,
    // so a row wraps both in closures and one loop can test them all. Rims and body colour have
    // their own tests.
    struct Family {
        ItemType type;
        std::function<void(int)> select;
        std::function<bool(int)> shows;
    } families[] = {
        {ItemType::Spoiler, [&](int i) { spoiler.SelectSpoiler(i); },
         [&](int i) { return car->spoiler->Spoilers[i]->activeSelf(); }},
        {ItemType::Neon, [&](int i) { neon.SelectNeon(i); },
         [&](int i) { return car->neons->Neons[i]->activeSelf(); }},
        {ItemType::Egzoz, [&](int i) { egzoz.SelectEgzoz(i); },
         [&](int i) { return car->egzoz->Egzozs[i]->activeSelf(); }},
        {ItemType::EkParca, [&](int i) { kit.SelectEkParca(i); },
         [&](int i) { return (*car->kits->group(i))[0]->activeSelf(); }},
        {ItemType::Subwoofer, [&](int i) { sub.SelectSubwoofer(i); },
         [&](int i) { return (*car->subwoofer->group(i))[0]->activeSelf(); }},
        {ItemType::WheelColor, [&](int i) { rimColor.SelectWheelColor(i); },
         [&](int i) { return f.rimMaterial.color() == test::fixtureColors[i]; }},
        {ItemType::LightColor, [&](int i) { light.SelectColor(i); },
         [&](int i) { return car->lights->lights[0]->color == test::fixtureColors[i]; }},
        {ItemType::WindowsColor, [&](int i) { windows.SelectColor(i); },
         [&](int i) {
             // Slot 0 of the body renderer holds the glass material, matching windowsIndex in the
             // fixture.
             return car->bodyRenderer->renderedMaterial(0)->color() == test::fixtureColors[i];
         }},
        {ItemType::PatternTexture, [&](int i) { wrap.SelectColor(i); },
         [&](int i) {
             // Slot 1 is the body paint, which carries the wrap. The fixture has three wraps, so 2
             // is the highest index this loop may use.
             return car->bodyRenderer->renderedMaterial(1)->getTexture("_DiffuseMap") ==
                    f.wraps[i].get();
         }},
    };
    for (auto& fam : families) {
        std::string word(keys::familyWord(fam.type));
        // Item 1 becomes owned after the panels have started, so the selection has to read
        // ownership from the store at the time of the tap.
        f.store().setInt("1" + word + "1", 3);
        fam.select(2);
        EXPECT_TRUE(fam.shows(2)) << word;
        EXPECT_TRUE(windowOpen()) << word;
        EXPECT_EQ(f.shop->itemType, fam.type) << word;
        EXPECT_EQ(f.getInt("1" + word + "ID"), 0) << word;
        // Fitting the owned item also closes the window, so the next family starts with no offer
        // left over.
        fam.select(1);
        EXPECT_TRUE(fam.shows(1)) << word;
        EXPECT_FALSE(windowOpen()) << word;
        EXPECT_EQ(f.getInt("1" + word + "ID"), 1) << word;
    }
}

TEST_F(Panels, BodyColourOfferHidesTheSliderPanelAndAFitStoresTheSliderValue) {
    auto& body = panel<T_Body_Color_Selection>();
    // Unlike the applier, the slider and its panel are references the test has to hand over before
    // start().
    body.reflectionsliderPanel = f.shop->reflectionsliderPanel;
    body.reflectionSlider = f.reflectionSlider;
    f.store().setFloat("1_ReflectionStrength", 0.3f);
    start();
    EXPECT_FLOAT_EQ(f.reflectionSlider->value(), 0.3f);
    EXPECT_TRUE(f.shop->reflectionsliderPanel->activeSelf());

    body.SelectColor(5); // car 1 owns only its factory colour 2
    EXPECT_FALSE(f.shop->reflectionsliderPanel->activeSelf());
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(f.bodyColor(*car), test::fixtureColors[5]);

    // Moving the slider without notifying leaves the store at 0.3, so the 0.9 found below can only
    // have been written by SelectColor() reading the slider.
    f.reflectionSlider->setValueWithoutNotify(0.9f);
    body.SelectColor(2);
    EXPECT_TRUE(f.shop->reflectionsliderPanel->activeSelf());
    EXPECT_FALSE(windowOpen());
    EXPECT_FLOAT_EQ(f.store().getFloat("1_ReflectionStrength"), 0.9f);
    EXPECT_EQ(f.getInt("1BodyColorID"), 2);

    body.reflectionSliderButton(0.15f); // free, whatever colour is shown
    EXPECT_FLOAT_EQ(f.store().getFloat("1_ReflectionStrength"), 0.15f);
    // Colour 6 is only previewed, so back has to restore colour 2 together with the strength of
    // 0.15 stored just before.
    body.SelectColor(6);
    body.Colorbackbutton();
    EXPECT_EQ(f.bodyColor(*car), test::fixtureColors[2]);
    EXPECT_FLOAT_EQ(car->bodyRenderer->renderedMaterial(1)->getFloat("_ReflectionStrength"), 0.15f);
}

TEST_F(Panels, ReopenedPanelShowsTheLocksOfTheCarNowShown) {
    panel<T_RingSelection>();
    // start() activates every car, so the second one is switched off again afterwards to leave
    // only car 1 showing.
    TuningCar& other = f.addCar(2);
    f.store().setInt("2Wheel3", 3);
    start();
    other.root->setActive(false);
    EXPECT_TRUE(f.locked(ItemType::Wheel, 3));
    // The cars and the selected index change while the panels are off, so only switching them on
    // again can refresh the locks.
    panels->setActive(false);
    car->root->setActive(false);
    other.root->setActive(true);
    f.store().setInt("SelectedPlayerCarIndex", 2);
    panels->setActive(true);
    // No frame runs in between: the refresh has to happen during setActive(true) itself.
    EXPECT_FALSE(f.locked(ItemType::Wheel, 3));
}

TEST_F(Panels, SubwooferPanelWithoutAnApplierLogsAndChangesNothing) {
    // f.start() would activate the car, so this test leaves it off and brings up the shop and
    // panels by hand.
    car->root->setActive(false);
    car->root->setName("Elsewhere");
    auto& sub = panel<T_Subwoofer_Selection>();
    // Item 1 costs 1500 and is not owned, so a refresh would lock it; an overlay that stays off
    // shows that none took place.
    f.shop->SubwooferLocks[1]->setActive(false);
    f.ui->setActive(true);
    panels->setActive(true);
    w.frames(1);
    EXPECT_TRUE(w.log.contains("no Subwoofer_Tuning"));
    EXPECT_FALSE(f.locked(ItemType::Subwoofer, 1)); // overlays untouched
    f.shop->ShowWindow(false);
    sub.SelectSubwoofer(2);
    sub.Subwooferbackbutton();
    EXPECT_FALSE(windowOpen());
    // itemType was not touched by the selection, which would have set it to Subwoofer.
    EXPECT_EQ(f.shop->itemType, ItemType::Spoiler);
}

TEST_F(Panels, WindowTintOverlaysKeepTheirAuthoredStateWithoutAnApplier) {
    car->root->setName("Elsewhere");
    panel<T_WindowsColor_Selection>();
    // Both overlays are set opposite to what a refresh would give: item 0 is free and item 2 is
    // not owned.
    f.shop->WindowscolorLocks[0]->setActive(true);
    f.shop->WindowscolorLocks[2]->setActive(false);
    f.ui->setActive(true);
    panels->setActive(true);
    w.frames(1);
    EXPECT_TRUE(f.locked(ItemType::WindowsColor, 0));
    EXPECT_FALSE(f.locked(ItemType::WindowsColor, 2));
}

// Tiles as the shop prefab builds them: the lock overlay beside an "Owned" and a "Fitted" badge.
TEST_F(Panels, TilesMarkTheFittedItemAndTheOwnedOnes) {
    std::vector<Object*> owned, fitted;
    // A reference, so the assignments below replace the shop's own overlays with ones that have
    // badges as siblings.
    auto& locks = f.shop->locks(ItemType::Wheel);
    for (std::size_t i = 0; i < locks.size(); ++i) {
        Object& tile = f.s.createObject("Tile" + std::to_string(i), f.ui);
        locks[i] = &f.s.createObject("Lock", &tile);
        owned.push_back(&f.s.createObject("Owned", &tile));
        fitted.push_back(&f.s.createObject("Fitted", &tile));
    }
    // One letter per tile: F fitted, O owned but not fitted, - neither. A question mark means both
    // badges are on, which no expected string contains.
    auto marks = [&] {
        std::string m;
        for (std::size_t i = 0; i < owned.size(); ++i)
            m += fitted[i]->activeSelf() ? (owned[i]->activeSelf() ? '?' : 'F')
                                         : (owned[i]->activeSelf() ? 'O' : '-');
        return m;
    };
    auto& rims = panel<T_RingSelection>();
    f.store().setInt("1Wheel2", 3);
    start();
    EXPECT_EQ(marks(), "F-O-");

    rims.SelectWheel(2);
    EXPECT_EQ(marks(), "O-F-") << "an owned tap is fitted at once";
    rims.SelectWheel(3);
    EXPECT_EQ(marks(), "O-F-") << "a preview is not fitted";
    // Exactly the price of item 3, whose offer is still open from the preview.
    f.money->totalMoney = 4000;
    f.shop->BuyItem();
    EXPECT_EQ(marks(), "O-OF") << "the bought item is fitted";

    // A fitted key naming an item never bought marks nothing fitted.
    f.store().setInt("1WheelID", 1);
    // Item 1 has no owned key, so it gets neither badge, while 0, 2 and 3 fall back to owned.
    rims.UpdateLocks();
    EXPECT_EQ(marks(), "O-OO");
}

} // namespace
} // namespace kerbside
