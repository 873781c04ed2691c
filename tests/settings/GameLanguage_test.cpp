// The interface's language: settled on the first start from the device, kept in the store,
// and shown by every label on the next frame.
#include "settings/language_fixture.h"

#include "settings/Test.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// The device's name is matched without regard to case, and whatever is not Turkish, an empty name
// included, settles on English. The choice is stored at once, and one of the two markers is shown
// to match it.
TEST(GameLanguage, FirstStartFollowsTheDevice) {
    struct Case {
        const char* device;
        const char* stored;
        bool trShown;
        const char* label; // how "SPEED" shows
    };
    const Case cases[] = {
        {"Turkish", "turkish", true, "HIZ"},   {"TURKISH", "turkish", true, "HIZ"},
        {"German", "english", false, "SPEED"}, {"English", "english", false, "SPEED"},
        {"", "english", false, "SPEED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LanguageScene l(c.device);
        l.start({"SPEED"});
        EXPECT_EQ(l.t.store->getString("GameLanguage"), c.stored);
        EXPECT_EQ(l.tr->activeSelf(), c.trShown);
        EXPECT_EQ(l.en->activeSelf(), !c.trShown);
        EXPECT_EQ(l.shown(0), c.label);
        EXPECT_TRUE(l.t.log.contains(std::string("Current language: ") + c.stored));
    }
}

TEST(GameLanguage, TheStoredChoiceWinsOverTheDevice) {
    LanguageScene l("Turkish");
    // Written before start, because the device is consulted when the store holds no language yet.
    l.t.store->setString("GameLanguage", "english");
    l.start({"SPEED"});
    EXPECT_EQ(l.language->currentLanguage, "english");
    EXPECT_TRUE(l.en->activeSelf());
    EXPECT_FALSE(l.tr->activeSelf());
    EXPECT_EQ(l.shown(0), "SPEED");
    EXPECT_TRUE(l.t.log.contains("Current language: english"));
}

// SetLanguage changes the store and the markers, but labels pick up the new language on their next
// update, hence the frame before they are read.
TEST(GameLanguage, SwitchingChangesEveryLabelOnTheNextFrameAndIsKept) {
    LanguageScene l("English");
    l.start({"SETTINGS", "BUY"});
    l.language->SetLanguage("turkish");
    l.t.frames(1);
    EXPECT_EQ(l.shown(0), "AYARLAR");
    EXPECT_EQ(l.shown(1), "SATIN AL");
    EXPECT_EQ(l.t.store->getString("GameLanguage"), "turkish");
    EXPECT_TRUE(l.tr->activeSelf());
    EXPECT_FALSE(l.en->activeSelf());

    l.language->SetLanguage("english");
    l.t.frames(1);
    EXPECT_EQ(l.shown(0), "SETTINGS");
    EXPECT_TRUE(l.en->activeSelf());
}

// A German device settles on English, so Turkish here can come from nowhere but the reset.
TEST(GameLanguage, ResetGivesTurkishWhateverTheDevice) {
    LanguageScene l("German");
    l.start({"TORQUE"});
    l.language->ResetLanguage();
    l.t.frames(1);
    EXPECT_EQ(l.t.store->getString("GameLanguage"), "turkish");
    EXPECT_EQ(l.shown(0), "TORK");
}

// An unknown code is stored as given, without being checked. The markers keep their last state
// while the label drops from HIZ back to its own English text.
TEST(GameLanguage, AnotherCodeMovesNoMarkerAndReadsAsEnglish) {
    LanguageScene l("Turkish");
    l.start({"SPEED"});
    l.language->SetLanguage("klingon");
    l.t.frames(1);
    EXPECT_EQ(l.t.store->getString("GameLanguage"), "klingon");
    EXPECT_TRUE(l.tr->activeSelf()); // as Turkish left them
    EXPECT_FALSE(l.en->activeSelf());
    EXPECT_EQ(l.shown(0), "SPEED");
}

// Case and spacing count in a lookup: SPEED and Speed are separate entries, and speed is none. In
// Turkish a missing key shows as "Untranslated" rather than as its own text.
TEST(GameLanguage, TurkishLooksKeysUpByteForByte) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"FRONT OFFSET", "Untranslated"}, // the key has two spaces
        {"FRONT  OFFSET", "ÖN OFFSET"},
        {"SPEED", "HIZ"},
        {"Speed", "Hız"},
        {"speed", "Untranslated"},
        {"English", "English"},
        {"Türkçe", "Türkçe"},
        {"EGZOZ", "EGZOZ"},
        {"KONTROL  YARDIMCISI", "Untranslated"}, // a value, not a key
        {"BACK", "GERİ"},                        // one of ours
    };
    // Labels are read back by position, so texts has to keep the order of cases.
    std::vector<std::string> texts;
    for (const Case& c : cases)
        texts.push_back(c.text);
    LanguageScene l("Turkish");
    l.start(texts);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(l.shown(i), cases[i].shown) << cases[i].text;
}

