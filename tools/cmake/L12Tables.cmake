# Series of the L1.2 theory of the Galilean moons (never committed).
set(NOCTILO_L12_GEN ${CMAKE_BINARY_DIR}/generated/astronomy/Planets/Celestia/Orbit/StelL12OrbitTables.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/astronomy/Planets/Celestia/Orbit)
add_executable(L12Tables L12Tables.cpp)
add_custom_command(
  OUTPUT ${NOCTILO_L12_GEN}
  COMMAND L12Tables ${NOCTILO_DATA_DIR}/l12/GalileanL1.2.dat ${NOCTILO_L12_GEN}
  DEPENDS L12Tables ${NOCTILO_DATA_DIR}/l12/GalileanL1.2.dat
  COMMENT "Generating the L1.2 series")
add_custom_target(noctilo_l12_tables DEPENDS ${NOCTILO_L12_GEN})
set_property(GLOBAL PROPERTY NOCTILO_L12_TABLE_SOURCES ${NOCTILO_L12_GEN})
