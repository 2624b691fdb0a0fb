# Periodic terms of the long-term precession angles (never committed).
set(NOCTILO_PRECESSION_GEN ${CMAKE_BINARY_DIR}/generated/astronomy/PrecessionTables.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/astronomy)
add_executable(PrecessionTables PrecessionTables.cpp)
add_custom_command(
  OUTPUT ${NOCTILO_PRECESSION_GEN}
  COMMAND PrecessionTables ${NOCTILO_DATA_DIR}/vondrak2011/periodic-terms.txt ${NOCTILO_PRECESSION_GEN}
  DEPENDS PrecessionTables ${NOCTILO_DATA_DIR}/vondrak2011/periodic-terms.txt
  COMMENT "Generating the precession tables")
add_custom_target(noctilo_precession_tables DEPENDS ${NOCTILO_PRECESSION_GEN})
set_property(GLOBAL PROPERTY NOCTILO_PRECESSION_TABLE_SOURCES ${NOCTILO_PRECESSION_GEN})
