# Periodic terms of the analytic moon orbits: the Galilean series of the
# higher-accuracy method and the HTC20 series (never committed).
set(NOCTILO_MOON_SERIES_DIR ${CMAKE_BINARY_DIR}/generated/astronomy/Planets/Celestia/Orbit)
file(MAKE_DIRECTORY ${NOCTILO_MOON_SERIES_DIR})
set(_moon_series_outputs ${NOCTILO_MOON_SERIES_DIR}/JupiterMoonsOrbitTables.cpp
  ${NOCTILO_MOON_SERIES_DIR}/NeptuneMoonsOrbitTables.cpp)
add_executable(MoonSeriesTables MoonSeriesTables.cpp)
add_custom_command(
  OUTPUT ${_moon_series_outputs}
  COMMAND MoonSeriesTables ${NOCTILO_DATA_DIR} ${_moon_series_outputs}
  DEPENDS MoonSeriesTables ${NOCTILO_DATA_DIR}/meeus-galilean/galilean-e5-terms.csv
    ${NOCTILO_DATA_DIR}/htc20/htc20-terms.csv ${NOCTILO_DATA_DIR}/htc20/htc20-angles.csv
  COMMENT "Generating the analytic moon series")
add_custom_target(noctilo_moon_series_tables DEPENDS ${_moon_series_outputs})
set_property(GLOBAL PROPERTY NOCTILO_MOON_SERIES_SOURCES ${_moon_series_outputs})
