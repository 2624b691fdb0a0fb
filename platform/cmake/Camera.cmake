# Web cameras through libv4l2, which converts every camera format to RGB24.
pkg_check_modules(LIBV4L2 REQUIRED IMPORTED_TARGET libv4l2)
noctilo_link(noctilo_platform PkgConfig::LIBV4L2)
