// The desktop run: window and GL context, ImGui, the device and input, then the frame loop
// (events -> interface -> world update -> the last frame swapped -> scene and interface drawn
// -> flush -> limiter).
#include "platform/desktop/desktop.h"

#include "platform/ads/ad_interface.h"
#include "platform/ads/ad_service.h"
#include "platform/desktop/ad_renderer.h"
#include "platform/desktop/audio_output.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/notice_renderer.h"
#include "platform/desktop/offscreen_target.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/screen_capture.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/ui_theme.h"
#include "platform/desktop/window_icon.h"
#include "platform/device/message_wrap.h"
#include "platform/device/quality_governor.h"
#include "platform/device/window_fit.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/store/store.h"
#include "platform/ui/modal_panels.h"
#include "platform/world/world.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <fstream>
#include <locale>
#include <thread>
#include <vector>

namespace kerbside {

namespace {

using Clock = std::chrono::steady_clock;

enum DesktopResult : int {
    DesktopOk = 0,
    DesktopScreenshotFailed = 1,
    DesktopStartFailed = 4,
    DesktopLoadFailed = 5
};

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlSession() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// The window's place and size from the last run, kept in the store under the platform's
// own keys; a size of 0 means none was kept.
struct WindowPlace {
    ScreenArea area;
    bool fullScreen = false;
};
constexpr const char* kWindowX = "Window_x";
constexpr const char* kWindowY = "Window_y";
constexpr const char* kWindowWidth = "Window_width";
constexpr const char* kWindowHeight = "Window_height";
constexpr const char* kWindowFullScreen = "Window_fullScreen";

WindowPlace loadWindowPlace(const Store& store) {
    WindowPlace p;
    p.area = {store.getInt(kWindowX), store.getInt(kWindowY), store.getInt(kWindowWidth),
              store.getInt(kWindowHeight)};
    p.fullScreen = store.getInt(kWindowFullScreen) == 1;
    return p;
}

void saveWindowPlace(Store& store, const WindowPlace& p) {
    if (p.area.width <= 0 || p.area.height <= 0) return;
    store.setInt(kWindowX, p.area.x);
    store.setInt(kWindowY, p.area.y);
    store.setInt(kWindowWidth, p.area.width);
    store.setInt(kWindowHeight, p.area.height);
    store.setInt(kWindowFullScreen, p.fullScreen ? 1 : 0);
}

ScreenArea usableArea(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
        SDL_GetDisplayBounds(display, &r);
    return {r.x, r.y, r.w, r.h};
}

// Opens at the size and place of the last run where they still fit, else at the asked-for
// size fitted into the screen's usable area (a 1024x768 desktop gets a window it can show).
// Window managers differ in whether the place asked for is the frame's or the window's: once
// the frame is known, the window and its title bar are moved wholly onto the screen's usable
// area.
void keepFrameOnScreen(SDL_Window* window, const ScreenArea& area) {
    SDL_PumpEvents();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    int outerW = w + left + right, outerH = h + top + bottom;
    int nx = x, ny = y;
    if (y - top < area.y || y + h + bottom > area.y + area.height)
        ny = area.y + top + std::max(0, area.height - outerH) / 2;
    if (x - left < area.x || x + w + right > area.x + area.width)
        nx = area.x + left + std::max(0, area.width - outerW) / 2;
    if (nx != x || ny != y) SDL_SetWindowPosition(window, nx, ny);
}

bool openWindow(SdlSession& s, const DesktopOptions& o, WindowPlace& place) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        logging::error(std::string("could not start SDL video: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    std::vector<ScreenArea> screens;
    for (int i = 0; i < std::max(1, SDL_GetNumVideoDisplays()); ++i)
        screens.push_back(usableArea(i));
    bool remembered = place.area.width > 0 && place.area.height > 0;
    ScreenArea want = remembered ? place.area : ScreenArea{0, 0, o.width, o.height};
    // The screen it was on, else the first.
    int display = 0;
    for (int i = 0; i < static_cast<int>(screens.size()); ++i)
        if (want.x >= screens[i].x && want.x < screens[i].x + screens[i].width &&
            want.y >= screens[i].y && want.y < screens[i].y + screens[i].height)
            display = i;
    ScreenArea size = fitWindowSize(want.width, want.height, screens[display]);
    want.width = size.width;
    want.height = size.height;
    ScreenArea at = remembered
                        ? placeWindow(want, screens, screens[display])
                        : placeWindow({-1, -1, want.width, want.height}, {}, screens[display]);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullScreen || (remembered && place.fullScreen)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow("Kerbside", at.x, at.y, at.width, at.height, flags);
    if (!s.window) {
        logging::error(std::string("could not open the window: ") + SDL_GetError());
        return false;
    }
    if (!remembered && !(flags & SDL_WINDOW_FULLSCREEN_DESKTOP))
        keepFrameOnScreen(s.window, screens[display]);
    SDL_GetWindowPosition(s.window, &at.x, &at.y);
    place.area = at;
    place.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        logging::error(std::string("could not create an OpenGL 3.3 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // Adaptive vsync where offered, plain vsync otherwise; the limiter covers the rest.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    return true;
}

// The windowed size and place follow the window; full screen keeps the windowed ones.
void trackPlace(SDL_Window* window, WindowPlace& place) {
    place.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (place.fullScreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window, &place.area.x, &place.area.y);
    SDL_GetWindowSize(window, &place.area.width, &place.area.height);
}

// Sleeps off what is left of the frame's share of a second at the target rate.
void limitFrame(Clock::time_point start, int fps) {
    if (fps <= 0) return;
    auto due = start + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(1.0 / fps));
    auto now = Clock::now();
    if (due - now > std::chrono::milliseconds(2))
        std::this_thread::sleep_for(due - now - std::chrono::milliseconds(1));
    while (Clock::now() < due)
        std::this_thread::yield();
}

// With Auto chosen, hands the frame to the governor and draws what it picks from then on.
void holdFrameRate(QualityGovernor& governor, Device& device, float workMs, float frameSeconds) {
    if (!governor.frame(workMs, frameSeconds, device.targetFrameRate())) return;
    QualityGovernor::Setting s = governor.setting();
    device.setAutoQuality(s.level, s.scale);
    static const char* names[] = {"Low", "Medium", "High"};
    int fps = device.targetFrameRate() > 0 ? device.targetFrameRate() : 60;
    logging::info(std::string("auto quality: ") + names[std::clamp(s.level, 0, 2)] + " at " +
                  std::to_string(int(std::lround(s.scale * 100))) + " % of the resolution (" +
                  std::to_string(fps) + " fps target)");
}

// The old scene's memory, freed in pieces among the new one's, stays with the allocator
// otherwise: handed back to the system, the open world runs a few megabytes smaller.
void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Hands the world's platform the window's device (keeping the settings it had, and the
// rendering size the game chose before the window opened).
DesktopDevice& attachWindow(Platform& platform, SDL_Window* window) {
    auto device = std::make_unique<DesktopDevice>(window);
    const Device& plain = *platform.device;
    device->setSystemLanguage(plain.systemLanguage());
    device->setScreen(plain.screen());
    device->setTargetFrameRate(plain.targetFrameRate());
    device->copyQuality(plain);
    device->setPersistentDataPath(plain.persistentDataPath());
    device->setNotices(&platform.notices);
    if (plain.renderingChosen())
        device->setRendering(plain.rendering(), device->windowFullScreen());
    DesktopDevice& attached = *device;
    platform.device = std::move(device);
    platform.hasWindow = true;
    // What the game captures (the mini-game's record image) is the frame just drawn: it
    // asks at the end of a frame, after the draw and before the swap.
    platform.screenCapture.grab = [window](Image8& out) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return readFramebuffer(w, h, out);
    };
    return attached;
}

// The device outlives the window no more: hand the platform a plain one again.
void detachWindow(Platform& platform) {
    platform.screenCapture.grab = nullptr;
    auto plain = std::make_unique<Device>();
    const Device& window = *platform.device;
    plain->setSystemLanguage(window.systemLanguage());
    plain->setScreen(window.screen());
    plain->setTargetFrameRate(window.targetFrameRate());
    plain->copyQuality(window);
    plain->setPersistentDataPath(window.persistentDataPath());
    if (window.renderingChosen()) plain->setRendering(window.rendering(), window.fullScreen());
    platform.device = std::move(plain);
    platform.hasWindow = false;
}

} // namespace

int runWindow(const Store& store, const std::function<World*()>& loadFirstWorld,
              const DesktopOptions& options, const FrameHook& beforeFrame) {
    SdlSession sdl;
    WindowPlace place = loadWindowPlace(store);
    // The first scene loads while the window, its GL context and the interface's fonts are
    // made: each takes about as long as the other. The load touches neither the window nor
    // the store's window keys, read above.
    World* loaded = nullptr;
    std::exception_ptr loadFailure;
    std::thread loading([&] {
        try {
            loaded = loadFirstWorld();
        } catch (...) {
            loadFailure = std::current_exception();
        }
    });
    bool opened = openWindow(sdl, options, place);
    if (opened) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavNoCaptureKeyboard;
        ui_theme::apply();
        ImGui_ImplSDL2_InitForOpenGL(sdl.window, sdl.context);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        // The font atlas lives on the GPU from here on: its CPU copies (about 20 MB for the
        // sizes the interface draws) and the font files read for each size are let go.
        if (ImGui_ImplOpenGL3_CreateDeviceObjects()) {
            ImGui::GetIO().Fonts->ClearTexData();
            ImGui::GetIO().Fonts->ClearInputData();
        }
    }
    loading.join();
    if (!loaded || loadFailure || !opened) {
        if (opened) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (loadFailure) std::rethrow_exception(loadFailure);
        return loaded ? DesktopStartFailed : DesktopLoadFailed;
    }
    setWindowIcon(sdl.window, loaded->assets());

    World* world = loaded;
    DesktopDevice* desktopDevice = &attachWindow(world->platform(), sdl.window);

    int result = DesktopOk;
    {
        GlTextureCache textures;
        OffscreenTarget offscreen;
        SceneRenderer renderer(textures);
        UiRenderer ui(textures);
        AdRenderer adsDrawn(textures);
        DesktopInput input;
        AudioOutput audio(world->platform().audio.get());

        std::vector<float> frameTimes;
        // Auto's pick outlives scene starts and restarts: the governor lives as the window does.
        QualityGovernor governor(
            {desktopDevice->autoQualityLevel(), desktopDevice->autoRenderScale()});
        bool wasAuto = false;
        int releaseAfter = 0; // frames until the memory a scene change freed is handed back
        Scene* lastScene = nullptr;
        float dt = 1.0f / 60.0f;
        std::optional<Clock::time_point> budgetStart; // from the first unscripted frame
        int budgetFrames = 0;
        bool running = true;
        bool swapPending = false; // a drawn frame not yet shown
        while (running) {
            auto frameStart = Clock::now();
            FrameStep step{world, false, false};
            if (beforeFrame) {
                // A restart frees the old world and its mixer: the callback stays out until
                // it is pointed at the new one.
                audio.lock();
                step = beforeFrame(*world);
                if (step.world != world)
                    audio.setMixer(step.world ? step.world->platform().audio.get() : nullptr);
                audio.unlock();
            }
            if (step.world != world) { // restarted: the old world and its platform are gone
                world = step.world;
                if (!world) break;
                desktopDevice = &attachWindow(world->platform(), sdl.window);
                lastScene = nullptr;
                textures.clear();
                renderer.clear();
            }
            if (step.stop) break;
            if (!step.scripted && !budgetStart) budgetStart = frameStart;
            Platform& platform = world->platform();
            int w = 0, h = 0, ww = 0, wh = 0;
            SDL_GL_GetDrawableSize(sdl.window, &w, &h);
            SDL_GetWindowSize(sdl.window, &ww, &wh);
            glm::vec2 scale(ww > 0 ? float(w) / ww : 1.0f, wh > 0 ? float(h) / wh : 1.0f);

            SDL_Event e;
            bool typing = ImGui::GetIO().WantTextInput;
            while (SDL_PollEvent(&e)) {
                ImGui_ImplSDL2_ProcessEvent(&e);
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
                    running = false;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                    desktopDevice->toggleFullScreen();
                if (e.type == SDL_WINDOWEVENT) trackPlace(sdl.window, place);
                bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
                if (key && typing && e.type == SDL_KEYDOWN) continue; // typed, not driven
                input.handle(e, scale, glm::ivec2(w, h));
            }
            if (!running) break;
            // Laid out at the size the events left: F11 or a resize shows at once, uncropped.
            SDL_GL_GetDrawableSize(sdl.window, &w, &h);
            input.apply(*world, dt, world->scene() && topModalPanel(*world->scene()));
            platform.input.setScreenSize(glm::vec2(w, h));
            // No accelerometer here: the mouse across the window tilts the device instead.
            if (w > 0) {
                float tilt =
                    std::clamp(platform.input.pointer().x / float(w) * 2.0f - 1.0f, -1.0f, 1.0f);
                platform.input.setAcceleration(glm::vec3(tilt, 0.0f, -1.0f));
            }

            if (releaseAfter > 0 && --releaseAfter == 0) releaseFreedMemory();
            if (world->scene() != lastScene) {
                textures.clear(); // the old scene's textures may be gone
                renderer.clear();
                lastScene = world->scene();
                releaseAfter = 3;  // once the new scene's first frames have uploaded
                governor.settle(); // a load's long frames say nothing of the setting
            }

            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            ImGui::NewFrame();
            bool overUi = false;
            AdService* ads = platform.ads.get();
            // A full-screen ad takes every tap; the game's interface beneath gets none. Photo
            // mode hides the interface and the banner: neither is drawn nor takes a tap.
            const bool shown = !platform.interfaceHidden;
            if (shown && world->scene() && !(ads && ads->fullScreenUp()))
                overUi = ui.build(*world->scene(), glm::vec2(w, h), platform.input.pointer());
            if (ads) adsDrawn.setBadge(platform.notices.say(AdScreen::badgeText));
            bool modalUp = world->scene() && topModalPanel(*world->scene());
            if (shown && ads &&
                adsDrawn.build(*ads, glm::vec2(w, h), platform.input.pointer(), modalUp))
                overUi = true;
            // Notices stack below a banner at the top, never under it.
            float noticesTop = 0.0f;
            if (shown && ads && ads->screen().banner.shown &&
                ads->screen().banner.position == AdPosition::Top)
                noticesTop = bannerRect(ads->screen(), glm::vec2(w, h)).w;
            if (!platform.noticesHidden &&
                drawNotices(platform.notices, glm::vec2(w, h), noticesTop))
                overUi = true;
            platform.input.setPointerOverInterface(overUi);
            ImGui::Render();

            world->frame(dt, [&] {
                // Last frame's picture goes out only now, after this frame's update: the
                // rasteriser's threads finished drawing it meanwhile.
                if (swapPending) {
                    SDL_GL_SwapWindow(sdl.window);
                    swapPending = false;
                }
                glm::ivec2 window(w, h);
                glm::ivec2 scene = desktopDevice->sceneSize(window);
                // Smoothed edges cost a pass over the window: Low keeps to the cheapest.
                bool smooth =
                    desktopDevice->qualityLevel() > 0 && desktopDevice->antiAliasing() > 0;
                bool scaled = (scene != window || smooth) && offscreen.begin(scene);
                if (!scaled) glViewport(0, 0, w, h);
                // The picture is stretched over the window, so it keeps the window's shape.
                float aspect = h > 0 ? float(w) / float(h) : 1.0f;
                renderer.setQuality(desktopDevice->qualityLevel());
                textures.setLimit(desktopDevice->textureLimit());
                renderer.render(world->scene(), scaled ? scene : window, aspect);
                if (scaled) offscreen.present(window, smooth);
                ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            });

            if (!step.scripted) ++budgetFrames;
            bool last = (!step.scripted && options.frames && budgetFrames >= *options.frames) ||
                        (!step.scripted && options.seconds &&
                         std::chrono::duration<double>(Clock::now() - *budgetStart).count() >=
                             *options.seconds) ||
                        world->quitRequested();
            if (last && !options.screenshot.empty() &&
                !saveFramebufferPng(options.screenshot, w, h))
                result = DesktopScreenshotFailed;
            if (last) {
                SDL_GL_SwapWindow(sdl.window);
                swapPending = false;
            } else {
                // The drawing goes to the rasteriser's threads now; the swap waits for them.
                glFlush();
                swapPending = true;
            }
            frameTimes.push_back(
                std::chrono::duration<float, std::milli>(Clock::now() - frameStart).count());
            if (last) break;

            limitFrame(frameStart, platform.device->targetFrameRate());
            dt = std::clamp(std::chrono::duration<float>(Clock::now() - frameStart).count(),
                            0.0001f, 0.25f);
            bool isAuto = desktopDevice->qualityIsAuto();
            if (isAuto && !wasAuto) governor.settle();
            wasAuto = isAuto;
            if (isAuto) holdFrameRate(governor, *desktopDevice, frameTimes.back(), dt);
        }

        if (!options.frameTimes.empty()) {
            std::ofstream out(options.frameTimes);
            out.imbue(std::locale::classic()); // a decimal point whatever the user's locale
            for (float t : frameTimes)
                out << t << "\n";
            if (!out)
                logging::error("could not write frame times to " + options.frameTimes.string());
        }
    }

    trackPlace(sdl.window, place);
    if (world) {
        saveWindowPlace(world->store(), place);
        world->store().flush();
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (world) detachWindow(world->platform());
    return result;
}

void showErrorBox(const std::string& title, const std::string& message) {
    // The box draws each line whole, as wide as it is: a long message gets line breaks.
    const std::string wrapped = wrapMessage(message);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped.c_str(), nullptr) !=
        0)
        logging::warning(std::string("could not show a message box: ") + SDL_GetError());
}

} // namespace kerbside
