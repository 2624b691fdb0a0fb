# The GPU back end (OpenGL through libepoxy, EGL for headless contexts), the
# window host (SDL2) and fonts (FreeType).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
noctilo_link(noctilo_platform PkgConfig::EPOXY PkgConfig::EGL PkgConfig::SDL2 PkgConfig::FREETYPE)
# Image decoding: libpng and libjpeg-turbo, both fuzzed upstream.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
noctilo_link(noctilo_platform PNG::PNG JPEG::JPEG)
