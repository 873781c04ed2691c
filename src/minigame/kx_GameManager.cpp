/*
 * Carries the mini-game from StartGame() to GameOver(): scoring, levels, pause, saved scores and
 * the record image. setPoint() raises the level by points, and in Free mode the
 * progresiveScoring() sequence also raises it by the score it adds over time; both step lastLevel
 * and then call beginNewLevel(). isGameOver keeps the setters from scoring outside a run. The rest
 * of the scene is told through kx_EventBus or looked up when needed, and a component that is not
 * found is skipped. onFrame() scrolls the level materials and moves the fades that fade() queues.
 */
#include "minigame/kx_GameManager.h"

#include "minigame/kx_Ad.h"
#include "minigame/kx_CameraShake.h"
#include "minigame/kx_EventBus.h"
#include "minigame/kx_ScreenWave.h"
#include "minigame/kx_SideChanger.h"
#include "minigame/kx_SlowMotion.h"
#include "minigame/kx_StyleChanger.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/store/store.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace kerbside {

namespace {

// The first manager created is kept here; a later one takes its place only once get() gives null.
Ref<kx_GameManager> instance;

// Scores are summed in 64 bits and clamped here, so 2147483647 plus 1 stays 2147483647, where an
// int sum would overflow.
int saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Six is a minimum, not a limit: 42 gives 000042 and 1234567 is shown whole. The longest int,
// -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
std::string sixDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", v);
    return buf;
}

// Larger than any screen we capture; a file claiming more is not decoded.
constexpr std::uintmax_t kMaxRecordFileBytes = 64u << 20;

} // namespace

// The setter "point" goes through setPoint(), so writing it during a run scores, sounds and can
// start a level.
void kx_GameManager::describe(TypeBuilder<kx_GameManager>& t) {
    t.field("m_GameMode", &kx_GameManager::m_GameMode);
    t.field("Levels", &kx_GameManager::Levels);
    t.field("RateTimeScore", &kx_GameManager::RateTimeScore);
    t.field("PerSecondPoints", &kx_GameManager::PerSecondPoints);
    t.field("pointSound", &kx_GameManager::pointSound);
    t.field("progresivePointSound", &kx_GameManager::progresivePointSound);
    t.field("musics", &kx_GameManager::musics);
    t.field("NormalSnap", &kx_GameManager::NormalSnap);
    t.field("PauseSnap", &kx_GameManager::PauseSnap);
    t.field("SfxSource", &kx_GameManager::SfxSource);
    t.field("VoiceSource", &kx_GameManager::VoiceSource);
    t.field("player", &kx_GameManager::player);
    t.field("LevelMats", &kx_GameManager::LevelMats);
    t.field("LevelText", &kx_GameManager::LevelText);
    t.field("SubLevelText", &kx_GameManager::SubLevelText);
    t.field("ProgresiveScoreText", &kx_GameManager::ProgresiveScoreText);
    t.field("ScreenShotImage", &kx_GameManager::ScreenShotImage);
    t.field("FilledScoreImg", &kx_GameManager::FilledScoreImg);
    t.field("GameModeScore", &kx_GameManager::GameModeScore);
    t.field("ScorePAnim", &kx_GameManager::ScorePAnim);
    t.field("PauseAnim", &kx_GameManager::PauseAnim);
    t.method("StartGame", &kx_GameManager::StartGame);
    t.method("Pause", &kx_GameManager::Pause);
    t.method("GameOver", &kx_GameManager::GameOver);
    t.setter("point", &kx_GameManager::setPoint);
    t.method("SetProgresivePoint", &kx_GameManager::SetProgresivePoint);
    t.method("ChangeQualityGame", &kx_GameManager::ChangeQualityGame);
    t.method("ShareScreenshot", &kx_GameManager::ShareScreenshot);
    t.method("LoadTexture", &kx_GameManager::LoadTextureNow);
    t.method("Quit", &kx_GameManager::Quit);
    t.readout("mode", [](const kx_GameManager& m) { return static_cast<int>(m.m_GameMode); });
    t.readout("point", [](const kx_GameManager& m) { return m.point(); });
    t.readout("progresiveScore", [](const kx_GameManager& m) { return m.progresiveScore; });
    t.readout("level", [](const kx_GameManager& m) { return m.CurrentLevel(); });
    t.readout("speed", [](const kx_GameManager& m) { return m.ScrollSpeed(); });
    t.readout("isGameOver", [](const kx_GameManager& m) { return m.isGameOver; });
    t.readout("isPause", [](const kx_GameManager& m) { return m.isPause; });
    t.readout("takeInProgress", [](const kx_GameManager& m) { return m.takeInProgress; });
    t.readout("timeScale", [](const kx_GameManager& m) { return m.world().time().timeScale; });
}

