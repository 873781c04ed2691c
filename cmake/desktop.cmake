# The SDL2 + OpenGL + Dear ImGui backend. ImGui's SDL and OpenGL backends ship as
# sources in the Debian package, so they are compiled here.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
if(EXISTS ${IMGUI_BACKEND_DIR}/imgui_impl_sdl2.cpp)
  set(IMGUI_SDL_BACKEND ${IMGUI_BACKEND_DIR}/imgui_impl_sdl2.cpp)
else()
  set(IMGUI_SDL_BACKEND ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp)
endif()
# ImGui's OpenGL backend runs on the game's one GL loader (epoxy) instead of the small loader
# it embeds, which also reads past its own table (caught by UBSan).
set(IMGUI_GL_ON_EPOXY ${CMAKE_CURRENT_BINARY_DIR}/imgui_impl_opengl3_epoxy.cpp)
file(WRITE ${IMGUI_GL_ON_EPOXY}
  "#include <epoxy/gl.h>\n#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM\n#include \"imgui_impl_opengl3.cpp\"\n")
add_library(kerbside_imgui_backends STATIC ${IMGUI_SDL_BACKEND} ${IMGUI_GL_ON_EPOXY})
target_include_directories(kerbside_imgui_backends PRIVATE ${IMGUI_BACKEND_DIR})
find_path(IMGUI_BACKEND_HEADERS imgui_impl_opengl3.h PATHS /usr/include/imgui/backends REQUIRED)
target_include_directories(kerbside_imgui_backends PUBLIC ${IMGUI_BACKEND_HEADERS})
target_compile_options(kerbside_imgui_backends PRIVATE -w)
target_link_libraries(kerbside_imgui_backends PUBLIC PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI ${CMAKE_DL_LIBS})

add_library(kerbside_desktop STATIC ${DESKTOP_SOURCES})
target_link_libraries(kerbside_desktop PUBLIC kerbside_platform kerbside_imgui_backends PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI)

