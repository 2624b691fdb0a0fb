# The maker's server addresses: settings of the build, empty by default. At start
# the user's configuration file and environment override them (ServerAddresses).
set(NOCTILO_MAIN_API_URL "" CACHE STRING "Main GraphQL server base address")
set(NOCTILO_ADS_API_URL "" CACHE STRING "Ad GraphQL server base address")
set(NOCTILO_WEATHER_API_URL "" CACHE STRING "Weather-forecast GraphQL server base address")
set(NOCTILO_NOTIFICATION_API_URL "" CACHE STRING "Push-notification GraphQL server base address")
set(NOCTILO_STORAGE_URL "" CACHE STRING "Content-pack storage base address")
set(NOCTILO_PING_ADDRESS "" CACHE STRING "IPv4 address the connectivity check pings")
set(NOCTILO_STATIC_FILES_URL "" CACHE STRING "Static file server base address")
set(NOCTILO_ACCOUNT_URL "" CACHE STRING "Account (sign-in) server base address")
set(NOCTILO_SERVER_URL "" CACHE STRING "Static content server base address")
set(NOCTILO_COUCH_SERVER_URL "" CACHE STRING "Document-database server base address")
set(NOCTILO_SATELLITES_COUCH_SERVER_URL "" CACHE STRING "Satellite document-database server base address")
# The gallery's document server (its base ends in "/-/") and the attachment server
# used while the remote configuration names none.
set(NOCTILO_GALLERY_URL "" CACHE STRING "Gallery document server base address")
set(NOCTILO_GALLERY_CDN_URL "" CACHE STRING "Gallery attachment server default base address")
set(_noctilo_server_settings
  NOCTILO_MAIN_API_URL NOCTILO_ADS_API_URL NOCTILO_WEATHER_API_URL NOCTILO_NOTIFICATION_API_URL
  NOCTILO_STORAGE_URL NOCTILO_PING_ADDRESS NOCTILO_STATIC_FILES_URL NOCTILO_ACCOUNT_URL NOCTILO_SERVER_URL
  NOCTILO_COUCH_SERVER_URL NOCTILO_SATELLITES_COUCH_SERVER_URL NOCTILO_GALLERY_URL NOCTILO_GALLERY_CDN_URL)
set(_noctilo_server_definitions "")
foreach(_setting IN LISTS _noctilo_server_settings)
  list(APPEND _noctilo_server_definitions "${_setting}=\"${${_setting}}\"")
endforeach()
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Services/Core/ServerAddresses.cpp PROPERTIES
  COMPILE_DEFINITIONS "${_noctilo_server_definitions}")
