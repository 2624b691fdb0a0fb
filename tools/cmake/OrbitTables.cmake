# Orbit theory tables: the published series turned into C++ sources of the
# astronomy library (never committed).
set(NOCTILO_ORBIT_GEN_DIR ${CMAKE_BINARY_DIR}/generated/astronomy/Planets/Celestia/Orbit)
file(MAKE_DIRECTORY ${NOCTILO_ORBIT_GEN_DIR})

add_executable(VsopSeriesTables VsopSeriesTables.cpp)
add_executable(ElpTables ElpTables.cpp)
add_executable(StelVsopTables StelVsopTables.cpp)

set(_vsop_bodies Mercury Venus Earth Mars Jupiter Saturn Uranus Neptune Sun)
set(_vsop_outputs)
set(_vsop_inputs)
foreach(_body ${_vsop_bodies})
  list(APPEND _vsop_outputs ${NOCTILO_ORBIT_GEN_DIR}/VSOP87Orbits${_body}.cpp ${NOCTILO_ORBIT_GEN_DIR}/VSOP87Orbits${_body}.h)
endforeach()
foreach(_ext mer ven ear mar jup sat ura nep)
  list(APPEND _vsop_inputs ${NOCTILO_DATA_DIR}/vsop87/VSOP87B.${_ext})
endforeach()
list(APPEND _vsop_inputs ${NOCTILO_DATA_DIR}/vsop87/VSOP87E.sun)
add_custom_command(
  OUTPUT ${_vsop_outputs}
  COMMAND VsopSeriesTables ${NOCTILO_DATA_DIR}/vsop87 ${NOCTILO_ORBIT_GEN_DIR}
  DEPENDS VsopSeriesTables ${_vsop_inputs}
  COMMENT "Generating the truncated VSOP87 tables")

set(_elp_inputs)
foreach(_i RANGE 1 36)
  list(APPEND _elp_inputs ${NOCTILO_DATA_DIR}/elp82b/ELP${_i})
endforeach()
add_custom_command(
  OUTPUT ${NOCTILO_ORBIT_GEN_DIR}/LunarElp82OrbitTables.cpp
  COMMAND ElpTables ${NOCTILO_DATA_DIR}/elp82b ${NOCTILO_ORBIT_GEN_DIR}/LunarElp82OrbitTables.cpp
  DEPENDS ElpTables ${_elp_inputs}
  COMMENT "Generating the ELP 2000-82B term tree")

set(_stel_inputs)
foreach(_ext mer ven emb mar jup sat ura nep)
  list(APPEND _stel_inputs ${NOCTILO_DATA_DIR}/vsop87/VSOP87.${_ext})
endforeach()
add_custom_command(
  OUTPUT ${NOCTILO_ORBIT_GEN_DIR}/StelVsop87OrbitTables.cpp
  COMMAND StelVsopTables ${NOCTILO_DATA_DIR}/vsop87 ${NOCTILO_ORBIT_GEN_DIR}/StelVsop87OrbitTables.cpp
  DEPENDS StelVsopTables ${_stel_inputs}
  COMMENT "Generating the compact VSOP87 term tree")

set(_orbit_sources ${_vsop_outputs}
  ${NOCTILO_ORBIT_GEN_DIR}/LunarElp82OrbitTables.cpp
  ${NOCTILO_ORBIT_GEN_DIR}/StelVsop87OrbitTables.cpp)
add_custom_target(noctilo_orbit_tables DEPENDS ${_orbit_sources})
list(FILTER _orbit_sources INCLUDE REGEX "\\.cpp$")
set_property(GLOBAL PROPERTY NOCTILO_ORBIT_TABLE_SOURCES ${_orbit_sources})
