/*
 * Turns the icon file into a Texture, lends its pixels to an SDL surface and hands that to the
 * window.
 */
#include "platform/desktop/window_icon.h"

#include "platform/data/assets.h"
#include "platform/log/log.h"
#include "platform/render/texture.h"

#include <SDL.h>

namespace kerbside {

void setWindowIcon(SDL_Window* window, Assets& assets) {
    const std::string path = "icons/kerbside-64.png";
    std::string error;
    std::unique_ptr<Texture> icon = Texture::load(assets, path, error);
    if (!icon) {
        logging::warning("window icon " + path + ": " + error);
        return;
    }
    // The surface borrows the pixels of `icon`, which must outlive it. The pitch is bytes per row:
    // 64 pixels take 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logging::warning("window icon " + path + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface); // SDL copies the pixels
    SDL_FreeSurface(surface);
}

} // namespace kerbside
