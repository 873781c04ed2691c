// The tuning shop: free defaults, factory colours, purchases and the option buttons.

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"
#include "tuning/T_Shop.h"
#include "tuning/tuning_fixture.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using test::TestWorld;
using test::TuningFixture;

// Runs the tuning shop over a test store: a fixture adds the shop, starts it and then puts 10000
// in the live wallet. Tests that need a certain car write SelectedPlayerCarIndex, and buy makes an
// item pending and confirms it. They then compare the wallet, the windows and the stored keys,
// where 3 under a car, family and item key means owned, and the matching ID key holds the item the
// car wears. The last test leaves the fixture aside and clicks through the real MainMenu scene to
// the confirmation window.
struct Shop : ::testing::Test {
    TestWorld w;
    // Built from w, so it has to stay declared after it: members are constructed in declaration
    // order.
    TuningFixture f{w};
    void SetUp() override {
        f.addShop();
        f.start();
        // Set on the live wallet rather than in the store; tests that need an exact balance
        // overwrite it the same way.
        f.money->totalMoney = 10000;
    }
    // Makes item `id` of `type` pending and confirms it.
    void buy(ItemType type, int id) {
        // BuyItem takes no arguments and works from these two fields, so both must be set before
        // it runs.
        f.shop->itemType = type;
        f.shop->itemID = id;
        // The confirmation is opened first, so that a test finding shopWindow inactive afterwards
        // knows BuyItem closed it.
        f.shop->ShowWindow(true);
        f.shop->BuyItem();
    }
};

TEST_F(Shop, FirstRunGivesEveryCarItemZeroOfTenFamiliesAndTheFactoryColours) {
    int cars = f.s.system<VehiclePackage>().templateCount();
    for (int car = 0; car < cars; ++car)
        for (int type = 0; type < keys::itemTypeCount; ++type) {
            auto family = static_cast<ItemType>(type);
            // Ten of the eleven families give item 0 to every car, hence 3. Body colour is the
            // exception, because a car owns its factory colour, which need not be colour 0.
            int expected = family == ItemType::BodyColor ? 0 : 3;
            if (family == ItemType::BodyColor && car < 16)
                expected = car == 0 || car == 15 ? 3 : 0; // their factory colour is 0
            EXPECT_EQ(f.getInt(keys::carItem(car, family, 0)), expected)
                << keys::carItem(car, family, 0);
        }
    // A factory colour takes two keys that must agree: the ID holds the colour index, and the key
    // ending in that index holds 3. Car 1 has ID 2, so "1BodyColor2" is the owned one; car 9 has
    // ID 4 and "9BodyColor4".
    EXPECT_EQ(f.getInt("1BodyColorID"), 2);
    EXPECT_EQ(f.getInt("1BodyColor2"), 3);
    EXPECT_EQ(f.getInt("9BodyColorID"), 4);
    EXPECT_EQ(f.getInt("9BodyColor4"), 3);
    EXPECT_EQ(f.getInt("FirstColor"), 3);
    // Cars from 16 on get no factory colour. hasKey is used because getInt could not tell an
    // absent key from a stored 0.
    for (const char* key : {"16BodyColorID", "16BodyColor0", "17BodyColor2"})
        EXPECT_FALSE(f.store().hasKey(key)) << key;
}

TEST_F(Shop, FactoryColoursAreWrittenOnlyOnce) {
    // The two edits must fare differently. The changed colour 4 has to survive a restart, while
    // the free wheel, cleared to 0, has to come back as 3, because free items are granted at every
    // start.
    f.store().setInt("1BodyColorID", 4);
    f.store().setInt("1Wheel0", 0);
    // A second start of the shop over the same saved state.
    Object& ui = w.scene().createObject("UI2");
    // No frame runs before the checks, so the defaults must be written while the component is
    // being added.
    ui.add<T_Shop>();
    EXPECT_EQ(f.getInt("1BodyColorID"), 4);
    EXPECT_EQ(f.getInt("1Wheel0"), 3);
}

