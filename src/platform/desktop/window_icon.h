#pragma once
// The window's own icon, for window managers and task switchers that show it rather than the
// menu entry's.

struct SDL_Window;

namespace kerbside {

class Assets;

// Sets the game's icon (icons/kerbside-64.png in the data folder) on the window. A missing or
// unreadable icon is logged once and the window keeps the desktop's default.
void setWindowIcon(SDL_Window* window, Assets& assets);

} // namespace kerbside
