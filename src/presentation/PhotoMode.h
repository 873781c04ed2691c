#pragma once
// Photo mode. P (the Photo action) or the pause panel's PHOTO button freezes the game, hides
// the interface and lets a free orbit camera circle the car, or the driver on foot, with the
// game's camera left where it was. Enter or F12 (a gamepad's A) writes what the window shows,
// at its full size, as a PNG into a "Kerbside" folder of the user's pictures folder and says
// where it went; a photo that cannot be written (a full disk, a folder that may not be
// written) is told on screen and in the log, never taken for done. Esc (B, or P again)
// leaves, and the camera, the interface, the sound and the time scale are as they were. The
// arrow keys and + / - move the camera too, for a player without a mouse.
//
// While it is open it holds the keyboard: the backend lets no key drive, walk, press a
// button or act, and this component reads its own keys alone.

#include "platform/data/type_builder_fwd.h"
#include "platform/device/whole_file.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <filesystem>
#include <string>

namespace kerbside {

class FreeOrbitCamera;
class Object;
struct Image8;

class PhotoMode : public Component {
public:
    // What the camera circles; unset: the walking driver, else the car driven, else the
    // object tagged "Player".
    Ref<Object> target;
    float lookHeight = 0.7f; // metres above the target's origin the camera looks at
    float minDistance = 2.0f;
    float maxDistance = 25.0f;
    float maxPitch = 85.0f;
    std::string folderName = "Kerbside"; // inside the pictures folder
    float messageSeconds = 5.0f;         // how long "Photo saved" stays, real time
    float keyTurnSpeed = 90.0f;          // degrees a second an arrow key turns the camera
    float keyZoomNotches = 6.0f;         // wheel notches a second + or - zooms by

    void Open();
    void Close();
    void TakePhoto();

    bool isOpen() const { return open_; }
    bool busy() const { return shooting_; }
    // The last photo written, or empty.
    const std::filesystem::path& lastPhoto() const { return lastPhoto_; }
    // Where the next photo goes.
    std::filesystem::path photoFolder() const;
    // Writes `image` as a new photo in `folder`: a name not taken yet, through a temporary
    // file. Tells the player either way; the written file's path, or empty.
    std::filesystem::path save(const Image8& image, const std::filesystem::path& folder);

    // The notices it shows.
    static constexpr const char* noticeId = "photo";
    static constexpr const char* helpId = "photo-help";

    void onFrame() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<PhotoMode>& t);

private:
    Object* subject() const;
    FreeOrbitCamera& orbit();
    Sequence shoot();
    Sequence clearLater(std::string id, std::string detail, float seconds);
    void tellFailure(WriteFault fault, const std::string& error);
    std::filesystem::path freeName(const std::filesystem::path& folder);

    Ref<FreeOrbitCamera> orbit_;
    bool open_ = false;
    bool shooting_ = false;
    SequenceId shot_ = 0;
    SequenceId helpTimer_ = 0;
    float timeScale_ = 1.0f;
    bool audioPaused_ = false;
    unsigned counter_ = 0;
    std::filesystem::path lastPhoto_;
};

} // namespace kerbside
