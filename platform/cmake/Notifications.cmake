# Desktop notifications over the session bus, through sd-bus (no GLib main loop needed).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
noctilo_link(noctilo_platform PkgConfig::LIBSYSTEMD)