TEST_F(Shop, MoneyEqualToThePriceBuysAndOneLessRefuses) {
    // Wheel 1 costs exactly this much, so the purchase must go through and leave 1500 - 1500 = 0,
    // both in the wallet and under totalMoneyKey.
    f.money->totalMoney = 1500;
    f.store().setInt("SelectedPlayerCarIndex", 2);
    buy(ItemType::Wheel, 1);
    EXPECT_EQ(f.money->totalMoney, 0);
    EXPECT_EQ(f.getInt("totalMoneyKey"), 0);
    EXPECT_EQ(f.getInt("2Wheel1"), 3);
    // Buying also fits the item: the ID moves to 1 along with the ownership key.
    EXPECT_EQ(f.getInt("2WheelID"), 1);
    EXPECT_FALSE(f.locked(ItemType::Wheel, 1));
    EXPECT_FALSE(f.shop->shopWindow->activeSelf());
    EXPECT_FALSE(f.shop->showbuycoinWindow->activeSelf());

    // One short of wheel 2's price of 2500. The refusal must leave the balance, the ownership key
    // and the fitted wheel 1 as they were, and swap the confirmation for the window that offers
    // coins.
    f.money->totalMoney = 2499;
    buy(ItemType::Wheel, 2);
    EXPECT_EQ(f.money->totalMoney, 2499);
    EXPECT_FALSE(f.store().hasKey("2Wheel2"));
    EXPECT_EQ(f.getInt("2WheelID"), 1);
    EXPECT_TRUE(f.locked(ItemType::Wheel, 2));
    EXPECT_TRUE(f.shop->showbuycoinWindow->activeSelf());
    EXPECT_FALSE(f.shop->shopWindow->activeSelf());
}

TEST_F(Shop, ShortMoneyForABodyColourStillShowsTheReflectionPanel) {
    f.store().setInt("SelectedPlayerCarIndex", 3);
    // Hidden beforehand, so that finding it active below proves the refused purchase brought it
    // up.
    f.shop->ReflectionsliderPanel(false);
    f.money->totalMoney = 10;
    buy(ItemType::BodyColor, 3);
    EXPECT_TRUE(f.shop->reflectionsliderPanel->activeSelf());
    EXPECT_FALSE(f.store().hasKey("3BodyColor3"));
    EXPECT_FALSE(f.shop->shopWindow->activeSelf());
}

TEST_F(Shop, OptionButtonsFollowTheSelectedCar) {
    // Entry 0 belongs to car 0, which is selected here because no index was stored. A count of 2
    // enables buttons 0 and 1, and a count of 1 enables button 0 only.
    f.shop->carSubwooferCount[0] = 2;
    f.shop->carEkParcaCount[0] = 1;
    // The button states are refreshed from the counts during a frame, so changed counts show only
    // after one has run.
    w.frames(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.shop->SubwooferButtons[i]->interactable, i < 2) << i;
        EXPECT_EQ(f.shop->EkParcaButtons[i]->interactable, i < 1) << i;
    }
    // Item 2 lies beyond car 0's count of 2, yet the purchase is stored and its button enabled at
    // once. The next frame applies the count again, and since 2 < 2 is false the button goes off,
    // though the item stays owned.
    buy(ItemType::Subwoofer, 2);
    EXPECT_TRUE(f.shop->SubwooferButtons[2]->interactable);
    EXPECT_EQ(f.getInt("0Subwoofer2"), 3);
    w.frames(1);
    EXPECT_FALSE(f.shop->SubwooferButtons[2]->interactable);
}

