#pragma once
// A row of level buttons, as many enabled as the stored count allows, that load a scene by
// build index behind a loading screen with a progress bar and a percentage.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;
class Button;
class Slider;
class Text;

class Level_Manager_park : public Component {
public:
    int levelsUnlocked = 1;
    std::vector<Ref<Button>> buttons;
    Ref<Object> LoadingScreen;
    Ref<Slider> slider;
    Ref<Text> progressText;

    // Shows the loading progress of sceneIndex and asks for it to load at once.
    void LoadLevel(int sceneIndex);
    // Loads sceneIndex in the background, showing its progress every frame until done.
    Sequence LoadAsyncusly(int sceneIndex);

    // The percentage text for a load progress: "50%" at 0.45.
    static std::string progressLabel(float progress);
    // The bar position for a load progress, 0 to 1.
    static float progressValue(float progress);

    void onStart() override;

    static void describe(TypeBuilder<Level_Manager_park>& t);
};

} // namespace kerbside
