# The Debian package, built by `cpack` from the install rules in packaging/CMakeLists.txt:
#   cmake --build build && (cd build && cpack)   ->  build/tikotron_<version>_<arch>.deb

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikotron)
set(CPACK_PACKAGE_VENDOR "Tikotron maintainers")
set(CPACK_PACKAGE_CONTACT "Tikotron maintainers <maintainers@tikotron.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analog desktop clock with an alarm")
# All four parts of the version, as the About dialog and the metainfo show it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries the program, not its debugging information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tikotron.example/")
# The long description under the summary line; CPack indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small analog clock for the desktop in four dial styles, with colours and
hand widths of your choice, optionally translucent or always on top. Its
alarm rings at the set time with a message and a sound. Czech user interface.")

# The libraries the executables link (Qt 6, the C++ runtime; Qt Multimedia for the sound
# helper) come from dpkg-shlibdeps. The rest is loaded at run time and no linker sees it:
# the SVG plugin draws the icons, GStreamer plays the alarm sound in the sound helper, the
# sound theme holds the default alarm that rings when the chosen sound cannot,
# Liberation stands in for the fonts the dialogs ask for, and Qt's own dialog texts come
# in Czech from its translations.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6svg6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, sound-theme-freedesktop, fonts-liberation, qt6-translations-l10n, libcap2-bin")
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without it, name the Qt libraries by hand, unversioned.
  string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6, libqt6gui6, libqt6widgets6, libqt6multimedia6, libqt6dbus6, ")
endif()
# Help.pdf and the home page open in the desktop's own viewer and browser; a Wayland
# session with no X display needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")

# The postinst gives the wake helper its one capability (setcap, from libcap2-bin).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
