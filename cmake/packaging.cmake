# Installing the game the way desktops and Debian expect: the program and its data, the menu
# entry with its icons, the software centre's metadata and the manual page; and CPack's
# Debian package of the same tree (cpack -G DEB in the build folder).
#
# The layout is fixed (bin/ beside share/): the installed program finds its data as
# bin/../share/kerbside/assets, wherever the tree is installed.

# Our reverse-DNS id: the desktop entry, the icon and the metadata are installed under it.
set(KERBSIDE_APP_ID org.kerbside.Kerbside)
# The day this PROJECT_VERSION was released: change the two together.
set(KERBSIDE_RELEASE_DATE 2027-01-02)

install(TARGETS kerbside RUNTIME DESTINATION bin)
install(DIRECTORY assets/ DESTINATION share/kerbside/assets)

# The menu entry and the software centre's entry start the window; a headless-only build
# installs neither.
if(KERBSIDE_DESKTOP)
  install(FILES packaging/kerbside.desktop DESTINATION share/applications
          RENAME ${KERBSIDE_APP_ID}.desktop)
  # Named in full, so the asset check sees every icon the package ships.
  foreach(icon assets/icons/kerbside-48.png assets/icons/kerbside-64.png
          assets/icons/kerbside-128.png assets/icons/kerbside-256.png
          assets/icons/kerbside-512.png)
    string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${KERBSIDE_APP_ID}.png)
  endforeach()
  install(FILES assets/icons/kerbside.svg DESTINATION share/icons/hicolor/scalable/apps
          RENAME ${KERBSIDE_APP_ID}.svg)
  set(KERBSIDE_METAINFO ${CMAKE_BINARY_DIR}/${KERBSIDE_APP_ID}.metainfo.xml)
  configure_file(packaging/kerbside.metainfo.xml.in ${KERBSIDE_METAINFO} @ONLY)
  install(FILES ${KERBSIDE_METAINFO} DESTINATION share/metainfo)
endif()

# The manual page is written from the built program's --help, so it cannot fall behind it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KERBSIDE_MANPAGE ${CMAKE_BINARY_DIR}/kerbside.6.gz)
add_custom_command(OUTPUT ${KERBSIDE_MANPAGE}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_manpage.py
          $<TARGET_FILE:kerbside> ${KERBSIDE_MANPAGE}
          --date ${KERBSIDE_RELEASE_DATE} --summary ${PROJECT_DESCRIPTION}
  DEPENDS kerbside ${PROJECT_SOURCE_DIR}/tools/make_manpage.py
  COMMENT "Writing the manual page from kerbside --help" VERBATIM)
add_custom_target(kerbside_manpage ALL DEPENDS ${KERBSIDE_MANPAGE})
install(FILES ${KERBSIDE_MANPAGE} DESTINATION share/man/man6)

# --- the Debian package -----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerbside)
set(CPACK_PACKAGE_VENDOR "The Kerbside developers")
set(CPACK_PACKAGE_CONTACT "The Kerbside developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# Debian's long description, in lines short enough for a terminal.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Buy cars in the garage, paint and tune them and upgrade their engines,\n"
  "then drive timed parking levels, an open world with fuel stations where\n"
  "you can get out and walk, off-road levels and races against two computer\n"
  "cars. In English and Turkish, with a keyboard, a mouse, a gamepad or a\n"
  "touch screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# kerbside_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; what it opens at run time (the
# OpenGL library, through epoxy and SDL; the video libraries, when a clip plays) and the
# interface's font are named here. Debian names each video library's package after its major
# version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(KERBSIDE_VIDEO_PACKAGES)
foreach(lib libavformat libavcodec libavutil libswscale)
  string(REGEX MATCH "^[0-9]+" major "${AV_${lib}_VERSION}")
  list(APPEND KERBSIDE_VIDEO_PACKAGES "${lib}${major}")
endforeach()
list(JOIN KERBSIDE_VIDEO_PACKAGES ", " KERBSIDE_VIDEO_PACKAGES)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core, ${KERBSIDE_VIDEO_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
