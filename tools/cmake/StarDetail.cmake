# The star surfaces' detail noise, written at build time into the generated
# resources (never committed).
add_executable(gen_star_detail gen_star_detail.cpp)
target_link_libraries(gen_star_detail PRIVATE noctilo_platform)
set(_star_detail_stamp ${CMAKE_BINARY_DIR}/generated/star_detail.stamp)
add_custom_command(
  OUTPUT ${_star_detail_stamp}
  COMMAND gen_star_detail ${CMAKE_BINARY_DIR}/generated/Resources ${_star_detail_stamp}
  DEPENDS gen_star_detail
  COMMENT "Writing the star detail noise")
add_custom_target(noctilo_star_detail ALL DEPENDS ${_star_detail_stamp})