kx_GameManager* kx_GameManager::Instance() {
    return instance.get();
}

// --- creation and settings --------------------------------------------------------------------

void kx_GameManager::onCreate() {
    if (!instance.get()) instance = this;
    // No run is on until StartGame(): before it setPoint() only stores its value and GameOver()
    // returns at once.
    isGameOver = true;
    loadSettings();
    audioSource = object().get<AudioSource>();
    Ad = scene().findFirst<kx_Ad>(true);
    if (!Ad.get()) logging::info("kx_GameManager: no kx_Ad in " + scene().name());
    world().platform().device->setTargetFrameRate(60);
    playRandomMusic();
    snapshot(PauseSnap, 1.0f);
    if (RenderSettings* rs = RenderSettings::of(scene())) rs->ambientLight = glm::vec4(1.0f);
    setFill(0.0f);
    // The labels start invisible because a fade begins from whatever alpha it finds.
    for (Text* t : {LevelText.get(), SubLevelText.get()})
        if (t) t->color.a = 0.0f;
    if (Object* p = player.get()) {
        CacheDefaultPlayerScale = p->transform().localScale();
        cacheDeafultPlayerPosition = p->transform().localPosition();
    }
    // The result is not needed: the call reports an empty Levels list early, and later callers
    // then stay quiet.
    levelsUsable("at start");
}

