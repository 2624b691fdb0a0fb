# Asset bundles are zip archives with a manifest.json.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PLATFORM_LIBZIP REQUIRED IMPORTED_TARGET libzip)
noctilo_link(noctilo_platform PkgConfig::PLATFORM_LIBZIP)
