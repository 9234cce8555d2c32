# shellcheck shell=bash disable=SC2034,SC2154 # a recipe, read by scripts/build-windows
# SDL 2: the sound device.
version=2.26.5+dfsg-1
needs=()

# The program uses SDL for sound alone: video, rendering, joysticks, haptics and
# sensors are left out, and with them most of SDL's compile.
build() {
  cmake_library -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_VIDEO=OFF \
    -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF
}
