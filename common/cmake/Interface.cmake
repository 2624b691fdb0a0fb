# The interface atlas drawn at build time lives in a resources root of its own.
get_target_property(_common_type noctilo_common TYPE)
if(NOT _common_type STREQUAL "INTERFACE_LIBRARY")
  target_compile_definitions(noctilo_common PUBLIC NOCTILO_GENERATED_RESOURCES="${NOCTILO_GENERATED_RESOURCES}")
  # The fuzz build instruments the libraries, not the generators that link them.
  if(NOT NOCTILO_FUZZ)
    add_dependencies(noctilo_common noctilo_interface_atlas)
  endif()
endif()
