// BUY in the garage asks first: the question names the car and its price in the player's
// language, Cancel spends nothing, Buy buys once through the garage's own purchase, and a
// refusal still opens the not-enough-money window.
#include "core/CarPurchaseQuestion.h"
#include "core/MainMenu.h"
#include "core/T_Money.h"
#include "settings/GameLanguage.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// A returning player's garage, stopped on car 3 and ready to buy. Each instance has its own world
// and store, so purchases do not carry over between tests.
struct Garage {
    test::TestWorld w;
    Scene* s = nullptr;

    // The store is filled inside the initializer, so the wallet and language are in place before
    // the world is built and the scene loads.
    explicit Garage(int money, const std::string& language = "english")
        : w([&] {
              auto store = std::make_unique<Store>();
              store->setInt("Startgame", 1);
              store->setInt("npa", 1);
              store->setInt("FirstRunMoney", 3);
              store->setInt("totalMoneyKey", money);
              store->setString("GameLanguage", language);
              return store;
          }()) {
        s = &w.load("MainMenu");
        w.frames(2);
        // Ridge Pickup, 32,000 $.
        for (int i = 0; i < 3; ++i)
            MainMenu::Instance(*s)->PositiveCarIndex();
        w.frames(1);
    }
    void tap(const std::string& path) {
        Object* o = s->findByPath(path);
        // ASSERT leaves only this helper, not the calling test, so after a missing path the test
        // goes on without the click.
        ASSERT_NE(o, nullptr) << path;
        o->get<Button>()->click();
        w.frames(1);
    }
    // Also false when a parent is hidden. The path must exist, as the lookup is not checked for
    // null.
    bool shown(const std::string& path) { return s->findByPath(path)->activeInHierarchy(); }
    // The live wallet; the tests read totalMoneyKey separately to check what was stored.
    int money() { return s->findFirst<T_Money>()->totalMoney; }
    // The first 3 is the car's index within the key, the second is the value that marks it as
    // owned.
    bool owned() { return w.store->getInt("Car3") == 3; }
};

TEST(CarPurchaseQuestion, AsksWithTheCarsNameAndPriceAndCancelSpendsNothing) {
    Garage g(40000);
    g.tap("Canvas/SelectCarPanel/BuyButton");
    ASSERT_TRUE(g.shown("Canvas/CarQuestion"));
    EXPECT_EQ(g.s->findByPath("Canvas/CarQuestion/Question")->get<Text>()->text,
              "Buy Ridge Pickup for 32,000 $?");
    EXPECT_EQ(g.money(), 40000) << "asking spends nothing";
    g.tap("Canvas/CarQuestion/CancelButton");
    EXPECT_FALSE(g.shown("Canvas/CarQuestion"));
    // Leaves time for a delayed purchase to show itself before the wallet is read again.
    g.w.seconds(2);
    EXPECT_EQ(g.money(), 40000);
    EXPECT_FALSE(g.owned());
    EXPECT_EQ(g.w.store->getInt("totalMoneyKey"), 40000);
}

TEST(CarPurchaseQuestion, BuySpendsThePriceOnceAndShowsTheCarSelected) {
    Garage g(40000);
    g.tap("Canvas/SelectCarPanel/BuyButton");
    g.tap("Canvas/CarQuestion/BuyButton");
    g.w.seconds(2);
    EXPECT_FALSE(g.shown("Canvas/CarQuestion"));
    // 40,000 less one price of 32,000. The two seconds above would expose a second charge.
    EXPECT_EQ(g.money(), 8000);
    EXPECT_EQ(g.w.store->getInt("totalMoneyKey"), 8000);
    EXPECT_TRUE(g.owned());
    EXPECT_EQ(g.w.store->getInt("SelectedPlayerCarIndex"), 3);
    EXPECT_TRUE(g.shown("Canvas/SelectCarPanel/SelectButton"));
    EXPECT_EQ(g.s->findByPath("Canvas/SelectCarPanel/SelectButton")->get<Text>()->text, "SELECTED");
    EXPECT_FALSE(g.shown("Canvas/SelectCarPanel/BuyButton"));
}

// 31,999 is one short of the price. The question still appears, so the money check is felt only
// when Buy is pressed.
TEST(CarPurchaseQuestion, ARefusalAfterTheQuestionOpensTheNotEnoughMoneyWindowInEitherLanguage) {
    for (const char* language : {"english", "turkish"}) {
        // A new garage for each language, because the language is read from the store it is built
        // with.
        Garage g(31999, language);
        g.tap("Canvas/SelectCarPanel/BuyButton");
        if (std::string(language) == "turkish") {
            EXPECT_EQ(g.s->findByPath("Canvas/CarQuestion/Question")->get<Text>()->text,
                      "Ridge Pickup, 32,000 $ karşılığında satın alınsın mı?");
        }
        g.tap("Canvas/CarQuestion/BuyButton");
        EXPECT_TRUE(g.shown("Canvas/NotEnoughMoney")) << language;
        EXPECT_EQ(g.money(), 31999);
        EXPECT_FALSE(g.owned());
        const std::string body = g.s->findByPath("Canvas/NotEnoughMoney/Body")->get<Text>()->text;
        // The English sentence doubles as the key given to Say, so the Turkish case compares the
        // window with the game's own translation instead of repeating it here.
        EXPECT_EQ(body, std::string(language) == "turkish"
                            ? g.s->findFirst<GameLanguage>()->Say(
                                  "Sorry, you don't have enough money to buy it. You can earn "
                                  "money by visiting the store.")
                            : "Sorry, you don't have enough money to buy it. You can earn "
                              "money by visiting the store.");
    }
}

} // namespace
} // namespace kerbside
