# The geomagnetic model's table, generated from the published coefficients at
# build time (tools/cmake/WmmTables.cmake).
get_property(_wmm_tables GLOBAL PROPERTY NOCTILO_WMM_TABLE_SOURCES)
target_sources(noctilo_platform PRIVATE ${_wmm_tables})
add_dependencies(noctilo_platform noctilo_wmm_tables)
