# Precession terms and the Galilean moon series, generated from the published
# data at build time (tools/cmake/PrecessionTables.cmake, tools/cmake/L12Tables.cmake);
# the Jupiter rotation reads its configuration text as JSON.
get_property(_precession_tables GLOBAL PROPERTY NOCTILO_PRECESSION_TABLE_SOURCES)
get_property(_l12_tables GLOBAL PROPERTY NOCTILO_L12_TABLE_SOURCES)
target_sources(noctilo_astronomy PRIVATE ${_precession_tables} ${_l12_tables})
add_dependencies(noctilo_astronomy noctilo_precession_tables noctilo_l12_tables)
find_package(nlohmann_json REQUIRED)
noctilo_link(noctilo_astronomy nlohmann_json::nlohmann_json)
