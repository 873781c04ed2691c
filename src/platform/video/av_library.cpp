/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers, which the video
 * code calls through instead of linking to them. The first call to get does the work and its
 * outcome, success or error text, is kept in static storage for later callers. The table is handed
 * out only when every function was found.
 */
#include "platform/video/av_library.h"

#include <dlfcn.h>

#include <mutex>

namespace kerbside {

namespace {

#define KERBSIDE_TEXT(x) #x
// The major goes through a second macro so that it is expanded before # turns it into text: a
// major of 58 gives "libavutil.so.58", not the macro's name.
#define KERBSIDE_SONAME(lib, major) "lib" lib ".so." KERBSIDE_TEXT(major)

struct Loaded {
    AvLibrary library;
    std::string error;
    bool ok = false;
};

Loaded load() {
    Loaded out;
    // The versions the game was built against, each library's dependencies before it.
    const char* names[] = {KERBSIDE_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
                           KERBSIDE_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
                           KERBSIDE_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
                           KERBSIDE_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
    void* handles[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Kept open for the rest of the run: decoders may live until the end.
        handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            out.error = std::string("the video library ") + names[i] + " cannot be loaded" +
                        (why ? std::string(": ") + why : std::string());
            return out;
        }
    }
    // RTLD_LOCAL keeps the symbols out of the global scope, so each name is looked up through the
    // handles in turn.
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* f = dlsym(h, name)) return f;
        out.error = std::string("the video libraries lack ") + name;
        return nullptr;
    };
#define KERBSIDE_AV_FIND(name)                                                                     \
    out.library.name = reinterpret_cast<decltype(out.library.name)>(find(#name));                  \
    if (!out.library.name) return out;
    KERBSIDE_AV_FUNCTIONS(KERBSIDE_AV_FIND)
#undef KERBSIDE_AV_FIND
    out.ok = true;
    return out;
}

} // namespace

const AvLibrary* AvLibrary::get(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    // A failed load also counts as done: later calls repeat the stored error and do not try again.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

} // namespace kerbside
