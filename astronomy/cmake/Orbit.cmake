# The orbit theories' coefficient tables, generated from the published series
# at build time (tools/cmake/OrbitTables.cmake).
get_property(_orbit_tables GLOBAL PROPERTY NOCTILO_ORBIT_TABLE_SOURCES)
target_sources(noctilo_astronomy PRIVATE ${_orbit_tables})
add_dependencies(noctilo_astronomy noctilo_orbit_tables)
