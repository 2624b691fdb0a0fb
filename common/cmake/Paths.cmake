# The maker's server base addresses, settings of the build (HTTPS, no trailing slash).
set(NOCTILO_SERVER_URL "" CACHE STRING "Static content server base address")
set(NOCTILO_COUCH_SERVER_URL "" CACHE STRING "Document-database server base address")
set(NOCTILO_SATELLITES_COUCH_SERVER_URL "" CACHE STRING "Satellite document-database server base address")
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Utils/Paths.cpp PROPERTIES COMPILE_DEFINITIONS
  "NOCTILO_SERVER_URL=\"${NOCTILO_SERVER_URL}\";NOCTILO_COUCH_SERVER_URL=\"${NOCTILO_COUCH_SERVER_URL}\";NOCTILO_SATELLITES_COUCH_SERVER_URL=\"${NOCTILO_SATELLITES_COUCH_SERVER_URL}\"")
