# satellite.js, pinned by the lock file, installed into the build tree: the
# satellite benchmarks time it beside our propagator (nothing ships with it).
find_program(NOCTILO_NPM npm)
find_program(NOCTILO_NODE node)
set(NOCTILO_SATJS_DIR ${CMAKE_BINARY_DIR}/bench/satellitejs CACHE INTERNAL "")
if(NOCTILO_NPM AND NOCTILO_NODE)
  add_custom_command(
    OUTPUT ${NOCTILO_SATJS_DIR}/node_modules/satellite.js/package.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTILO_SATJS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
            ${CMAKE_CURRENT_LIST_DIR}/propagate.mjs ${NOCTILO_SATJS_DIR}
    COMMAND ${NOCTILO_NPM} ci --ignore-scripts --no-audit --no-fund --silent
    WORKING_DIRECTORY ${NOCTILO_SATJS_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
            ${CMAKE_CURRENT_LIST_DIR}/propagate.mjs
    COMMENT "Installing satellite.js for the satellite benchmarks")
  add_custom_target(noctilo_satellitejs DEPENDS ${NOCTILO_SATJS_DIR}/node_modules/satellite.js/package.json)
else()
  message(WARNING "node/npm not found: the satellite benchmarks run without satellite.js (scripts/setup installs them)")
endif()
