// The money ad: 5000 through the wallet's count-up for each view watched to the end, nothing
// for a skipped or failed one, straight into the store when the scene has no wallet, and the
// wallet's own mends when the reward meets another count-up or a scene change.
#include "ads/odullu.h"

#include "ad_fixture.h"

#include "core/T_Money.h"

namespace kerbside::test {
namespace {

struct MoneyAdTest : ::testing::Test {
    AdWorld a;
    odullu* ad = nullptr;
    T_Money* wallet = nullptr;

    int stored() const { return a.t.store->getInt("totalMoneyKey"); }

    void start(bool withWallet = true) {
        a.t.store->setInt("FirstRunMoney", 3); // no starting money mixed in
        a.t.store->setInt("totalMoneyKey", 1000);
        Scene& s = a.t.emptyScene();
        if (withWallet) wallet = &s.createObject("Wallet").add<T_Money>();
        ad = &s.createObject("Ads").add<odullu>();
        a.t.frames(1);
        a.letLoad();
    }
    // Shows the ad, watches it for `seconds`, closes it.
    void view(double seconds) {
        ad->Reklamİzlet();
        ASSERT_TRUE(a.adUp());
        a.watch(seconds);
        a.close();
    }
};

TEST_F(MoneyAdTest, PaysExactly5000ThroughTheCountUpStoringOnce) {
    start();
    ad->Reklamİzlet();
    a.watch(15.0);
    std::vector<int> seen;
    a.close();
    for (int i = 0; i < 90; ++i) {
        seen.push_back(stored());
        a.t.frames(1);
    }
    EXPECT_EQ(stored(), 6000);
    EXPECT_EQ(wallet->GetMoney(), 6000);
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
        changes += seen[i] != seen[i - 1];
    EXPECT_LE(changes + (seen.front() != 1000), 1) << "the store changes once, at the end";
}

TEST_F(MoneyAdTest, PaysForEveryCompletedViewOnly) {
    struct Case {
        const char* name;
        AdMode mode;
        std::vector<double> views; // seconds watched before closing
        int paid;
    } cases[] = {
        {"two completed views", AdMode::Fill, {15.0, 16.0}, 10000},
        {"skipped", AdMode::Fill, {3.0}, 0},
        {"fail-show", AdMode::FailShow, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a.ads->setMode(c.mode);
        start();
        for (double seconds : c.views) {
            view(seconds);
            a.letLoad(); // the close asked for the next one
        }
        if (c.mode == AdMode::FailShow) {
            ad->Reklamİzlet();
            EXPECT_FALSE(a.adUp());
            EXPECT_TRUE(a.t.log.contains("failed to show"));
        }
        a.t.seconds(2.0);
        EXPECT_EQ(stored(), 1000 + c.paid);
        a.ads->setMode(AdMode::Fill);
    }
}

TEST_F(MoneyAdTest, WithoutAWalletPaysIntoTheStore) {
    start(false);
    view(15.0);
    EXPECT_EQ(stored(), 6000);
    EXPECT_TRUE(a.t.log.contains("no T_Money"));
}

TEST_F(MoneyAdTest, RewardMeetsAnotherCountUpOrASceneChange) {
    start();
    wallet->SetMoney(700); // a level reward still counting
    view(15.0);
    a.t.seconds(2.0);
    EXPECT_EQ(stored(), 6700);

    a.letLoad();
    view(15.0);       // the reward starts its count-up in this frame
    a.t.emptyScene(); // and the scene ends before it finishes
    EXPECT_EQ(stored(), 11700);
}

} // namespace
} // namespace kerbside::test
