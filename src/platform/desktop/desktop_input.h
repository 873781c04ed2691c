#pragma once
// SDL events to the platform's Input: the mouse as touch 0, fingers as further touches,
// the pointer axes, keys by lower-case SDL name ("a", "space", "left", "escape", "f11"), and
// the driving inputs from the keyboard and game controllers through the player's bindings.
// Controllers come and go while the game runs (SDL's controller database knows them); of
// several, the one last used drives, and the keyboard takes over when it is pulled out.

#include "platform/input/input.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace kerbside {

class World;

class DesktopInput {
public:
    DesktopInput();
    ~DesktopInput();

    // Feeds one event. `scale` turns window coordinates into drawable pixels.
    void handle(const SDL_Event& e, glm::vec2 scale, glm::ivec2 drawable);
    // Publishes this frame's state to the world's input; dt is the real frame length.
    // `modalUp`: a modal panel holds the player, so the game gets no keys and no driving
    // but Esc, which still closes the pause panel.
    void apply(World& world, float dt, bool modalUp = false);

private:
    void openController(int index);
    void closeController(SDL_JoystickID id);
    // The pad that drives: the last one used, else any.
    SDL_GameController* activePad() const;
    // A bound gamepad input's value on `pad`, 0..1 ("-leftx" is the stick's left half).
    float padValue(SDL_GameController* pad, const std::string& input, float deadZone) const;

    std::map<int, TouchContact> contacts_; // touch id -> contact; 0 is the mouse
    std::map<SDL_FingerID, int> fingers_;
    int nextTouchId_ = 1;
    bool fingerCame_ = false; // a finger came down since the last frame
    std::map<std::string, bool> keys_;
    std::vector<std::string> pressed_;
    std::vector<std::string> pressedPad_; // gamepad buttons pressed, by controller name
    // Which sticks and triggers are pushed past half way, so a push is pressed once.
    std::map<std::string, bool> axisPushed_;
    glm::vec2 mouseDelta_{0.0f};
    float wheel_ = 0.0f;
    glm::vec2 pointer_{0.0f};
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_JoystickID lastPad_ = -1;
    bool drovePreviousFrame_ = false;
    bool walkedPreviousFrame_ = false;
    bool clicked_ = false; // a click while the mouse turns the walking view
};

} // namespace kerbside
