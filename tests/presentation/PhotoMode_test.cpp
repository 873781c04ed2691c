// Photo mode in the open world: opened with the Photo action and left with Esc, the car, the
// clock, the money, the store, the camera and the interface are as they were; a photo is a
// PNG of the window's size in the pictures folder, each under a name of its own; from the
// pause panel it comes back to the panel; a photo that cannot be written is told.
//
// Headless there is no window: the capture hook stands in for the window's read-back and
// hands over a frame of the screen size the backend reports, as the window backend does with
// its drawable size.
#include "driving/OpenWorldManager.h"
#include "presentation/FreeOrbitCamera.h"
#include "presentation/PhotoMode.h"

#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/files.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace kerbside::test {
namespace {

namespace fs = std::filesystem;

// HOME pointed at a folder of the test's own with a Pictures folder, for as long as it lives.
struct HomeFolder {
    fs::path path = fs::temp_directory_path() / ("kerbside-photo-" + std::to_string(getpid()));
    std::optional<std::string> home, config;
    HomeFolder() {
        if (const char* v = std::getenv("HOME")) home = v;
        if (const char* v = std::getenv("XDG_CONFIG_HOME")) config = v;
        fs::remove_all(path);
        fs::create_directories(path / "Pictures");
        setenv("HOME", path.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    ~HomeFolder() {
        home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
        config ? setenv("XDG_CONFIG_HOME", config->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(path);
    }
    fs::path photos() const { return path / "Pictures" / "Kerbside"; }
    std::vector<fs::path> shots() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(photos(), ec))
            out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct OpenWorld {
    HomeFolder home;
    TestWorld t;
    Vehicle* car = nullptr;
    PhotoMode* photo = nullptr;

    OpenWorld() {
        t.store->setInt("ispark", 1);
        t.store->setInt("SelectedMap", 1);
        t.store->setInt("totalMoneyKey", 4321);
        t.load("OpenWorldMap");
        // Settled: the car at rest on its wheels and the chase camera behind it. (That camera
        // eases on real time, under the pause panel too, so a moving view would move on.)
        t.frames(240);
        car = t.scene().system<VehiclePackage>().activePlayerVehicle();
        photo = t.scene().findFirst<PhotoMode>();
        // The window's read-back: a frame of the drawable's size.
        t.platform.input.setScreenSize(glm::vec2(1280, 720));
        t.platform.screenCapture.grab = [this](Image8& out) {
            const glm::vec2 size = t.platform.input.screenSize();
            out.width = int(size.x);
            out.height = int(size.y);
            out.rgba.assign(std::size_t(out.width) * out.height * 4, 90);
            return true;
        };
    }
    Input& input() { return t.platform.input; }
    void tap(const char* key, int frames = 1) {
        input().tapKey(key);
        t.frames(frames);
    }
};

// Everything photo mode must leave as it found it.
struct State {
    glm::vec3 carAt;
    glm::quat carTurned;
    float carSpeed;
    double clock;
    float timeScale;
    StoreEntries stored;
    Camera* camera;
    glm::vec3 cameraAt;
    glm::quat cameraTurned;
    std::vector<bool> canvases;
    bool audioPaused;

    static State of(OpenWorld& w) {
        State s;
        const Transform& car = w.car->object().transform();
        s.carAt = car.position();
        s.carTurned = car.rotation();
        s.carSpeed = w.car->speedKmh();
        s.clock = w.t.time().time;
        s.timeScale = w.t.time().timeScale;
        s.stored = w.t.store->entries();
        s.camera = Camera::main(w.t.scene());
        s.cameraAt = s.camera->transform().position();
        s.cameraTurned = s.camera->transform().rotation();
        for (Canvas* c : w.t.scene().findAll<Canvas>(true))
            s.canvases.push_back(c->object().activeInHierarchy());
        s.audioPaused = w.t.platform.audio->paused();
        return s;
    }
    void expectSame(const State& o) const {
        EXPECT_EQ(carAt, o.carAt);
        EXPECT_EQ(carTurned, o.carTurned);
        EXPECT_EQ(carSpeed, o.carSpeed);
        EXPECT_EQ(clock, o.clock);
        EXPECT_EQ(timeScale, o.timeScale);
        EXPECT_TRUE(stored == o.stored) << "the store changed";
        EXPECT_EQ(camera, o.camera);
        EXPECT_EQ(cameraAt, o.cameraAt);
        EXPECT_EQ(cameraTurned, o.cameraTurned);
        EXPECT_EQ(canvases, o.canvases);
        EXPECT_EQ(audioPaused, o.audioPaused);
    }
};

TEST(PhotoMode, OpenedAndLeftItLeavesTheGameAsItWasAndItsPhotosHaveTheWindowsSize) {
    OpenWorld w;
    ASSERT_NE(w.car, nullptr);
    ASSERT_NE(w.photo, nullptr);
    const State before = State::of(w);

    // Between two frames, as the pause panel's button is pressed in the window.
    w.photo->Open();
    ASSERT_TRUE(w.photo->isOpen());
    w.t.frames(1);
    EXPECT_TRUE(w.t.platform.interfaceHidden);
    EXPECT_EQ(w.t.time().timeScale, 0.0f);
    EXPECT_TRUE(w.t.platform.audio->paused());
    Camera* lens = Camera::main(w.t.scene());
    ASSERT_NE(lens, before.camera);
    const auto* orbit = lens->object().get<FreeOrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->target.get(), &w.car->object());

    // Round the car with a drag and nearer with the wheel, while the game stands still.
    const glm::vec3 lensWas = lens->transform().position();
    w.input().scriptContact(0, Input::ContactEvent::Down, {600, 300});
    w.t.frames(1);
    w.input().scriptContact(0, Input::ContactEvent::Move, {750, 340});
    w.t.frames(1);
    w.input().scriptContact(0, Input::ContactEvent::Up, {750, 340});
    w.input().holdAxis("Mouse ScrollWheel", 0.2f);
    w.t.frames(20);
    w.input().holdAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_GT(glm::distance(lens->transform().position(), lensWas), 0.5f);
    // Half a second of the left arrow: 45 degrees round; half a second of - : further out.
    const float yaw = orbit->goalYaw(), distance = orbit->goalDistance();
    w.input().setKey("left", true);
    w.input().setKey("-", true);
    w.t.frames(30);
    w.input().setKey("left", false);
    w.input().setKey("-", false);
    w.t.frames(1);
    EXPECT_NEAR(orbit->goalYaw(), yaw - 45.0f, 0.5f);
    EXPECT_GT(orbit->goalDistance(), distance);

    // Two photos: each a PNG of the window's size under a name of its own.
    w.tap("return", 3);
    w.tap("f12", 3);
    const auto shots = w.home.shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0], shots[1]);
    for (const fs::path& shot : shots) {
        EXPECT_EQ(shot.extension(), ".png");
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info(shot.c_str(), &width, &height, &channels)) << shot;
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 720);
    }
    EXPECT_EQ(w.photo->lastPhoto(), shots[1]);
    const Notice* told = w.t.platform.notices.find(PhotoMode::noticeId);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->title, "Photo saved:");
    EXPECT_EQ(told->detail, shots[1].string());
    EXPECT_FALSE(w.t.platform.noticesHidden);

    w.tap("escape");
    EXPECT_FALSE(w.photo->isOpen());
    EXPECT_FALSE(w.t.platform.interfaceHidden);
    State::of(w).expectSame(before);
    // And the drive goes on as it would have.
    w.t.frames(5);
    EXPECT_GT(w.t.time().time, before.clock);

    // The Photo action (P) opens it and closes it again.
    w.input().pressAction(Action::Photo);
    w.t.frames(1);
    EXPECT_TRUE(w.photo->isOpen());
    EXPECT_EQ(w.t.time().timeScale, 0.0f);
    w.input().pressAction(Action::Photo);
    w.t.frames(1);
    EXPECT_FALSE(w.photo->isOpen());
    EXPECT_EQ(w.t.time().timeScale, 1.0f);
}

