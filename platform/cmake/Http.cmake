# The HTTP client over libcurl.
find_package(CURL REQUIRED)
noctilo_link(noctilo_platform CURL::libcurl)
