# The HTTP client over libcurl; compressed bodies are undone with zlib.
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
noctilo_link(noctilo_platform CURL::libcurl ZLIB::ZLIB)
