# Sound output through SDL2's audio device; Ogg Vorbis decoding comes with stb.
pkg_check_modules(SDL2AUDIO REQUIRED IMPORTED_TARGET sdl2)
noctilo_link(noctilo_platform PkgConfig::SDL2AUDIO)
