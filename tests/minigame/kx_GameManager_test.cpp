// The run controller on a small hand-built scene: levels 5, 12, 20 and the labels it drives.
#include "minigame/kx_GameManager.h"

#include "minigame/kx_SlowMotion.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace kerbside {
namespace {

// The shared fixture assembles the manager on an inactive object, fills in its levels, labels and
// pause panel, and only then activates it, so start-up code meets a finished scene. The tests then
// drive the manager through its public calls, through the clock and input of the test world, and
// read the results from the labels, the store and the log.
struct MiniGame {
    explicit MiniGame(int mode = 1, bool withLevels = true) {
        // Stored before the manager exists, because activation already reads it: the lowest-int
        // case below never starts a run and still sees its stored mode.
        t.store->setInt(kx_GameManager::ModeKey, mode);
        Scene& s = t.emptyScene("Game");
        s.createObject("Slow").add<kx_SlowMotion>();
        Object& o = s.createObject("Manager");
        o.setActive(false);
        music = &o.add<AudioSource>();
        m = &o.add<kx_GameManager>();
        if (withLevels)
            m->Levels = {level("one", 10, 5, 40), level("two", 20, 12, 90),
                         level("three", 30, 20, 160)};
        fill = &s.createObject("Fill").add<Image>();
        levelText = &s.createObject("LevelText").add<Text>();
        score = &s.createObject("Score").add<Text>();
        m->FilledScoreImg = fill;
        m->LevelText = levelText;
        m->ProgresiveScoreText = score;
        // The pause panel begins hidden. Its clips run on unscaled time because pausing sets the
        // time scale to 0, which would freeze them.
        Object& pause = s.createObject("Pause");
        pause.setActive(false);
        m->PauseAnim = &pause.add<Animator>();
        m->PauseAnim->clips = {{"show", 0.2f}, {"hide", 0.2f}};
        m->PauseAnim->unscaledTime = true;
        o.setActive(true);
    }
    static kx_LevelInfo level(const char* name, int speed, int points, int progresive) {
        kx_LevelInfo e;
        e.Name = name;
        e.Speed = speed;
        e.PointsNeeded = points;
        e.ProgresiveNeeded = progresive;
        return e;
    }
    // Adds the items one at a time, as pick-ups do, so every threshold on the way is crossed by a
    // single step rather than jumped over.
    void items(int n) {
        for (int i = 0; i < n; ++i)
            m->setPoint(m->point() + 1);
    }
    test::TestWorld t;
    kx_GameManager* m = nullptr;
    AudioSource* music = nullptr;
    Image* fill = nullptr;
    Text* levelText = nullptr;
    Text* score = nullptr;
};

// A level ends on the item after its threshold. Item 5 stays on index 0, item 6 moves to index 1,
// which needs 12 - 5 = 7, and item 13 moves to index 2, which needs 20 - 12 = 8. Index 2 is the
// last, so items 21 and 40 change nothing.
TEST(kx_GameManager, PickUpLevelsAdvanceOnTheItemPastEachThreshold) {
    MiniGame g;
    g.m->StartGame();
    EXPECT_EQ(g.m->NextScoreByLevel, 5);
    struct Case {
        int items, level, next;
    } cases[] = {{5, 0, 5}, {6, 1, 7}, {12, 1, 7}, {13, 2, 8}, {21, 2, 8}, {40, 2, 8}};
    int taken = 0;
    for (const Case& c : cases) {
        // The table holds running totals, so only the difference is added: 5, 1, 6, 1, 8 and then
        // 19 items.
        g.items(c.items - taken);
        taken = c.items;
        EXPECT_EQ(g.m->lastLevel, c.level) << c.items << " items";
        EXPECT_EQ(g.m->NextScoreByLevel, c.next) << c.items << " items";
        // Checks one direction only: past 20 items no further level may be reported. Up to 20 the
        // answer is not tested.
        EXPECT_FALSE(g.m->HaveMoreLevels() && c.items > 20);
    }
}

// The sixth item starts the new level without counting towards it, so three more give 3 of 7: 300
// / 7 is 42 in integers, hence 0.42 and not 0.4286.
TEST(kx_GameManager, FillIsTheIntegerPercentageOfTheLevel) {
    MiniGame g;
    g.m->StartGame();
    g.items(6); // level 2, needing 7
    g.items(3);
    EXPECT_FLOAT_EQ(g.fill->fillAmount, 0.42f);
    // A level that needs nothing must give an empty bar instead of a division by zero. The 11
    // items taken by the end of the test stay below the second threshold of 12.
    g.m->NextScoreByLevel = 0;
    g.items(1);
    EXPECT_FLOAT_EQ(g.fill->fillAmount, 0.0f);
    g.m->NextScoreByLevel = 1; // more items than the level needs still fills only once
    g.items(1);
    EXPECT_FLOAT_EQ(g.fill->fillAmount, 1.0f);
}

// In PickUp the speed is that of the level before the current one: index 1 scrolls at 10, the
// first level's speed, and index 2 at 20. Free uses the current index directly, so index 1 already
// gives 20.
TEST(kx_GameManager, ScrollSpeedLagsInPickUpButNotInFree) {
    MiniGame pick(1);
    pick.m->StartGame();
    pick.items(6);
    EXPECT_EQ(pick.m->lastLevel, 1);
    EXPECT_FLOAT_EQ(pick.m->ScrollSpeed(), 10.0f);
    pick.items(7); // 13 > 12
    EXPECT_FLOAT_EQ(pick.m->ScrollSpeed(), 20.0f);

    MiniGame free(2);
    free.m->StartGame();
    free.m->lastLevel = 1;
    EXPECT_FLOAT_EQ(free.m->ScrollSpeed(), 20.0f);
}

TEST(kx_GameManager, FreeScoreShowsSixDigitsAndRisesByThreeToSevenEachQuarterSecond) {
    MiniGame g(2);
    for (auto& e : g.m->Levels)
        e.ProgresiveNeeded = 100000; // no level change (and its slow motion) in between
    g.m->StartGame();
    g.m->SetProgresivePoint(123);
    EXPECT_EQ(g.score->text, "000123");
    // The first gain comes about one second into the run, later ones every quarter second.
    // Stopping just short of the first puts each 0.25 s window of the loop around one gain, so the
    // 3 to 7 limit applies to single gains.
    g.t.seconds(0.99);
    EXPECT_EQ(g.m->progresiveScore, 123);
    int before = g.m->progresiveScore;
    for (int step = 0; step < 8; ++step) {
        g.t.seconds(0.25);
        int gained = g.m->progresiveScore - before;
        EXPECT_GE(gained, 3);
        EXPECT_LE(gained, 7);
        before = g.m->progresiveScore;
    }
}

TEST(kx_GameManager, FreeScoringDrawsBetweenReversedBoundsAndSaturates) {
    MiniGame g(2);
    // The larger bound comes first here. The draw must still land between 4 and 9, and 1.01 s is
    // just long enough for the first gain.
    g.m->PerSecondPoints = {9.0f, 4.0f};
    g.m->StartGame();
    g.t.seconds(1.01);
    EXPECT_GE(g.m->progresiveScore, 4);
    EXPECT_LE(g.m->progresiveScore, 9);
    // With the score at the top of the int range a further gain has to leave it there, since
    // signed overflow is undefined in C++.
    g.m->SetProgresivePoint(std::numeric_limits<int>::max());
    g.t.seconds(0.5);
    EXPECT_EQ(g.m->progresiveScore, std::numeric_limits<int>::max());
}

TEST(kx_GameManager, EscapePausesAndResumesOncePerPress) {
    MiniGame g;
    g.m->StartGame();
    // The frame with the key up ends the press, so the next call counts as a new one and toggles
    // the pause again.
    auto press = [&] {
        g.t.platform.input.setKey("escape", true);
        g.t.frames(1);
        g.t.platform.input.setKey("escape", false);
        g.t.frames(1);
    };
    press();
    EXPECT_TRUE(g.m->isPause);
    EXPECT_EQ(g.t.time().timeScale, 0.0f);
    EXPECT_TRUE(g.m->PauseAnim->object().activeSelf());
    press();
    EXPECT_FALSE(g.m->isPause);
    EXPECT_EQ(g.t.time().timeScale, 1.0f);
    // Resuming restores the time scale at once, but the panel stays active while its 0.2 s hide
    // clip plays. Half a second outlasts that.
    g.t.seconds(0.5);
    EXPECT_FALSE(g.m->PauseAnim->object().activeSelf());
}

// Slow motion and pause both write the time scale, so the order of their endings matters. A level
// change sets 0.1, pausing sets 0, and a slow motion that runs out during the pause must not put
// the scale back to 1.
TEST(kx_GameManager, SlowMotionEndsOnRealTimeWithoutUndoingAPauseOrOutlivingTheRun) {
    MiniGame g;
    g.m->StartGame();
    g.items(6);
    EXPECT_FLOAT_EQ(g.t.time().timeScale, 0.1f);
    g.m->Pause();
    g.t.seconds(2.5);
    EXPECT_EQ(g.t.time().timeScale, 0.0f);
    g.m->Pause();
    g.items(7); // level 3: slow again, then the run ends
    EXPECT_FLOAT_EQ(g.t.time().timeScale, 0.1f);
    // The end of the run restores full speed straight away, and the later wait shows that no
    // leftover slow motion changes it again.
    g.m->GameOver();
    EXPECT_EQ(g.t.time().timeScale, 1.0f);
    g.t.seconds(2.5);
    EXPECT_EQ(g.t.time().timeScale, 1.0f);
}

// The best score goes 8, 8, 11. The last-score key ends at 3, from the second run, because the
// record run of 11 leaves it alone. The repeated GameOver call in each round must not count a
// play, so three rounds give 3.
TEST(kx_GameManager, BestOnlyRisesAndASecondGameOverIsIgnored) {
    MiniGame g;
    for (int score : {8, 3, 11}) {
        g.m->StartGame();
        g.m->setPoint(score);
        g.m->GameOver();
        g.m->GameOver();
    }
    EXPECT_EQ(g.t.store->getInt(kx_GameManager::BestKey), 11);
    EXPECT_EQ(g.t.store->getInt(kx_GameManager::LastKey), 3);
    EXPECT_EQ(g.m->PlayTimes, 3);
}

// Volumes are held between 0 and 1, and a NaN becomes 1. A volume of 0 differs from sound off:
// with -2 the music still plays, unheard, while sound off does not start it.
TEST(kx_GameManager, SoundOffSilencesWhateverTheVolumeAndBadVolumesAreClamped) {
    struct Case {
        int sound;
        float volume, listener;
        bool music;
    } cases[] = {{0, 1.0f, 0.0f, false},
                 {1, 0.5f, 0.5f, true},
                 {1, 7.0f, 1.0f, true},
                 {1, -2.0f, 0.0f, true},
                 {1, std::nanf(""), 1.0f, true}};
    for (const Case& c : cases) {
        // Each case needs its own world, because the stored sound settings are applied when the
        // manager is activated.
        test::TestWorld t;
        t.store->setInt(kx_GameManager::SoundKey, c.sound);
        t.store->setFloat(kx_GameManager::VolumeKey, c.volume);
        AudioClip* clip = t.assets.get<AudioClip>("audio/dash_music.wav");
        Object& o = t.emptyScene().createObject("Manager");
        o.setActive(false);
        AudioSource& src = o.add<AudioSource>();
        o.add<kx_GameManager>().musics = {clip};
        o.setActive(true);
        EXPECT_FLOAT_EQ(t.platform.audio->listenerVolume(), c.listener)
            << c.sound << " " << c.volume;
        EXPECT_EQ(src.isPlaying(), c.music) << c.sound;
    }
}

TEST(kx_GameManager, EmptyLevelsAndAStoredModeOutsideTheListAreLoggedNotFatal) {
    MiniGame g(7, false);
    g.m->StartGame();
    g.items(3);
    g.t.frames(3);
    EXPECT_EQ(g.m->ScrollSpeed(), 0.0f);
    EXPECT_EQ(g.levelText->text, "");
    // The unknown mode is kept as stored rather than replaced by a valid one.
    EXPECT_EQ(static_cast<int>(g.m->m_GameMode), 7);
    EXPECT_TRUE(g.t.log.contains("has no Levels"));
    EXPECT_TRUE(g.t.log.contains("no score panel for game mode 7"));
    // The int range's foot, as a hostile save holds it: no overflow finding the panel.
    MiniGame low(std::numeric_limits<int>::min(), false);
    EXPECT_EQ(static_cast<int>(low.m->m_GameMode), std::numeric_limits<int>::min());
    EXPECT_TRUE(low.t.log.contains("no score panel for game mode -2147483648"));
}

// The label is nearly opaque after 1.4 s and almost gone after 4.4 s, all with the time scale at
// 0, so the fade cannot depend on scaled time.
TEST(kx_GameManager, LevelTextFadesInOnRealTimeEvenWhenTheGameIsFrozen) {
    MiniGame g;
    g.m->StartGame();
    g.t.time().timeScale = 0.0f;
    g.t.seconds(1.4);
    EXPECT_EQ(g.levelText->text, "one");
    EXPECT_GT(kx_GameManager::alphaOf(g.levelText), 0.6f);
    g.t.seconds(3.0);
    EXPECT_LT(kx_GameManager::alphaOf(g.levelText), 0.1f);
}

TEST(kx_GameManager, TheScrollOffsetStaysWithinOneRepeat) {
    MiniGame g;
    Material mat;
    g.m->LevelMats = {&mat};
    g.m->StartGame();
    // A float near ten million moves in whole steps, so an offset of that size would lose its
    // fraction. Reduced to one repeat, above -1 and up to 0, it keeps the scroll smooth.
    g.t.time().time = 1.0e7;
    g.t.frames(1);
    EXPECT_GT(mat.mainTextureOffset().y, -1.0f);
    EXPECT_LE(mat.mainTextureOffset().y, 0.0f);
}

// --- the record image ---

struct RecordFolder {
    RecordFolder() {
        dir = std::filesystem::temp_directory_path() /
              ("kerbside-record-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same seed and test name may have left, so the checks
        // for a missing file start from nothing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Tests declare the folder before the MiniGame, so it is destroyed after it and outlives the
    // manager that writes there.
    ~RecordFolder() { std::filesystem::remove_all(dir); }
    std::filesystem::path file() const { return dir / kx_GameManager::RecordImageName; }
    std::filesystem::path dir;
};

TEST(kx_GameManager, RecordImageIsSavedOnlyAfterTheCaptureAndReadsBack) {
    RecordFolder folder;
    MiniGame g;
    g.t.platform.device->setPersistentDataPath(folder.dir);
    g.m->ShareScreenshot();
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
    g.m->StartGame();
    g.m->GameOver();
    // The capture begun by GameOver is still unfinished after 5.5 s and done by 6.5 s. Sharing
    // writes a file only once the captured image exists.
    g.t.seconds(5.5);
    g.m->ShareScreenshot(); // still capturing
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
    g.t.seconds(1.0);
    ASSERT_NE(g.m->cacheScreenShot(), nullptr);
    g.m->ShareScreenshot();
    ASSERT_TRUE(std::filesystem::exists(folder.file()));
    EXPECT_EQ(g.t.platform.device->lastSharedFile(), folder.file().string());
    // The logged text is matched letter for letter, its spelling included.
    EXPECT_TRUE(g.t.log.contains("File exits: True --- " + folder.file().string()));
    auto loaded = g.m->LoadTexture();
    EXPECT_EQ(loaded->width, g.m->cacheScreenShot()->width);
    EXPECT_EQ(loaded->height, g.m->cacheScreenShot()->height);
}

TEST(kx_GameManager, AFailedSaveKeepsTheLastImageAndSharesNothing) {
    RecordFolder folder;
    MiniGame g;
    g.t.platform.device->setPersistentDataPath(folder.dir);
    g.m->StartGame();
    g.m->GameOver();
    g.t.seconds(6.5);
    g.m->ShareScreenshot();
    auto before = std::filesystem::file_size(folder.file());
    // Overwrites the record of the last shared file with a marker, so a share after the failed
    // save would show.
    g.t.platform.device->shareImage("", "", "none");
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directories(folder.dir / "MyRecordImage.png.tmp" / "x");
    g.m->ShareScreenshot();
    // The new image goes to a temporary file first, so a failed write never touches the finished
    // one.
    EXPECT_EQ(std::filesystem::file_size(folder.file()), before);
    EXPECT_EQ(g.t.platform.device->lastSharedFile(), "none");
    EXPECT_TRUE(g.t.log.contains("could not save the record image"));
}

TEST(kx_GameManager, ACorruptRecordImageLoadsAsOnePixel) {
    RecordFolder folder;
    MiniGame g;
    g.t.platform.device->setPersistentDataPath(folder.dir);
    EXPECT_EQ(g.m->LoadTexture()->width, 1); // none yet
    std::ofstream(folder.file(), std::ios::binary) << "\x89PNG\r\n\x1a\n truncated";
    auto t = g.m->LoadTexture();
    EXPECT_EQ(t->width, 1);
    EXPECT_EQ(t->height, 1);
    EXPECT_TRUE(g.t.log.contains("does not decode"));
    // A header claiming 100000 x 100000 pixels is refused, not allocated for.
    const unsigned char huge[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                  13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 1,
                                  0x86, 0xa0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    // The width bytes 00 01 86 a0 are 65536 + 34464 = 100000. At four bytes a pixel the full image
    // would take 40 GB. An explicit length is needed because the data contains zero bytes.
    std::ofstream(folder.file(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(huge), sizeof huge);
    auto big = g.m->LoadTexture();
    EXPECT_EQ(big->width, 1);
    EXPECT_EQ(big->rgba.size(), 4u);
}

} // namespace
} // namespace kerbside

namespace kerbside {
namespace {

// Only a stored 1 selects the low preset; 0 and the unknown 5 both give the high one. The frame
// rate of 60 is the same for both.
TEST(kx_GameManager, QualityPresetsSetTheDeviceAndTheFog) {
    struct Case {
        int stored;
        bool low, anisotropic, fog;
        int antiAliasing, textureLimit;
    } cases[] = {
        {1, true, false, false, 0, 2}, {0, false, true, true, 4, 0}, {5, false, true, true, 4, 0}};
    for (const Case& c : cases) {
        test::TestWorld t;
        t.store->setInt(kx_GameManager::QualityKey, c.stored);
        Scene& s = t.emptyScene();
        RenderSettings& rs = s.createObject("Sky").add<RenderSettings>();
        // This object is already active, so the preset is applied as the manager is added. The
        // stored quality and the render settings must therefore exist before this line.
        s.createObject("Manager").add<kx_GameManager>();
        const Device& d = *t.platform.device;
        EXPECT_EQ(kx_GameManager::Instance()->LowSettings, c.low) << c.stored;
        EXPECT_EQ(d.anisotropicFiltering(), c.anisotropic) << c.stored;
        // 3 samples asked for, rounded up to the 4 the device offers.
        EXPECT_EQ(d.antiAliasing(), c.antiAliasing) << c.stored;
        EXPECT_EQ(d.textureLimit(), c.textureLimit) << c.stored;
        EXPECT_EQ(rs.fog, c.fog) << c.stored;
        EXPECT_EQ(d.targetFrameRate(), 60);
    }
}

} // namespace
} // namespace kerbside
