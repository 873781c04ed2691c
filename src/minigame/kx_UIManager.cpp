/*
 * Switches panels and fills texts in answer to event bus messages, and passes button presses on to
 * the game manager. Play asks for a run but changes no panel itself; that happens when RunStarted
 * arrives. A run takes the screens from start panel to HUD to results, and another RunStarted
 * leads back to the HUD. Unset references are skipped, so a scene may leave panels or texts out.
 */
#include "minigame/kx_UIManager.h"

#include "minigame/Minigame5Tutorial.h"
#include "minigame/kx_EventBus.h"
#include "minigame/kx_GameManager.h"
#include "minigame/say_words.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <string>

namespace kerbside {

void kx_UIManager::describe(TypeBuilder<kx_UIManager>& t) {
    t.field("startPanel", &kx_UIManager::startPanel);
    t.field("hud", &kx_UIManager::hud);
    t.field("scoreText", &kx_UIManager::scoreText);
    t.field("resultsPanel", &kx_UIManager::resultsPanel);
    t.field("resultScoreText", &kx_UIManager::resultScoreText);
    t.field("resultBestText", &kx_UIManager::resultBestText);
    t.field("resultLevelText", &kx_UIManager::resultLevelText);
    t.field("newBestBadge", &kx_UIManager::newBestBadge);
    t.field("garageScene", &kx_UIManager::garageScene);
    t.field("tutorial", &kx_UIManager::tutorial);
    t.method("Play", &kx_UIManager::Play);
    t.method("PauseButton", &kx_UIManager::PauseButton);
    t.method("Share", &kx_UIManager::Share);
    t.method("Menu", &kx_UIManager::Menu);
    t.method("Garage", &kx_UIManager::Garage);
}

namespace {

// For the buttons: a press without a manager leaves a warning naming the action and does nothing
// else, since each caller tests the result.
kx_GameManager* game(const char* what) {
    kx_GameManager* g = kx_GameManager::Instance();
    if (!g) logging::warning(std::string("kx_UIManager: no kx_GameManager for ") + what);
    return g;
}

void show(Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}

} // namespace

void kx_UIManager::onCreate() {
    show(startPanel, true);
    show(hud, false);
    show(resultsPanel, false);
    // The callback captures this, so onDestroy must remove it by the kept number before the
    // component goes.
    listener_ = scene().system<kx_EventBus>().listen([this](const kx_Message& m) { onMessage(m); });
}

void kx_UIManager::onDestroy() {
    scene().system<kx_EventBus>().stopListening(listener_);
}

void kx_UIManager::onMessage(const kx_Message& m) {
    switch (m.kind) {
    case kx_Message::RunStarted:
        show(startPanel, false);
        show(resultsPanel, false);
        // Hidden at each start so a record from the previous run does not show in the next
        // results.
        show(newBestBadge, false);
        show(hud, true);
        if (Minigame5Tutorial* tut = tutorial.get()) tut->TaskFinished();
        break;
    case kx_Message::PointChanged:
        if (Text* t = scoreText.get()) t->text = std::to_string(m.point);
        if (kx_GameManager* g = kx_GameManager::Instance()) levelAtEnd_ = g->CurrentLevel();
        break;
    case kx_Message::NewHighScore:
        show(newBestBadge, true);
        break;
    case kx_Message::PauseChanged:
        break;
    case kx_Message::RunFailed: {
        kx_GameManager* g = kx_GameManager::Instance();
        show(hud, false);
        // Opened before the manager check, so the panel appears even when there is no score to
        // fill in.
        show(resultsPanel, true);
        if (!g) break;
        // Free keeps its record under its own key; any other mode reads BestKey.
        bool free = g->m_GameMode == GameMode::Free;
        int best =
            store().getInt(free ? kx_GameManager::BestProgresiveKey : kx_GameManager::BestKey);
        if (Text* t = resultScoreText.get())
            t->text = sayWithNumber(*this, "Score: %s", g->GetCacheScore());
        if (Text* t = resultBestText.get()) t->text = sayWithNumber(*this, "Best: %s", best);
        if (Text* t = resultLevelText.get())
            t->text = sayWithNumber(*this, "Level %s", g->CurrentLevel());
        break;
    }
    }
}

void kx_UIManager::Play() {
    if (kx_GameManager* g = game("Play")) g->StartGame();
}

void kx_UIManager::PauseButton() {
    if (kx_GameManager* g = game("Pause")) g->Pause();
}

void kx_UIManager::Share() {
    if (kx_GameManager* g = game("Share")) g->ShareScreenshot();
}

void kx_UIManager::Menu() {
    if (kx_GameManager* g = game("Menu")) g->Quit();
}

// Goes straight to the world, so it works without a game manager.
void kx_UIManager::Garage() {
    world().loadScene(garageScene);
}

} // namespace kerbside
