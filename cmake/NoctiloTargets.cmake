# Every top folder is one static library made of all the .cpp files below it;
# new files are picked up without editing a list.
function(noctilo_library name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${name} ${_scope} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  set(NOCTILO_LIB_SCOPE_${name} ${_scope} PARENT_SCOPE)
endfunction()

# Links a library made by noctilo_library, whatever its kind.
function(noctilo_link name)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# One GoogleTest binary per test folder, all .cpp files in it.
function(noctilo_test_binary name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  # Each test process gets a home folder of its own (tests/support/TestHome.cpp).
  add_executable(${name} ${_srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestHome.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    NOCTILO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NOCTILO_DATA_DIR="${NOCTILO_DATA_DIR}"
    NOCTILO_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NOCTILO_RESOURCES=${CMAKE_SOURCE_DIR}/resources")
endfunction()

function(noctilo_bench name)
  file(GLOB _srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(bench_${name} ${_srcs})
  target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${name} PRIVATE NOCTILO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" NOCTILO_DATA_DIR="${NOCTILO_DATA_DIR}")
endfunction()
