# Text services read their files from these folders unless told otherwise.
get_target_property(_common_type noctilo_common TYPE)
if(NOT _common_type STREQUAL "INTERFACE_LIBRARY")
  target_compile_definitions(noctilo_common PRIVATE
    NOCTILO_DEFAULT_STREAMING_ASSETS="${NOCTILO_GENERATED_STREAMING_ASSETS}"
    NOCTILO_DEFAULT_GENERATED_RESOURCES="${CMAKE_BINARY_DIR}/generated/Resources")
  target_compile_definitions(noctilo_common PUBLIC
    NOCTILO_GENERATED_STREAMING_ASSETS="${NOCTILO_GENERATED_STREAMING_ASSETS}"
    NOCTILO_UNICODE_DIR="${NOCTILO_UNICODE_DIR}")
  add_dependencies(noctilo_common noctilo_bidi_data noctilo_versions_file)
endif()
find_package(OpenSSL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
noctilo_link(noctilo_common OpenSSL::Crypto ICU::uc ICU::i18n)