TEST(PhotoMode, FromThePausePanelItGoesBackToThePausedPanel) {
    OpenWorld w;
    Object* panel = w.t.scene().findByPath("PauseCanvas/PausePanel");
    ASSERT_NE(panel, nullptr);
    w.t.scene().findFirst<OpenWorldManager>()->paused();
    w.t.frames(1);
    ASSERT_TRUE(panel->activeInHierarchy());
    const State paused = State::of(w);
    EXPECT_EQ(paused.timeScale, 0.0f);

    auto* button = panel->find("Box/PhotoButton")->get<Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.invoke();
    w.t.frames(1);
    ASSERT_TRUE(w.photo->isOpen());
    // Esc leaves photo mode only: the pause panel is shown again, still paused.
    w.tap("escape");
    EXPECT_FALSE(w.photo->isOpen());
    EXPECT_TRUE(panel->activeInHierarchy());
    State::of(w).expectSame(paused);
}

TEST(PhotoMode, APhotoThatCannotBeWrittenIsToldAndNoFileIsLeft) {
    struct Case {
        const char* name;
        bool folderIsAFile;
        const char* title;
    };
    const Case cases[] = {
        {"a file where the folder goes", true, "The photo can't be saved."},
        {"no room for the photo", false, "The photo can't be saved: the disk is full."},
    };
    for (const Case& c : cases) {
        OpenWorld w;
        if (c.folderIsAFile) writeFile(w.home.photos(), "not a folder");
        w.input().pressAction(Action::Photo);
        w.t.frames(1);
        ASSERT_TRUE(w.photo->isOpen()) << c.name;
        struct rlimit was {};
        getrlimit(RLIMIT_FSIZE, &was);
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (!c.folderIsAFile) {
            // The kernel refuses the file past 1 KB, as a full disk would.
            struct rlimit small = was;
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
            w.t.platform.input.setScreenSize(glm::vec2(640, 480)); // noise does not squeeze
            w.t.platform.screenCapture.grab = [](Image8& out) {
                out.width = 640;
                out.height = 480;
                out.rgba.resize(640 * 480 * 4);
                for (std::size_t i = 0; i < out.rgba.size(); ++i)
                    out.rgba[i] = std::uint8_t(i * 2654435761u >> 13);
                return true;
            };
        }
        w.tap("return", 3);
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, oldSignal);

        const Notice* told = w.t.platform.notices.find(PhotoMode::noticeId);
        ASSERT_NE(told, nullptr) << c.name;
        EXPECT_EQ(told->title, c.title) << c.name;
        EXPECT_NE(told->detail.find("Kerbside"), std::string::npos) << told->detail;
        EXPECT_TRUE(w.t.log.contains("could not save the photo")) << c.name;
        EXPECT_TRUE(w.photo->lastPhoto().empty()) << c.name;
        if (c.folderIsAFile)
            EXPECT_EQ(readFile(w.home.photos()), "not a folder");
        else
            EXPECT_TRUE(w.home.shots().empty()) << w.home.shots().front();
        // Still in photo mode, and Esc still leaves it.
        EXPECT_TRUE(w.photo->isOpen());
        w.tap("escape");
        EXPECT_FALSE(w.photo->isOpen());
        EXPECT_FALSE(w.t.platform.interfaceHidden);
    }
}

