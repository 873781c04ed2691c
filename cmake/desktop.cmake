# The SDL2 + OpenGL + Dear ImGui backend. ImGui's SDL and OpenGL backends ship as
# sources in the Debian package, so they are compiled here.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

add_library(kerbside_desktop STATIC ${DESKTOP_SOURCES})
target_link_libraries(kerbside_desktop PUBLIC kerbside_platform PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI)
