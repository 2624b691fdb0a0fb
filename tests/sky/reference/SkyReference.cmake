# astronomy-engine, pinned by the lock file, installed into the build tree for
# the sky calculator tests (a reference only; nothing ships with it).
find_program(NOCTILO_NPM npm)
find_program(NOCTILO_NODE node)
set(NOCTILO_SKYREF_DIR ${CMAKE_BINARY_DIR}/tests/skyref CACHE INTERNAL "")
if(NOCTILO_NPM AND NOCTILO_NODE)
  add_custom_command(
    OUTPUT ${NOCTILO_SKYREF_DIR}/node_modules/astronomy-engine/package.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTILO_SKYREF_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
            ${NOCTILO_SKYREF_DIR}
    COMMAND ${NOCTILO_NPM} ci --ignore-scripts --no-audit --no-fund --silent
    WORKING_DIRECTORY ${NOCTILO_SKYREF_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json
    COMMENT "Installing astronomy-engine for the sky calculator tests")
  add_custom_target(noctilo_skyref ALL DEPENDS ${NOCTILO_SKYREF_DIR}/node_modules/astronomy-engine/package.json)
else()
  message(WARNING "node/npm not found: the sky calculator reference tests will fail (scripts/setup installs them)")
endif()