TEST(PhotoMode, OpensInEveryDrivingSceneAndTheGarageRoundWhatThePlayerHas) {
    struct Case {
        const char* scene;
        int ispark;
        bool walk;           // out of the car first
        const char* subject; // a path, or "" for the car driven
    };
    const Case cases[] = {
        {"OpenWorldMap", 1, false, ""},
        {"OpenWorldMap", 0, false, ""},
        {"OpenWorldMap", 1, true, ""},
        {"Offroad", 1, false, ""},
        {"Race", 1, false, ""},
        {"Sprint", 1, false, ""},
        {"MainMenu", 1, false, "CameraTarget"},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.scene) + (c.walk ? " on foot" : "") + (c.ispark == 0 ? " (parking)" : "");
        HomeFolder home;
        TestWorld t;
        t.store->setInt("ispark", c.ispark);
        t.store->setInt("SelectedMap", 1);
        t.store->setInt("Startgame", 1);
        t.load(c.scene);
        t.frames(30);
        Object* subject = nullptr;
        if (*c.subject) {
            subject = t.scene().findByPath(c.subject);
        } else if (auto* package = t.scene().findSystem<VehiclePackage>()) {
            if (Vehicle* car = package->activePlayerVehicle()) subject = &car->object();
        }
        if (c.walk) {
            t.platform.input.pressAction(Action::EnterExit);
            t.frames(2);
            subject = t.scene().findWithTag("Character");
        }
        ASSERT_NE(subject, nullptr) << name;
        auto* photo = t.scene().findFirst<PhotoMode>();
        ASSERT_NE(photo, nullptr) << name;
        const float timeScale = t.time().timeScale;
        Camera* camera = Camera::main(t.scene());

        t.platform.input.pressAction(Action::Photo);
        t.frames(1);
        ASSERT_TRUE(photo->isOpen()) << name;
        Camera* lens = Camera::main(t.scene());
        ASSERT_NE(lens, camera) << name;
        EXPECT_EQ(lens->object().get<FreeOrbitCamera>()->target.get(), subject) << name;
        t.platform.input.tapKey("escape");
        t.frames(1);
        EXPECT_FALSE(photo->isOpen()) << name;
        EXPECT_EQ(Camera::main(t.scene()), camera) << name;
        EXPECT_EQ(t.time().timeScale, timeScale) << name;
    }
}

TEST(PhotoMode, ItsMessagesAreInTheWordTable) {
    TestWorld t;
    t.platform.device->setSystemLanguage("Turkish");
    t.load("OpenWorldMap");
    t.frames(2);
    t.scene().findFirst<PhotoMode>()->Open();
    const Notice* help = t.platform.notices.find(PhotoMode::helpId);
    ASSERT_NE(help, nullptr);
    for (const std::string& text :
         {help->title, std::string("Photo saved:"), std::string("PHOTO"), std::string("Photo mode"),
          std::string("The photo can't be saved."),
          std::string("The photo can't be saved: the disk is full."),
          std::string("The photo can't be saved: the folder can't be written.")})
        EXPECT_NE(t.platform.notices.say(text), text) << text;
}

} // namespace
} // namespace kerbside::test
