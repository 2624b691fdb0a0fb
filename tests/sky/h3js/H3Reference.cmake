# h3-js, pinned by the lock file, installed into the build tree for the H3
# tests (a reference only; nothing ships with it).
find_program(NOCTILO_NPM npm)
find_program(NOCTILO_NODE node)
set(NOCTILO_H3JS_DIR ${CMAKE_BINARY_DIR}/tests/h3js CACHE INTERNAL "")
if(NOCTILO_NPM AND NOCTILO_NODE)
  add_custom_command(
    OUTPUT ${NOCTILO_H3JS_DIR}/node_modules/h3-js/package.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTILO_H3JS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
            ${CMAKE_CURRENT_LIST_DIR}/cells.js ${CMAKE_CURRENT_LIST_DIR}/points.js ${NOCTILO_H3JS_DIR}
    COMMAND ${NOCTILO_NPM} ci --ignore-scripts --no-audit --no-fund --silent
    WORKING_DIRECTORY ${NOCTILO_H3JS_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json ${CMAKE_CURRENT_LIST_DIR}/cells.js ${CMAKE_CURRENT_LIST_DIR}/points.js
    COMMENT "Installing h3-js for the H3 tests")
  add_custom_target(noctilo_h3js ALL DEPENDS ${NOCTILO_H3JS_DIR}/node_modules/h3-js/package.json)
else()
  message(WARNING "node/npm not found: the H3 tests will fail (scripts/setup installs them)")
endif()
