// The desktop's display mode and preferred language, asked before the game's first scene
// starts so that scene already sees them.
#include "platform/desktop/desktop.h"

#include "platform/device/system_language.h"
#include "platform/log/log.h"

#include <SDL.h>

namespace kerbside {

bool probeDesktop(DesktopInfo& out) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logging::warning(std::string("cannot ask the desktop for its display: ") + SDL_GetError());
        return false;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        out.displayWidth = mode.w;
        out.displayHeight = mode.h;
    }
    // The first preferred locale that names a language.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language && out.language.empty(); ++l)
            out.language = languageOfLocale(l->language);
        SDL_free(locales);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

} // namespace kerbside
