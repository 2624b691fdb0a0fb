# Periodic terms of the analytic moons of Jupiter and of Saturn's co-orbitals,
# generated at build time (tools/cmake/MoonSeriesTables.cmake).
get_property(_moon_series GLOBAL PROPERTY NOCTILO_MOON_SERIES_SOURCES)
target_sources(noctilo_astronomy PRIVATE ${_moon_series})
add_dependencies(noctilo_astronomy noctilo_moon_series_tables)
