# shellcheck shell=bash disable=SC2034,SC2154 # a recipe, read by scripts/build-windows
# Qt's base: the widgets, the Windows platform plugin and the Vista style.
version=6.4.2+dfsg-10
needs=()
# The build runs the host's Qt tools of the same version (moc, rcc, uic).
host_packages=(qt6-base-dev-tools)

build() {
  # Configured afresh (no option left over from an earlier configure); the
  # objects stay, so an unchanged compile is not done again.
  rm -f CMakeCache.txt
  # Widgets, dialogs, image formats and text formats the program never uses are
  # left out of the compile; optimised for size, which also compiles sooner than
  # Qt's own -O3 for its core and GUI.
  # XPM stays, as drag and drop needs it; the input dialog, as the Vista style
  # includes it.
  # Debian's source has no wintab, so no tablet events; without Direct2D the
  # Windows plugin also needs DirectWrite 3 off to link.
  step configure "$source/configure" -prefix "$prefix" \
    -release -optimize-size -shared -nomake tests -nomake examples -no-opengl -no-dbus -no-icu \
    -no-openssl -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -no-zstd \
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent \
    -no-feature-printsupport -no-feature-direct2d -no-feature-tabletevent \
    -no-feature-directwrite3 -no-feature-vulkan -no-feature-sessionmanager \
    -no-feature-systemtrayicon -no-feature-mdiarea -no-feature-calendarwidget \
    -no-feature-datetimeedit -no-feature-wizard -no-feature-colordialog -no-feature-fontdialog \
    -no-feature-errormessage -no-feature-lcdnumber -no-feature-dial \
    -no-feature-splashscreen -no-feature-undoview -no-feature-pdf -no-feature-movie \
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter \
    -no-libjpeg -no-feature-imageformat_ppm -no-feature-imageformat_xbm -qt-host-path /usr -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  step build cmake --build . --parallel "$jobs"
  step install cmake --install .
}
