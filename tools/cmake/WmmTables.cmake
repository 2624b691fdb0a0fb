# The geomagnetic model's coefficients as a C++ table (never committed).
set(NOCTILO_WMM_GEN ${CMAKE_BINARY_DIR}/generated/platform/WmmCoefficients.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/platform)
add_executable(WmmTables WmmTables.cpp)
add_custom_command(
  OUTPUT ${NOCTILO_WMM_GEN}
  COMMAND WmmTables ${NOCTILO_DATA_DIR}/wmm2025/WMM.COF ${NOCTILO_WMM_GEN}
  DEPENDS WmmTables ${NOCTILO_DATA_DIR}/wmm2025/WMM.COF
  COMMENT "Generating the geomagnetic model table")
add_custom_target(noctilo_wmm_tables DEPENDS ${NOCTILO_WMM_GEN})
set_property(GLOBAL PROPERTY NOCTILO_WMM_TABLE_SOURCES ${NOCTILO_WMM_GEN})
