// The obstacle set on the real game scene: the grace time of a new run, items only in
// PickUp, passed rows scoring in Free, and items handed back two levels up.
#include "minigame/kx_ObstaclesManager.h"

#include "minigame/kx_GameManager.h"
#include "minigame/kx_ItemPickUp.h"
#include "minigame/kx_ObstacleCollision.h"
#include "minigame/kx_PlayerLanes.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

struct GameScene {
    explicit GameScene(int mode) {
        t.store->setInt(kx_GameManager::ModeKey, mode);
        t.load("Game");
        game = kx_GameManager::Instance();
        obstacles = t.scene().findFirst<kx_ObstaclesManager>();
    }
    void start() {
        game->StartGame();
        // The player stays out of every row's way.
        Object* player = t.scene().findByPath("Level/Player");
        player->get<kx_PlayerLanes>()->setEnabled(false);
        player->transform().setLocalPosition({100.0f, 0.0f, 0.0f});
    }
    test::TestWorld t;
    kx_GameManager* game = nullptr;
    kx_ObstaclesManager* obstacles = nullptr;
};

TEST(kx_ObstaclesManager, ANewRunWaitsBeforeTheFirstRowAndShowsItemsOnlyInPickUp) {
    for (int mode : {1, 2}) {
        GameScene g(mode);
        ASSERT_NE(g.game, nullptr);
        ASSERT_NE(g.obstacles, nullptr);
        g.start();
        g.t.seconds(2.5);
        EXPECT_EQ(g.obstacles->activeRows(), 0) << mode;
        g.t.seconds(1.0);
        ASSERT_GE(g.obstacles->activeRows(), 1) << mode;
        int items = 0;
        for (auto* item : g.t.scene().findAll<kx_ItemPickUp>(false))
            items += item->object().activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(items > 0, mode == 1) << mode;
    }
}

TEST(kx_ObstaclesManager, PassedRowsScoreInFree) {
    GameScene g(2);
    g.game->PerSecondPoints = {0.0f, 0.0f}; // only passed rows score
    g.start();
    g.t.seconds(10.0); // 3 s of grace, then 70 m at 14 m/s
    EXPECT_GT(g.game->progresiveScore, 0);
}

TEST(kx_ItemPickUp, ScoresAndGoesBackToItsSetOrIsLoggedWithoutOne) {
    GameScene g(1);
    g.start();
    Object* coin = g.t.scene().findByPath("Level/Obstacles/Row0/Coin0");
    ASSERT_NE(coin, nullptr);
    g.t.scene().findByPath("Level/Obstacles/Row0")->setActive(true);
    coin->get<kx_ItemPickUp>()->Take();
    EXPECT_EQ(g.game->point(), 1);
    EXPECT_FALSE(coin->activeSelf());

    Object& loose = g.t.scene().createObject("LooseCoin");
    loose.add<kx_ItemPickUp>().Take();
    EXPECT_EQ(g.game->point(), 2);
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_TRUE(g.t.log.contains("no obstacle set two levels up"));

    Object* block = g.t.scene().findByPath("Level/Obstacles/Row0/Block0");
    block->get<kx_ObstacleCollision>()->Hit(*block);
    EXPECT_TRUE(g.game->isGameOver);
    EXPECT_EQ(g.obstacles->explosions(), 1);
}

} // namespace
} // namespace kerbside