TEST_F(Shop, ACarTheOptionTablesDoNotCoverTakesNoOptionsAndIsReportedOnce) {
    f.store().setInt("SelectedPlayerCarIndex", 30);
    // Several frames, because the buttons are refreshed repeatedly: a report made on each refresh
    // would give more than the single line expected below.
    w.frames(5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(f.shop->SubwooferButtons[i]->interactable) << i;
        EXPECT_FALSE(f.shop->EkParcaButtons[i]->interactable) << i;
    }
    int reports = 0;
    for (auto& line : w.log.lines)
        reports += line.find("no entry for car 30") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(Shop, PurchasesOutsideTheTablesTakeNothingAndStoreNothing) {
    // Wheel 4 and -1 lie on either side of the item range, type 11 is one past the last family,
    // and cars 25 and 500 have no entry in the tables their purchases consult.
    struct Case {
        ItemType type;
        int item;
        int car;
    } cases[] = {
        {ItemType::Wheel, 4, 0},           {ItemType::Wheel, -1, 0},
        {static_cast<ItemType>(11), 0, 0}, {ItemType::Subwoofer, 1, 25},
        {ItemType::Spoiler, 1, 500},
    };
    // With 20 entries the last car covered is 19, which puts car 25 outside.
    f.shop->carSubwooferCount.resize(20);
    for (auto& c : cases) {
        f.store().setInt("SelectedPlayerCarIndex", c.car);
        // Counted after the selected car is stored, since that write may itself add a key.
        // Comparing the total catches a stray write under whatever name.
        std::size_t keysBefore = f.store().entries().size();
        int logged = static_cast<int>(w.log.errors.size());
        buy(c.type, c.item);
        EXPECT_EQ(f.money->totalMoney, 10000);
        EXPECT_EQ(f.store().entries().size(), keysBefore);
        // The log keeps growing over the cases, so each one is measured against its own starting
        // size: exactly one error per refused purchase.
        EXPECT_EQ(static_cast<int>(w.log.errors.size()), logged + 1);
        EXPECT_FALSE(f.shop->shopWindow->activeSelf());
    }
}

TEST_F(Shop, EveryFamilyReadsItsOwnPricesLocksAndLabels) {
    T_Shop& s = *f.shop;
    // Compared by address: a family must get its own tables, not a neighbour's.
    struct Case {
        ItemType type;
        const void* prices;
        const void* locks;
        const void* texts;
    } cases[] = {
        {ItemType::Spoiler, &s.spoilerPrice, &s.spoilerLocks, &s.spoilerPriceTexts},
        {ItemType::Wheel, &s.WheelPrice, &s.WheelLocks, &s.WheelPriceTexts},
        {ItemType::Neon, &s.NeonPrice, &s.NeonLocks, &s.NeonPriceTexts},
        {ItemType::BodyColor, &s.BodycolorPrice, &s.BodycolorLocks, &s.BodycolorPriceTexts},
        {ItemType::WheelColor, &s.WheelcolorPrice, &s.WheelcolorLocks, &s.WheelcolorPriceTexts},
        {ItemType::WindowsColor, &s.WindowscolorPrice, &s.WindowscolorLocks,
         &s.WindowscolorPriceTexts},
        {ItemType::LightColor, &s.LightcolorPrice, &s.LightcolorLocks, &s.LightcolorPriceTexts},
        {ItemType::PatternTexture, &s.PatternTexturePrice, &s.PatternTextureLocks,
         &s.PatternTexturePriceTexts},
        {ItemType::Egzoz, &s.EgzozPrice, &s.EgzozLocks, &s.EgzozPriceTexts},
        {ItemType::Subwoofer, &s.SubwooferPrice, &s.SubwooferLocks, &s.SubwooferPriceTexts},
        {ItemType::EkParca, &s.EkParcaPrice, &s.EkParcaLocks, &s.EkParcaPriceTexts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(&s.prices(c.type), c.prices);
        EXPECT_EQ(&s.locks(c.type), c.locks);
        EXPECT_EQ(&s.priceTexts(c.type), c.texts);
    }
    // The families run from 0 to 10, so these are the nearest values outside. The lookups return
    // references, and for such a type they must refer to an empty list, which a caller can loop
    // over without reading anything.
    for (ItemType outside : {static_cast<ItemType>(-1), static_cast<ItemType>(11)}) {
        EXPECT_TRUE(s.prices(outside).empty());
        EXPECT_TRUE(s.locks(outside).empty());
        EXPECT_TRUE(s.priceTexts(outside).empty());
    }
}

} // namespace
} // namespace kerbside

namespace kerbside {
namespace {

// The confirmation names what is on sale, on the real garage: the tile's name and its price
// as money text.
TEST(ShopConfirmation, NamesTheItemAndItsPrice) {
    // Startgame has to be in the store before the scene loads, so the store is filled first and
    // its ownership then passes to the world.
    auto store = std::make_unique<Store>();
    store->setInt("Startgame", 1);
    test::TestWorld w(std::move(store));
    Scene& s = w.load("MainMenu");
    w.frames(1);
    // The order matters: each click opens the panel that holds the next button, and the click on
    // Item1 brings up the confirmation. A frame follows each click so that the interface can
    // react.
    for (const char* path :
         {"Canvas/SelectCarPanel/ModCarPanel", "Canvas/TuningShop/Menu/WheelButton",
          "Canvas/TuningShop/Panels/WheelPanel/Items/Item1"}) {
        Object* o = s.findByPath(path);
        // ASSERT ends the test on a wrong path, so the click below never goes through a null
        // pointer.
        ASSERT_TRUE(o && o->get<Button>()) << path;
        o->get<Button>()->click();
        w.frames(1);
    }
    // activeInHierarchy also requires every parent to be active, so the window must really be open
    // and not merely switched on under a hidden shop.
    ASSERT_TRUE(s.findByPath("Canvas/TuningShop/ConfirmWindow")->activeInHierarchy());
    EXPECT_EQ(s.findByPath("Canvas/TuningShop/ConfirmWindow/Item")->get<Text>()->text,
              "Five spoke, 1,200 $");
}

} // namespace
} // namespace kerbside
