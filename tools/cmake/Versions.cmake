# The package's versions file: the project's version, the revision it is built
# from and the package identifier. Rewritten on every build, touched only when
# its text changes, so a new commit does not rebuild anything else.
set(NOCTILO_GENERATED_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/generated/StreamingAssets" CACHE INTERNAL "")
set(NOCTILO_BUNDLE_ID "org.noctilo.app" CACHE STRING "Package identifier written to versions.json")
add_custom_target(noctilo_versions_file ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${NOCTILO_GENERATED_STREAMING_ASSETS}/versions.json
          -DVERSION=${PROJECT_VERSION} -DBUNDLE_ID=${NOCTILO_BUNDLE_ID} -DSOURCE=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/tools/versions/WriteVersions.cmake
  BYPRODUCTS ${NOCTILO_GENERATED_STREAMING_ASSETS}/versions.json
  COMMENT "Writing versions.json")
