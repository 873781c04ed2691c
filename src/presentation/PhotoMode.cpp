/*
 * Runs photo mode from onFrame: Open saves the time scale and sound state and freezes both, Close
 * puts them back, and open_ keeps either from taking effect twice in a row. TakePhoto starts the
 * shoot sequence, which waits for a frame without notices, captures it and passes the image to
 * save. save finds a free name, writes the PNG and reports the result as a notice. Disabling or
 * destroying the component also goes through Close, so the game does not stay frozen behind it.
 */
#include "presentation/PhotoMode.h"

#include "platform/audio/audio_mixer.h"
#include "platform/character/character_controller.h"
#include "platform/data/registry.h"
#include "platform/device/pictures_folder.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"
#include "presentation/FreeOrbitCamera.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace kerbside {

namespace {

constexpr const char* helpText =
    "Photo mode: drag or arrows to turn, scroll or + / - to zoom, Enter to take a photo, Esc to "
    "leave.";
constexpr const char* savedText = "Photo saved:";

// "20270102-224512": the local time of the shot, sorted as the shots were taken.
std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text needs 15 characters and the terminator for a four-digit year, so 32 leaves room.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

void PhotoMode::describe(TypeBuilder<PhotoMode>& t) {
    t.field("target", &PhotoMode::target);
    t.field("lookHeight", &PhotoMode::lookHeight);
    t.field("minDistance", &PhotoMode::minDistance);
    t.field("maxDistance", &PhotoMode::maxDistance);
    t.field("maxPitch", &PhotoMode::maxPitch);
    t.field("folderName", &PhotoMode::folderName);
    t.field("messageSeconds", &PhotoMode::messageSeconds);
    t.field("keyTurnSpeed", &PhotoMode::keyTurnSpeed);
    t.field("keyZoomNotches", &PhotoMode::keyZoomNotches);
    t.method("Open", &PhotoMode::Open);
    t.method("Close", &PhotoMode::Close);
    t.method("TakePhoto", &PhotoMode::TakePhoto);
    t.readout("open", [](const PhotoMode& p) { return p.isOpen(); });
    t.readout("lastPhoto", [](const PhotoMode& p) { return p.lastPhoto().string(); });
}

// A target that is inactive in the hierarchy is passed over as if it were unset. The result can be
// null when even the tag finds nothing, and Open then refuses to start.
Object* PhotoMode::subject() const {
    if (Object* t = target.get(); t && t->activeInHierarchy()) return t;
    for (CharacterController* walker : scene().findAll<CharacterController>())
        if (walker->isActiveAndEnabled()) return &walker->object();
    if (auto* package = scene().findSystem<VehiclePackage>())
        if (Vehicle* car = package->activePlayerVehicle()) return &car->object();
    return scene().findWithTag("Player");
}

// The lens object is made on the first opening, as a child of this one, and used again afterwards;
// a new one is made only when orbit_ is empty.
FreeOrbitCamera& PhotoMode::orbit() {
    if (FreeOrbitCamera* o = orbit_.get()) return *o;
    Object& lens = scene().createObject("PhotoCamera", &object());
    FreeOrbitCamera& o = lens.add<FreeOrbitCamera>();
    orbit_ = &o;
    return o;
}

void PhotoMode::Open() {
    if (open_) return;
    Camera* camera = Camera::main(scene());
    Object* what = subject();
    if (!camera || !what) {
        logging::warning(object().path() + " (PhotoMode): " +
                         (camera ? "no car or driver to photograph" : "no camera in the scene") +
                         "; photo mode stays closed");
        return;
    }
    Platform& platform = world().platform();
    // Both are read before they are overwritten. Opened from a paused game, the time scale may
    // already be 0, and Close then returns to that 0 rather than to 1. The open_ check above
    // matters here: a second Open would save the frozen state as the one to restore.
    timeScale_ = world().time().timeScale;
    audioPaused_ = platform.audio->paused();
    world().time().timeScale = 0.0f;
    platform.audio->setPaused(true);
    platform.interfaceHidden = true;

    // The orbit camera is kept between openings, so the settings are copied each time and changed
    // fields count from the next Open.
    FreeOrbitCamera& o = orbit();
    o.target = what;
    o.lookHeight = lookHeight;
    o.minDistance = minDistance;
    o.maxDistance = maxDistance;
    o.maxPitch = maxPitch;
    o.takeOver(*camera);
    open_ = true;
    platform.notices.show({helpId, helpText, "", false});
    helpTimer_ = startSequence(clearLater(helpId, "", 6.0f));
    logging::info("photo mode: open on \"" + what->path() + "\"");
}

// Does nothing unless photo mode is open, so onDisable followed by onDestroy restores the state
// once. A shot still waiting for its frame is dropped without a photo, and noticesHidden is
// cleared here because the stopped sequence no longer gets to do it.
void PhotoMode::Close() {
    if (!open_) return;
    open_ = false;
    if (shot_) stopSequence(shot_);
    if (helpTimer_) stopSequence(helpTimer_); // a reopening shows the help its full time
    shot_ = helpTimer_ = 0;
    shooting_ = false;
    Platform& platform = world().platform();
    if (FreeOrbitCamera* o = orbit_.get()) o->handBack();
    platform.interfaceHidden = false;
    platform.noticesHidden = false;
    platform.notices.clear(helpId);
    platform.audio->setPaused(audioPaused_);
    world().time().timeScale = timeScale_;
    logging::info("photo mode: closed");
}

void PhotoMode::onDisable() {
    Close();
}

void PhotoMode::onDestroy() {
    Close();
}

void PhotoMode::onFrame() {
    const Input& input = world().platform().input;
    // The return keeps the press that opened photo mode from reaching the Photo check below, which
    // would close it in the same frame.
    if (!open_) {
        if (input.actionPressed(Action::Photo)) Open();
        return;
    }
    // A gamepad's A takes the photo and B leaves, as they confirm and go back elsewhere.
    auto pad = [&](const char* button) {
        const auto& pressed = input.padPressed();
        return std::find(pressed.begin(), pressed.end(), button) != pressed.end();
    };
    if (input.keyDown("escape") || pad("b") || input.actionPressed(Action::Photo)) {
        Close();
        return;
    }
    if (input.keyDown("return") || input.keyDown("keypad enter") || input.keyDown("f12") ||
        pad("a"))
        TakePhoto();
    // Without a mouse: the arrows turn the camera and + and - zoom, on real time.
    if (FreeOrbitCamera* o = orbit_.get()) {
        // Open set the time scale to 0, so a scaled delta would leave the keys dead. With the
        // default speeds a 0.02 s frame turns the camera 90 * 0.02 = 1.8 degrees and zooms 0.12
        // notches; opposite keys cancel out.
        const float dt = world().time().unscaledDeltaTime;
        auto held = [&](const char* key) { return input.key(key) ? 1.0f : 0.0f; };
        const glm::vec2 turn(held("right") - held("left"), held("up") - held("down"));
        if (turn != glm::vec2(0.0f)) o->orbit(turn * keyTurnSpeed * dt);
        const float in = held("=") + held("keypad +") - held("-") - held("keypad -");
        if (in != 0.0f) o->zoom(in * keyZoomNotches * dt);
    }
}

void PhotoMode::TakePhoto() {
    // One shot at a time: shooting_ stays set until the capture is over, so a repeated press is
    // dropped, not queued.
    if (!open_ || shooting_) return;
    shooting_ = true;
    shot_ = startSequence(shoot());
}

Sequence PhotoMode::shoot() {
    Platform& platform = world().platform();
    // The next frame is drawn without the messages over it, and that frame is the photo.
    platform.noticesHidden = true;
    // Both waits are needed: the current frame may already have its messages, and the next one can
    // be captured only once it is drawn.
    co_await nextFrame();
    co_await endOfFrame();
    Image8 image;
    std::string error;
    const bool grabbed = platform.screenCapture.capture(image, &error);
    // Reset before the result is checked, so that a failed capture also allows another try and its
    // own notice can be seen.
    platform.noticesHidden = false;
    shooting_ = false;
    shot_ = 0;
    if (!grabbed) {
        tellFailure(WriteFault::Other, error);
        co_return;
    }
    save(image, photoFolder());
}

std::filesystem::path PhotoMode::photoFolder() const {
    return userPicturesFolder(world().platform().device->persistentDataPath()) / folderName;
}

// counter_ goes up with each name tried, so two shots in one second still differ: one ends in
// "-224512-1.png", the next in "-224512-2.png". If the existence check itself fails, exists
// returns false and the loop ends; the write then meets the problem and reports it.
std::filesystem::path PhotoMode::freeName(const std::filesystem::path& folder) {
    const std::string base = "kerbside-" + stamp() + "-";
    std::error_code ec;
    std::filesystem::path file;
    do {
        file = folder / (base + std::to_string(++counter_) + ".png");
    } while (std::filesystem::exists(file, ec));
    return file;
}

// Works in order: folder, encoding, file. The first step that fails tells the player and returns
// an empty path, with lastPhoto_ still naming the earlier photo.
std::filesystem::path PhotoMode::save(const Image8& image, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        tellFailure(writeFaultOf(ec.value()), folder.string() + ": " + ec.message());
        return {};
    }
    std::vector<std::uint8_t> png;
    std::string error;
    if (!encodePng(image.width, image.height, image.rgba, png, &error)) {
        tellFailure(WriteFault::Other, error);
        return {};
    }
    WriteResult written;
    std::filesystem::path file;
    // A name taken between the look and the rename (another game running) gets the next one.
    for (int tries = 0; tries < 3; ++tries) {
        file = freeName(folder);
        written = writeWholeFile(file, png, Existing::Keep);
        // Only a name that is already taken is worth another try; success or a different fault
        // ends the loop, and after three taken names the last result is reported.
        if (written.code != EEXIST) break;
    }
    if (!written.ok()) {
        tellFailure(written.fault, written.error);
        return {};
    }
    lastPhoto_ = file;
    logging::info("photo saved: " + file.string() + " (" + std::to_string(image.width) + "x" +
                  std::to_string(image.height) + ")");
    world().platform().notices.show({noticeId, savedText, file.string(), false});
    startSequence(clearLater(noticeId, file.string(), messageSeconds));
    return file;
}

// The disk-full and read-only faults get a title of their own, and the rest share the general one.
// No clearLater is started for a failure.
void PhotoMode::tellFailure(WriteFault fault, const std::string& error) {
    const char* title =
        fault == WriteFault::DiskFull   ? "The photo can't be saved: the disk is full."
        : fault == WriteFault::ReadOnly ? "The photo can't be saved: the folder can't be written."
                                        : "The photo can't be saved.";
    logging::error("could not save the photo: " + error);
    world().platform().notices.show({noticeId, title, error, true});
}

// The strings are taken by value because the sequence reads them after the wait, when the caller's
// temporaries are gone. The wait is in real time since the game clock stands still in photo mode.
Sequence PhotoMode::clearLater(std::string id, std::string detail, float seconds) {
    co_await waitRealtime(seconds);
    Notices& notices = world().platform().notices;
    // Only the message this wait was for: a newer one keeps its own time.
    if (const Notice* shown = notices.find(id); shown && shown->detail == detail) notices.clear(id);
}

} // namespace kerbside