void kx_GameManager::loadSettings() {
    Store& s = store();
    // Any stored int is kept as it is; with one other than 1 or 2, StartGame() starts no scoring
    // sequence and recordScores() writes no score.
    m_GameMode = static_cast<GameMode>(s.getInt(ModeKey, 1));
    LowSettings = s.getInt(QualityKey, 1) == 1;
    float volume = s.getFloat(VolumeKey, 1.0f);
    // Tested before the clamp because comparisons with NaN are false, so std::clamp would hand a
    // NaN on to the mixer.
    if (!std::isfinite(volume)) {
        logging::warning(std::string("\"") + VolumeKey + "\" is not a number; full volume");
        volume = 1.0f;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (!soundOn()) volume = 0.0f;
    world().platform().audio->setListenerVolume(volume);
    ChangeQualityGame(LowSettings);
    // All panels are hidden first so that only the mode's own is left on: PickUp (1) shows entry
    // 0, Free (2) entry 1.
    for (auto& panel : GameModeScore)
        if (Object* o = panel.get()) o->setActive(false);
    // Wide enough that a stored mode at the int range's foot does not overflow.
    const long long index = static_cast<long long>(m_GameMode) - 1;
    if (index >= 0 && index < static_cast<long long>(GameModeScore.size())) {
        if (Object* o = GameModeScore[static_cast<std::size_t>(index)].get()) o->setActive(true);
    } else {
        logging::warning("kx_GameManager: no score panel for game mode " +
                         std::to_string(static_cast<int>(m_GameMode)));
    }
}

// A missing key counts as sound on.
bool kx_GameManager::soundOn() const {
    return store().getInt(SoundKey, 1) == 1;
}

void kx_GameManager::playRandomMusic() {
    if (store().getInt(SoundKey, 1) == 0) return;
    AudioSource* source = audioSource.get();
    if (musics.empty() || !source) {
        logging::info("kx_GameManager: no music to play");
        return;
    }
    // The low bits of a generator of this kind repeat in short cycles, so the lowest 8 are dropped
    // before the modulo. With three clips a shifted value of 10 picks musics[1].
    rng_ = rng_ * 1664525u + 1013904223u;
    AudioClip* clip = musics[(rng_ >> 8) % musics.size()];
    if (!clip) return;
    source->clip = clip;
    source->play();
}

// --- quality ------------------------------------------------------------------------------------

void kx_GameManager::ChangeQualityGame(bool low) {
    // Changes the running device and scene only; the choice is not written to the store here.
    LowSettings = low;
    Device& device = *world().platform().device;
    device.setAnisotropicFiltering(!low);
    // Phones ask for 1 sample, the rest for 3; the device rounds up to a count it offers.
    device.setAntiAliasing(low ? 0 : 3);
    device.setTextureLimit(low ? 2 : 0);
    if (RenderSettings* rs = RenderSettings::of(scene())) rs->fog = !low;
}

// --- run start
// ------------------------------------------------------------------------------------

void kx_GameManager::StartGame() {
    snapshot(NormalSnap, 1.5f);
    if (Object* p = player.get()) p->setActive(true);
    broadcast({kx_Message::RunStarted});
    if (auto* sides = scene().findFirst<kx_SideChanger>())
        sides->MoveToSide(LevelSides::Down, false, false);
    _point = 0;
    PointByLevel = 0;
    progresiveScore = 0;
    if (const kx_LevelInfo* first = Levels.empty() ? nullptr : &Levels.front())
        if (first->m_AudioClip)
            if (AudioSource* voice = VoiceSource.get()) {
                voice->clip = first->m_AudioClip;
                voice->playDelayed(1.0f);
            }
    // A capture from the last run may still be in its 6 second wait and would picture the new run.
    // The stopped sequence never reaches its own end, so takeInProgress has to be cleared here or
    // sharing would stay blocked.
    if (screenshotSeq_) stopSequence(screenshotSeq_);
    screenshotSeq_ = 0;
    takeInProgress = false;
    if (m_GameMode == GameMode::Free) {
        // A second start with no GameOver() between would otherwise leave two sequences adding to
        // one score.
        if (progresive_) stopSequence(progresive_);
        progresive_ = startSequence(progresiveScoring());
    } else if (m_GameMode == GameMode::PickUp) {
        // The first level is measured from 0, so its whole PointsNeeded is the span of the bar;
        // beginNewLevel() takes the difference for later ones.
        if (const kx_LevelInfo* e = currentLevel()) NextScoreByLevel = e->PointsNeeded;
    }
    if (Text* t = ProgresiveScoreText.get()) t->text = sixDigits(0);
    broadcast({kx_Message::PointChanged, 0});
    isGameOver = false;
    if (auto* styles = scene().findFirst<kx_StyleChanger>()) styles->ChangeStyle(0);
    // recordScores() reads this count to tell the first run from later ones.
    PlayTimes += 1;
    ShowLevelText(1.5f);
}

// --- scoring
// --------------------------------------------------------------------------------------

void kx_GameManager::setPoint(int value) {
    _point = value;
    CacheScore = value;
    // Outside a run the value is kept, but nobody is told and no level can begin.
    if (isGameOver) return;
    broadcast({kx_Message::PointChanged, value});
    SetPoint();
}

// Counts one pick-up per call, however far _point moved: going from 3 to 8 in one call still adds
// 1 to PointByLevel, and so to the bar.
void kx_GameManager::SetPoint() {
    if (soundOn()) playSound(pointSound);
    PointByLevel = saturate(std::int64_t(PointByLevel) + 1);
    // Zero is caught first because it would be a division by zero. The division is in whole
    // percent, so 3 of 7 gives 42 and a fill of 0.42; 64 bits keep the product by 100 from
    // overflowing.
    setFill(NextScoreByLevel == 0
                ? 0.0f
                : static_cast<float>(std::int64_t(PointByLevel) * 100 / NextScoreByLevel) / 100.0f);
    wave("middle", {0, 0, 0, 1});
    // The test is strict and a call moves up one level at most: with PointsNeeded 10, a point of
    // 10 stays and 11 moves on. The last level has no successor, so it is not left this way.
    if (const kx_LevelInfo* e = currentLevel(); e && e->PointsNeeded < _point && HaveMoreLevels()) {
        lastLevel += 1;
        beginNewLevel();
    }
    shake(m_GameMode == GameMode::PickUp ? 4 : 0);
}

// Adds a random amount every RateTimeScore seconds after a first wait of one second. It ends by
// itself only when the mode is no longer Free; otherwise StartGame(), GameOver() or onDisable()
// stops it.
Sequence kx_GameManager::progresiveScoring() {
    co_await wait(1.0);
    while (true) {
        if (m_GameMode != GameMode::Free) co_return;
        // The range may be given either way round; an infinite or NaN bound adds nothing.
        float lo = std::min(PerSecondPoints.x, PerSecondPoints.y);
        float hi = std::max(PerSecondPoints.x, PerSecondPoints.y);
        float add = 0.0f;
        if (std::isfinite(lo) && std::isfinite(hi)) {
            rng_ = rng_ * 1664525u + 1013904223u;
            // The divisor is the largest 24-bit value, so u can reach both 0 and 1. With bounds 5
            // and 10 and u at 0.5, add is 7.5, and the cast below drops the fraction and adds 7.
            float u = static_cast<float>(rng_ >> 8) / static_cast<float>((1u << 24) - 1);
            add = lo + (hi - lo) * u;
        }
        // Casting a float beyond the int64 range is undefined, so the amount is bounded before the
        // cast.
        add = std::clamp(add, -2.0e9f, 2.0e9f);
        progresiveScore = saturate(std::int64_t(progresiveScore) + static_cast<std::int64_t>(add));
        if (Text* t = ProgresiveScoreText.get()) t->text = sixDigits(progresiveScore);
        if (const kx_LevelInfo* e = currentLevel();
            e && e->ProgresiveNeeded < progresiveScore && HaveMoreLevels()) {
            // Raised before beginNewLevel(), which finds the new level through currentLevel().
            lastLevel += 1;
            beginNewLevel();
        }
        // A zero or negative period would score every frame; hold it to one frame at least.
        co_await wait(std::max(RateTimeScore, 0.001f));
    }
}

// Adds points to the score, unlike setPoint(), which replaces it. The level is not tested here; in
// Free mode the next round of progresiveScoring() sees the new sum.
void kx_GameManager::SetProgresivePoint(int points) {
    if (isGameOver) return;
    if (soundOn()) playSound(progresivePointSound);
    progresiveScore = saturate(std::int64_t(progresiveScore) + points);
    std::string shown = sixDigits(progresiveScore);
    if (Text* t = ProgresiveScoreText.get()) t->text = shown;
    if (Animator* a = ScorePAnim.get()) {
        if (Text* t = a->object().get<Text>()) t->text = shown;
        a->Play("point");
    }
    shake(0);
    wave("little", {0, 0, 0, 1});
}

// --- levels
// -----------------------------------------------------------------------------------------

bool kx_GameManager::levelsUsable(const char* when) const {
    // emptyLogged_ is shared by the callers, so an empty list is reported once per manager,
    // whoever asks first.
    if (!Levels.empty()) return true;
    if (!emptyLogged_)
        logging::warning(std::string("kx_GameManager on \"") + object().path() +
                         "\" has no Levels " + when + ": speed 0, no level texts");
    emptyLogged_ = true;
    return false;
}

// Null only when Levels is empty, since the index is clamped into the list. The pointer leads into
// the vector, so it must not be kept across a change of Levels.
const kx_LevelInfo* kx_GameManager::currentLevel() const {
    if (!levelsUsable("to read")) return nullptr;
    return &Levels[std::clamp(lastLevel, 0, static_cast<int>(Levels.size()) - 1)];
}

bool kx_GameManager::HaveMoreLevels() const {
    return lastLevel + 1 < static_cast<int>(Levels.size());
}

void kx_GameManager::beginNewLevel() {
    const kx_LevelInfo* e = currentLevel();
    if (!e) return;
    // Never lowered here: an entry with a smaller ObstaclesLevel leaves the value as it was.
    currentObstacleLevel = std::max(currentObstacleLevel, e->ObstaclesLevel);
    ShowLevelText(3.0f);
    if (auto* slow = scene().findFirst<kx_SlowMotion>())
        slow->DoSlowMotion(2.0f, 0.1f, true);
    else
        logging::info("kx_GameManager: no kx_SlowMotion; the level begins at full speed");
    if (m_GameMode == GameMode::PickUp) {
        PointByLevel = 0;
        // PointsNeeded counts from the start of the run, the bar from the start of the level: with
        // 10 before and 25 now the span is 15. The index is valid because both callers test
        // HaveMoreLevels() before raising lastLevel.
        int previous = lastLevel > 0 ? Levels[lastLevel - 1].PointsNeeded : 0;
        NextScoreByLevel = saturate(std::int64_t(e->PointsNeeded) - previous);
    }
    // Styles follow only the entries marked isNewLevel: flags of no, yes, no, yes give styles 0,
    // 1, 1, 2.
    if (e->isNewLevel) {
        CurrentCompleteLevel += 1;
        if (auto* styles = scene().findFirst<kx_StyleChanger>())
            styles->ChangeStyle(CurrentCompleteLevel);
    }
    if (e->m_AudioClip)
        if (AudioSource* voice = VoiceSource.get()) {
            voice->clip = e->m_AudioClip;
            voice->playDelayed(1.0f);
        }
}

// Queues the fade in and, hideIn seconds later, the fade out. fade() drops waiting fades only when
// called without a delay, so a new text clears the pending fade out of the old one, while the two
// delayed calls at the end leave the fade in just queued alone.
void kx_GameManager::ShowLevelText(float hideIn) {
    const kx_LevelInfo* e = currentLevel();
    if (!e) return;
    if (e->SubName.empty()) {
        if (Text* t = LevelText.get()) t->text = e->Name;
        fade(LevelText, {}, 1.0f, 2.0f);
        fade(SubLevelText, {}, 0.0f, 2.0f);
    } else {
        if (Text* t = LevelText.get()) t->text = e->Name;
        fade(LevelText, {}, 1.0f, 1.5f);
        if (Text* t = SubLevelText.get()) t->text = e->SubName;
        fade(SubLevelText, {}, 1.0f, 2.0f);
    }
    fade(LevelText, {}, 0.0f, 2.0f, hideIn);
    fade(SubLevelText, {}, 0.0f, 1.5f, hideIn);
}

// In PickUp mode the last entry in list order whose PointsNeeded is below _point gives the speed,
// so the list has to rise. With needs of 0, 10 and 20, a point of 12 takes the second entry's
// speed; while none is passed the first entry's is used.
float kx_GameManager::GetLevelSpeed() const {
    if (!levelsUsable("for the speed")) return 0.0f;
    float speed = static_cast<float>(Levels.front().Speed);
    if (m_GameMode == GameMode::PickUp) {
        for (const kx_LevelInfo& e : Levels)
            if (e.PointsNeeded < _point) speed = static_cast<float>(e.Speed);
    } else if (m_GameMode == GameMode::Free) {
        // currentLevel() cannot be null here, as levelsUsable() has already passed.
        speed = static_cast<float>(currentLevel()->Speed);
    }
    return speed;
}

// --- per frame
// ----------------------------------------------------------------------------------------

float kx_GameManager::deltaTime() const {
    const Time& t = world().time();
    // Undoes the time scale: 0.002 s at scale 0.1 gives 0.02 s. Scale 0 would divide by zero, so a
    // paused frame uses the real-time stamps kept by TimeManager().
    if (t.timeScale > 0.0f) return t.deltaTime / t.timeScale;
    return thisRealTime - prevRealTime;
}

void kx_GameManager::TimeManager() {
    // The old stamp moves before the new one is read, or the difference would always be 0.
    prevRealTime = thisRealTime;
    thisRealTime = static_cast<float>(world().time().realtime);
}

void kx_GameManager::PCInputs() {
    if (world().platform().input.keyDown("escape")) Pause();
}

void kx_GameManager::onFrame() {
    TimeManager();
    // Only the fraction of one texture repeat matters, and it keeps the offset small.
    double offset = std::fmod(world().time().time * static_cast<double>(ScrollSpeed()), 1.0);
    for (Material* m : LevelMats)
        if (m) m->setMainTextureOffset({0.0f, static_cast<float>(-offset)});
    PCInputs();
    // Unscaled time lets the labels go on fading while a pause or slow motion holds the game's
    // clock.
    runFades(world().time().unscaledDeltaTime);
}

void kx_GameManager::fade(Ref<Text> text, Ref<Image> image, float to, float seconds, float delay) {
    if (!text.get() && !image.get()) return;
    // A new fade of the same label replaces the ones not yet begun.
    std::erase_if(fades_, [&](const Fade& f) {
        return f.elapsed <= 0.0f && f.delay > 0.0f && delay == 0.0f && f.text.id() == text.id() &&
               f.image.id() == image.id();
    });
    Fade f;
    f.text = text;
    f.image = image;
    f.to = to;
    // runFades() divides by this, so it must not be 0.
    f.seconds = std::max(seconds, 0.0001f);
    f.delay = delay;
    f.from = -1.0f; // read when it begins
    fades_.push_back(f);
}

float kx_GameManager::alphaOf(const Text* t) {
    return t ? t->color.a : 0.0f;
}

// Fades run in the order they were queued, and the later one writes last. With hideIn at 1.5 s and
// a fade in of 2 s, the label is near 0.75 when the fade out begins; it starts from that alpha and
// overrides the fade in from then on, so the label does not jump.
void kx_GameManager::runFades(float dt) {
    for (Fade& f : fades_) {
        if (f.delay > 0.0f) {
            f.delay -= dt;
            continue;
        }
        Text* text = f.text.get();
        Image* image = f.image.get();
        float* alpha = text ? &text->color.a : image ? &image->color.a : nullptr;
        if (!alpha) {
            // The label is gone; counting the fade as finished lets the sweep at the end remove
            // it.
            f.elapsed = f.seconds;
            continue;
        }
        if (f.from < 0.0f) f.from = *alpha;
        f.elapsed += dt;
        float k = std::clamp(f.elapsed / f.seconds, 0.0f, 1.0f);
        *alpha = f.from + (f.to - f.from) * k;
    }
    std::erase_if(fades_, [](const Fade& f) { return f.delay <= 0.0f && f.elapsed >= f.seconds; });
}

// --- pause
// -------------------------------------------------------------------------------------------

void kx_GameManager::Pause() {
    // The same call pauses and resumes. The flag changes first because the message carries the new
    // state and closePausePanel() tests it later.
    isPause = !isPause;
    broadcast({kx_Message::PauseChanged, 0, isPause});
    if (isPause) {
        snapshot(PauseSnap, 0.01f);
        if (Animator* a = PauseAnim.get()) {
            a->object().setActive(true);
            a->SetBool("show", true);
        }
    } else {
        resume();
    }
    world().time().timeScale = isPause ? 0.0f : 1.0f;
}

void kx_GameManager::resume() {
    if (Animator* a = PauseAnim.get()) {
        a->SetBool("show", false);
        startSequence(closePausePanel());
    }
    snapshot(NormalSnap, 1.5f);
}

Sequence kx_GameManager::closePausePanel() {
    // A copy of the Ref, not a raw pointer, is held across the frames waited: once the animator is
    // gone get() gives null and the wait ends.
    Ref<Animator> anim = PauseAnim;
    co_await until([anim] { return !anim.get() || anim->normalizedTime() >= 1.0f; });
    // Paused again meanwhile: the panel stays.
    if (Animator* a = anim.get(); a && !isPause) a->object().setActive(false);
}

// --- game over and scores
// -----------------------------------------------------------------------------

void kx_GameManager::GameOver() {
    if (isGameOver) return;
    // Ends the Free scoring and any older capture. It has to come before takeScreenshot() is
    // started below, which would otherwise be stopped too. The handles are cleared so that no
    // later call stops those sequences again.
    stopAllSequences();
    progresive_ = 0;
    screenshotSeq_ = 0;
    // Pause() toggles, so it is called only when paused. It also starts the panel's closing
    // animation, which is not waited for: the panel is switched off on the next line.
    if (isPause) Pause();
    if (Animator* a = PauseAnim.get()) a->object().setActive(false);
    isGameOver = true;
    // A run that ends in slow motion leaves the game at full speed.
    if (auto* slow = scene().findFirst<kx_SlowMotion>()) slow->Cancel();
    world().time().timeScale = 1.0f;
    // Must come before _point is set to 0 below, since that is the score it saves in PickUp mode.
    recordScores();
    wave("full", {1, 1, 1, 1}, 1);
    if (Image* shot = ScreenShotImage.get()) shot->object().setActive(false);
    screenshotSeq_ = startSequence(takeScreenshot());
    snapshot(PauseSnap, 1.0f);
    // _point still holds the final score while the listeners handle this.
    broadcast({kx_Message::RunFailed});
    shake(1);
    if (kx_Ad* ad = Ad.get()) ad->SetTry();
    setFill(0.0f);
    // StartGame() does not reset lastLevel or CurrentCompleteLevel, so the next run relies on
    // this.
    lastLevel = 0;
    _point = 0;
    PointByLevel = 0;
    CurrentCompleteLevel = 0;
    if (Object* p = player.get()) p->transform().setLocalPosition(cacheDeafultPlayerPosition);
}

void kx_GameManager::recordScores() {
    Store& s = store();
    const char* bestKey = nullptr;
    const char* lastKey = nullptr;
    int score = 0;
    if (m_GameMode == GameMode::PickUp) {
        bestKey = BestKey, lastKey = LastKey, score = _point;
    } else if (m_GameMode == GameMode::Free) {
        bestKey = BestProgresiveKey, lastKey = LastProgresiveKey, score = progresiveScore;
    }
    if (bestKey) {
        CacheScore = score;
        // The last-score key holds the run before this one; the first run since the scene
        // loaded has none to write, and keeps its own score for the next run to write.
        if (PlayTimes > 1) s.setInt(lastKey, CacheLastScore);
        // With runs of 12, 30 and 7 points the first writes no last score, the second writes 12
        // and the third writes 30.
        CacheLastScore = score;
        // Only a strictly higher score is a record. A missing key reads as 0, so a first run of 0
        // points sets none.
        if (s.getInt(bestKey, 0) < score) {
            s.setInt(bestKey, score);
            broadcast({kx_Message::NewHighScore, score});
        }
    }
    s.flush();
}

// --- screenshot and share
// -------------------------------------------------------------------------------

Sequence kx_GameManager::takeScreenshot() {
    // Set before the wait, so ShareScreenshot() refuses from the end of the run on instead of
    // sending the previous run's image.
    takeInProgress = true;
    co_await wait(6.0);
    Resolution size = world().platform().device->rendering();
    co_await endOfFrame();
    Image8 frame;
    std::string error;
    if (!world().platform().screenCapture.capture(frame, &error)) {
        // No window: a flat frame of the sky's colour stands in, so the same save and share
        // code runs.
        frame.width = std::clamp(size.width, 1, 4096);
        // The bounds keep a zero size from giving an empty image and hold the buffer to 4096 x
        // 4096 x 4 bytes, 64 MiB.
        frame.height = std::clamp(size.height, 1, 4096);
        glm::vec4 c(0.2f, 0.25f, 0.3f, 1.0f);
        if (RenderSettings* rs = RenderSettings::of(scene())) c = rs->skyHorizon;
        frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
        for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
            frame.rgba[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            frame.rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            frame.rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            frame.rgba[i + 3] = 255;
        }
    }
    auto texture = std::make_unique<Texture>();
    texture->path = "record screenshot";
    texture->width = frame.width;
    texture->height = frame.height;
    texture->rgba = std::move(frame.rgba);
    // The record image is opaque RGB.
    for (std::size_t i = 3; i < texture->rgba.size(); i += 4)
        texture->rgba[i] = 255;
    texture->version += 1;
    // This destroys the old texture while the image may still point at it. The image gets the new
    // pointer below with no wait between, so no frame runs with the old one.
    screenshot_ = std::move(texture);
    if (Image* shot = ScreenShotImage.get()) {
        shot->texture = screenshot_.get();
        // Made transparent before it is switched on, so the image fades in rather than flashing
        // up.
        shot->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        shot->object().setActive(true);
        fade({}, ScreenShotImage, 1.0f, 0.5f);
    }
    takeInProgress = false;
    screenshotSeq_ = 0;
}

void kx_GameManager::ShareScreenshot() {
    if (takeInProgress) {
        logging::info("kx_GameManager: the record image is still being taken; share ignored");
        return;
    }
    if (!screenshot_) {
        logging::warning("kx_GameManager: no record image yet; nothing written or shared");
        return;
    }
    Device& device = *world().platform().device;
    namespace fs = std::filesystem;
    fs::path final = device.persistentDataPath() / RecordImageName;
    fs::path temporary = final;
    temporary += ".tmp";
    std::error_code ec;
    // A failure here is not reported by itself; the write below then fails and its error is
    // logged.
    fs::create_directories(final.parent_path(), ec);
    std::string error;
    // Written beside and renamed over: a failed write leaves the last image as it was.
    bool ok = writePng(temporary.string(), screenshot_->width, screenshot_->height,
                       screenshot_->rgba, &error);
    if (ok) {
        fs::rename(temporary, final, ec);
        if (ec) {
            ok = false;
            // Copied now because fs::remove() below reuses ec.
            error = ec.message();
        }
    }
    if (!ok) {
        fs::remove(temporary, ec);
        logging::error("could not save the record image " + final.string() + ": " + error);
        return;
    }
    path = final.string();
    device.shareImage("Head Line", "my Subject", path);
    bool exists = fs::exists(final, ec);
    logging::info("File exits: " + std::string(exists ? "True" : "False") + " --- " + path);
}

// Never returns null: a missing, oversized or undecodable file gives a white image of one pixel.
// path is set in every case, even when there is no file.
std::unique_ptr<Texture> kx_GameManager::LoadTexture() {
    namespace fs = std::filesystem;
    fs::path file = world().platform().device->persistentDataPath() / RecordImageName;
    path = file.string();
    auto blank = std::make_unique<Texture>();
    blank->path = "record image";
    blank->width = blank->height = 1;
    blank->rgba = {255, 255, 255, 255};
    std::error_code ec;
    if (!fs::exists(file, ec)) return blank;
    auto bytes = fs::file_size(file, ec);
    if (ec || bytes > kMaxRecordFileBytes) {
        logging::warning("the record image " + path + " is too large or unreadable; not loaded");
        return blank;
    }
    std::string error;
    auto decoded = Texture::decode(file, "record image", error);
    if (!decoded || decoded->width <= 0 || decoded->height <= 0) {
        logging::warning("the record image " + path + " does not decode: " + error);
        return blank;
    }
    return decoded;
}

void kx_GameManager::Quit() {
    world().loadScene("Menu");
}

// --- small helpers
// --------------------------------------------------------------------------------------

float kx_GameManager::fill() const {
    Image* i = FilledScoreImg.get();
    return i ? i->fillAmount : 0.0f;
}

void kx_GameManager::setFill(float f) {
    if (Image* i = FilledScoreImg.get()) i->fillAmount = std::clamp(f, 0.0f, 1.0f);
}

// Listeners run inside this call and see the state as set so far, so the order of broadcasts and
// assignments in the callers matters.
void kx_GameManager::broadcast(const kx_Message& m) {
    scene().system<kx_EventBus>().broadcast(m);
}

void kx_GameManager::snapshot(const std::string& name, float seconds) {
    if (!world().platform().audio->transitionTo(name, seconds))
        logging::info("kx_GameManager: the mixer has no snapshot \"" + name + "\"");
}

void kx_GameManager::wave(const char* name, glm::vec4 color, int type) {
    if (auto* w = scene().findFirst<kx_ScreenWave>()) w->PlayWave(name, color, type);
}

// An index outside the shaker's preset list is logged there and skipped.
void kx_GameManager::shake(int preset) {
    if (auto* s = scene().findFirst<kx_CameraShake>()) s->Shake(preset);
}

void kx_GameManager::playSound(AudioClip* clip) {
    if (AudioSource* sfx = SfxSource.get(); sfx && clip) sfx->playOneShot(clip);
}

void kx_GameManager::onDisable() {
    // Only StartGame() starts this scoring again; being enabled once more does not.
    if (m_GameMode == GameMode::Free && progresive_) {
        stopSequence(progresive_);
        progresive_ = 0;
    }
}

void kx_GameManager::onDestroy() {
    // Leaving a paused run (its menu button) must not freeze the next scene.
    if (isPause) world().time().timeScale = 1.0f;
    // The texture belongs to this manager and goes with it, so an image still pointing at it would
    // dangle. An image given another texture since is left alone.
    if (Image* shot = ScreenShotImage.get(); shot && shot->texture == screenshot_.get())
        shot->texture = nullptr;
}

} // namespace kerbside
