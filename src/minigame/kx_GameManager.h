#pragma once
// The mini-game's run controller: starts and ends runs, scores items (PickUp) or time and
// passed obstacles (Free), raises the speed level, pauses, records best and last scores,
// and captures the record image 6 s after a run ends so it can be saved and shared.
//
// Sections of the .cpp: creation and settings | quality | run start | scoring | levels |
// per frame | pause | game over and scores | screenshot and share.

#include "minigame/GameMode.h"
#include "minigame/kx_LevelInfo.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Animator;
class AudioClip;
class AudioSource;
class Image;
class Material;
class Text;

class kx_Ad;
class kx_EventBus;
struct kx_Message;

class kx_GameManager : public Component {
public:
    static constexpr const char* ModeKey = "QW-ZT-GameMode";
    static constexpr const char* QualityKey = "QW-ZT-Quality";
    static constexpr const char* SoundKey = "QW-TZ-Sound";
    static constexpr const char* VolumeKey = "QW-ZT-Volume";
    static constexpr const char* BestKey = "QW-TZ-BestScore";
    static constexpr const char* LastKey = "QW-TZ-LastScore";
    static constexpr const char* BestProgresiveKey = "QW-TZ-BestScore-Progresive";
    static constexpr const char* LastProgresiveKey = "QW-TZ-LastScore-Progresive";
    static constexpr const char* RecordImageName = "MyRecordImage.png";

    // The first manager created in the scene; null once it is gone.
    static kx_GameManager* Instance();

    // --- configuration (scene data) ---
    GameMode m_GameMode = GameMode::PickUp;
    std::vector<kx_LevelInfo> Levels;
    float RateTimeScore = 0.25f;
    glm::vec2 PerSecondPoints{3.0f, 7.0f};
    AudioClip* pointSound = nullptr;
    AudioClip* progresivePointSound = nullptr;
    std::vector<AudioClip*> musics;
    std::string NormalSnap = "Normal";
    std::string PauseSnap = "Paused";
    Ref<AudioSource> SfxSource;
    Ref<AudioSource> VoiceSource;
    Ref<Object> player;
    std::vector<Material*> LevelMats;
    Ref<Text> LevelText;
    Ref<Text> SubLevelText;
    Ref<Text> ProgresiveScoreText;
    Ref<Image> ScreenShotImage;
    Ref<Image> FilledScoreImg;
    std::vector<Ref<Object>> GameModeScore; // index mode - 1
    Ref<Animator> ScorePAnim;
    Ref<Animator> PauseAnim;

    // --- run state ---
    int PointByLevel = 0;
    int NextScoreByLevel = 0;
    int progresiveScore = 0;
    int lastLevel = 0;
    int currentObstacleLevel = 0;
    int CurrentCompleteLevel = 0;
    int CacheScore = 0;
    int CacheLastScore = 0;
    int PlayTimes = 0;
    bool isPause = false;
    bool isGameOver = true;
    bool LowSettings = true;
    bool takeInProgress = false;
    std::string path;
    float prevRealTime = 0.0f;
    float thisRealTime = 0.0f;
    glm::vec3 CacheDefaultPlayerScale{1.0f};
    glm::vec3 cacheDeafultPlayerPosition{0.0f};
    Ref<kx_Ad> Ad;
    Ref<AudioSource> audioSource;

    // --- operations ---
    void StartGame();
    void Pause();
    void GameOver();
    int point() const { return _point; }
    // Sets the score; while a run lasts it is announced and scored as an item (SetPoint).
    void setPoint(int value);
    void SetPoint();
    void SetProgresivePoint(int points);
    float ScrollSpeed() const { return GetLevelSpeed(); }
    float GetLevelSpeed() const;
    int GetCurrentObstacleLevel() const { return currentObstacleLevel; }
    int GetCacheScore() const { return CacheScore; }
    int CurrentLevel() const { return lastLevel + 1; }
    bool HaveMoreLevels() const;
    float deltaTime() const;
    void ChangeQualityGame(bool low);
    void ShareScreenshot();
    // The saved record image, or a 1 x 1 texture when there is none or it does not decode.
    std::unique_ptr<Texture> LoadTexture();
    void Quit();
    void TimeManager();
    void PCInputs();

    // The captured record image (null before the first capture).
    Texture* cacheScreenShot() const { return screenshot_.get(); }
    Texture* loadedTexture() const { return loaded_.get(); }
    float fill() const;
    // Text alpha, for tests of the level text fades.
    static float alphaOf(const Text* t);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(TypeBuilder<kx_GameManager>& t);

private:
    struct Fade {
        Ref<Text> text;
        Ref<Image> image;
        float from = 0, to = 1, seconds = 1, delay = 0, elapsed = 0;
    };
    const kx_LevelInfo* currentLevel() const;
    bool levelsUsable(const char* when) const;
    void loadSettings();
    void playRandomMusic();
    void beginNewLevel();
    void ShowLevelText(float hideIn);
    void fade(Ref<Text> text, Ref<Image> image, float to, float seconds, float delay = 0);
    void runFades(float dt);
    void recordScores();
    void resume();
    void setFill(float f);
    void broadcast(const kx_Message& m);
    void snapshot(const std::string& name, float seconds);
    void wave(const char* name, glm::vec4 color, int type = 0);
    void shake(int preset);
    void playSound(AudioClip* clip);
    bool soundOn() const;
    Sequence progresiveScoring();
    Sequence takeScreenshot();
    Sequence closePausePanel();
    void LoadTextureNow() { loaded_ = LoadTexture(); }

    int _point = 0;
    SequenceId progresive_ = 0;
    SequenceId screenshotSeq_ = 0;
    std::unique_ptr<Texture> screenshot_;
    std::unique_ptr<Texture> loaded_;
    std::vector<Fade> fades_;
    unsigned rng_ = 0x2545F491u;
    mutable bool emptyLogged_ = false;
};

} // namespace kerbside