TEST(GameLanguage, LabelsWithoutALanguageShowTheirTextAndSaySoOncePerScene) {
    LanguageScene l;
    // The false argument leaves the language component out of the scene.
    l.start({"SPEED", "BRAKE"}, false);
    // Two labels over three frames could log the message six times, so a count of one shows that
    // it is held back per scene and not per label.
    l.t.frames(3);
    EXPECT_EQ(l.shown(0), "SPEED");
    EXPECT_EQ(l.shown(1), "BRAKE");
    int lines = 0;
    for (auto& line : l.t.log.lines)
        lines += line.find("has no GameLanguage") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(GameLanguage, ALanguageThatIsGoneIsNoLongerRead) {
    LanguageScene l("Turkish");
    l.start({"SPEED"});
    ASSERT_EQ(l.shown(0), "HIZ");
    l.t.scene().destroy(*l.language);
    // Checked before another frame runs: the shared reference must read as null as soon as the
    // component is destroyed, or a label could reach into a dead object.
    EXPECT_EQ(GameLanguage::gl.get(), nullptr);
    l.t.frames(1);
    EXPECT_EQ(l.shown(0), "SPEED");
    EXPECT_TRUE(l.t.log.contains("has no GameLanguage"));
}

TEST(GameLanguage, TheNewestComponentServesTheLabelsAcrossAScene) {
    TestWorld t;
    // Set before the first load, since that is when the language is settled from the device.
    t.platform.device->setSystemLanguage("Turkish");
    t.load("MainMenu");
    t.frames(1);
    GameLanguage* first = GameLanguage::gl.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t.scene().findByPath("Canvas/Settings/SettingsButton")->get<Text>()->text, "AYARLAR");
    // The second scene must bring a component of its own, and its labels must follow the Turkish
    // settled in the first.
    t.load("Offroad"); // the garage's component is gone with its scene
    t.frames(1);
    ASSERT_NE(GameLanguage::gl.get(), nullptr);
    EXPECT_EQ(GameLanguage::gl->object().name(), "GameLanguage");
    EXPECT_EQ(t.scene().findByPath("Canvas/GarageButton/Label")->get<Text>()->text, "ANA MENÜ");
    // A panel shown later speaks the language from its first frame on screen.
    t.scene().findByPath("PauseCanvas/PausePanel")->setActive(true);
    // No frame runs between showing the panel and this check, so its texts have to be translated
    // as part of the activation. Waiting for the next update would let English show for a frame.
    EXPECT_EQ(t.scene().findByPath("PauseCanvas/PausePanel/Box/Title")->get<Text>()->text,
              "OYUN DURDURULDU");
}

TEST(GameLanguage, ASayWithoutATextIsNamedAndSkipped) {
    TestWorld t;
    Scene& s = t.emptyScene();
    s.createObject("Language").add<GameLanguage>();
    Object& bare = s.createObject("Bare");
    // A label component with text to show but no Text beside it. It must name its object in the
    // log and let the frames go on.
    bare.add<Say>().defaultText = "SPEED";
    t.frames(2);
    EXPECT_TRUE(t.log.contains("Bare: Say has no Text"));
}

TEST(GameLanguage, TheDiagnosticLogsUntranslatedInTurkish) {
    LanguageScene l("Turkish");
    // Started without labels, so the logged "Untranslated" can only come from the diagnostic.
    l.start();
    // The qualification is needed: inside a TEST body a plain Test names the base class from
    // GoogleTest.
    l.t.scene().createObject("Diagnostic").add<kerbside::Test>();
    l.t.frames(1);
    EXPECT_TRUE(l.t.log.contains("Untranslated"));
}

} // namespace
} // namespace kerbside::test

namespace kerbside::test {
namespace {

// The platform's own notices (a failed save, a scene that would not load) speak the chosen
// language; a text the table lacks stays readable in English.
TEST(GameLanguage, PlatformNoticesSpeakTheLanguage) {
    LanguageScene s("Turkish");
    s.start();
    const Notices& n = s.t.platform.notices;
    EXPECT_EQ(n.say("This scene could not be loaded."), "Bu sahne yüklenemedi.");
    EXPECT_EQ(n.say("OK"), "TAMAM");
    // Unlike a label, which would show "Untranslated", a notice falls back to the text it was
    // given, so the player can still read what went wrong.
    EXPECT_EQ(n.say("A text of no table"), "A text of no table");
    s.language->SetLanguage("english");
    // No frame has run since the switch, so a notice looks the language up when it is asked and
    // does not wait for an update as labels do.
    EXPECT_EQ(n.say("OK"), "OK");
}

} // namespace
} // namespace kerbside::test
