# The server addresses of the GraphQL client, the content-pack storage and the
# connectivity check: settings of the build, empty by default.
set(NOCTILO_MAIN_API_URL "" CACHE STRING "Main GraphQL server base address")
set(NOCTILO_ADS_API_URL "" CACHE STRING "Ad GraphQL server base address")
set(NOCTILO_WEATHER_API_URL "" CACHE STRING "Weather-forecast GraphQL server base address")
set(NOCTILO_NOTIFICATION_API_URL "" CACHE STRING "Push-notification GraphQL server base address")
set(NOCTILO_STORAGE_URL "" CACHE STRING "Content-pack storage base address")
set(NOCTILO_PING_ADDRESS "" CACHE STRING "IPv4 address the connectivity check pings")
set(NOCTILO_STATIC_FILES_URL "" CACHE STRING "Static file server base address")
set(NOCTILO_ACCOUNT_URL "" CACHE STRING "Account (sign-in) server base address")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Services/Core/ServerSettings.cpp PROPERTIES COMPILE_DEFINITIONS
  "NOCTILO_MAIN_API_URL=\"${NOCTILO_MAIN_API_URL}\";NOCTILO_ADS_API_URL=\"${NOCTILO_ADS_API_URL}\";NOCTILO_WEATHER_API_URL=\"${NOCTILO_WEATHER_API_URL}\";NOCTILO_NOTIFICATION_API_URL=\"${NOCTILO_NOTIFICATION_API_URL}\";NOCTILO_STORAGE_URL=\"${NOCTILO_STORAGE_URL}\";NOCTILO_PING_ADDRESS=\"${NOCTILO_PING_ADDRESS}\";NOCTILO_STATIC_FILES_URL=\"${NOCTILO_STATIC_FILES_URL}\";NOCTILO_ACCOUNT_URL=\"${NOCTILO_ACCOUNT_URL}\"")
