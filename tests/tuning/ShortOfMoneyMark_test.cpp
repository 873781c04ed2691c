// Prices the wallet cannot pay are marked before they are pressed: the stance's price line,
// the upgrade prices and the shop's tiles, in the short-of-money colour, and back to their
// own colour once the money is there.
#include "tuning/ShortOfMoneyMark.h"

#include "core/T_Money.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

TEST(ShortOfMoneyMark, ReadsTheAmountFromTheDigitsOfAnyLabel) {
    struct Case {
        const char* text;
        std::int64_t amount;
    };
    for (Case c :
         {Case{"2,500 $", 2500}, Case{"Keep this stance for 2,500 $", 2500}, Case{"1500", 1500},
          Case{"Completed", -1}, Case{"", -1}, Case{"99999999999999999999999 $", -1}})
        EXPECT_EQ(ShortOfMoneyMark::amountIn(c.text), c.amount) << c.text;
}

TEST(ShortOfMoneyMark, AnUnaffordableStanceAndUpgradeAreMarkedBeforeTheyArePressed) {
    auto store = std::make_unique<Store>();
    store->setInt("Startgame", 1);
    store->setInt("npa", 1);
    store->setInt("FirstRunMoney", 3);
    store->setInt("totalMoneyKey", 2400);
    test::TestWorld w(std::move(store));
    Scene& s = w.load("MainMenu");
    w.frames(2);
    const std::string stance = "Canvas/SelectCarPanel/ModCarPanel/StancePanel/";
    s.findByPath(stance + "StanceButton")->get<Button>()->click();
    w.frames(1);
    s.findByPath(stance + "Menu/FrontOffset")->get<Slider>()->setValue(0.05f);
    w.frames(2);
    Object* price = s.findByPath(stance + "Menu/BuyPrice");
    ASSERT_TRUE(price->activeInHierarchy());
    auto* mark = price->get<ShortOfMoneyMark>();
    EXPECT_TRUE(mark->marked()) << "2,400 $ of 2,500 $";
    EXPECT_EQ(price->get<Text>()->color, mark->shortColor);

    s.findFirst<T_Money>()->ChangeMoney(100);
    w.frames(1);
    EXPECT_FALSE(mark->marked()) << "2,500 $ is enough";
    EXPECT_NE(price->get<Text>()->color, mark->shortColor);

    // The upgrade prices start at 1,200 $ and more: 2,500 $ pays some and not others.
    s.findFirst<T_Money>()->ChangeMoney(-2500);
    Scene& again = w.load("MainMenu");
    w.frames(2);
    again.findByPath("Canvas/SelectCarPanel/ModCarPanel/UpgradePanel/UpgradeButton")
        ->get<Button>()
        ->click();
    w.frames(2);
    for (const char* line : {"Engine", "Speed", "Brake"}) {
        Object* p = again.findByPath(
            std::string("Canvas/SelectCarPanel/ModCarPanel/UpgradePanel/Menu/") + line + "/Price");
        ASSERT_NE(p, nullptr) << line;
        EXPECT_TRUE(p->get<ShortOfMoneyMark>()->marked()) << line << " with no money";
    }
}

} // namespace
} // namespace kerbside
