# Debian packages, sourced by the run and test scripts.
BUILD_PACKAGES=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-multimedia-dev libqt6svg6 libxcb1-dev libxcb-shm0-dev libxcb-dpms0-dev
  libpulse-dev libgstreamer1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  sound-theme-freedesktop fonts-liberation fonts-urw-base35
  qt6-translations-l10n
)
TEST_PACKAGES=(
  libbenchmark-dev
  xvfb xauth openbox wmctrl trayer xdotool x11-utils imagemagick faketime dbus
  pulseaudio pulseaudio-utils sox libsox-fmt-all xcompmgr poppler-utils
  desktop-file-utils appstream lintian dpkg-dev man-db
  clang libclang-rt-14-dev valgrind
  weston xwayland qt6-wayland python3 python3-dbus python3-gi
  i3-wm
  at-spi2-core python3-pyatspi
)
# What bench/peers.sh needs beyond the tests: the peer clocks and the X library for its
# frame-watching helper.
BENCH_PACKAGES=(
  x11-apps buici-clock libx11-dev
)
