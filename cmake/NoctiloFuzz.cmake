# Instrumentation for the libFuzzer build (NOCTILO_FUZZ=ON, clang), applied to
# every library below the generators.
#
# clang 14 cannot emit a coroutine that carries both coverage counters and
# UndefinedBehaviorSanitizer checks ("Cannot represent a difference across
# sections"); files holding coroutines keep AddressSanitizer and coverage only.
file(GLOB_RECURSE _fuzz_files CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/platform/*.cpp" "${CMAKE_SOURCE_DIR}/platform/*.h"
  "${CMAKE_SOURCE_DIR}/math/*.cpp" "${CMAKE_SOURCE_DIR}/math/*.h"
  "${CMAKE_SOURCE_DIR}/astronomy/*.cpp" "${CMAKE_SOURCE_DIR}/astronomy/*.h"
  "${CMAKE_SOURCE_DIR}/common/*.cpp" "${CMAKE_SOURCE_DIR}/common/*.h"
  "${CMAKE_SOURCE_DIR}/sky/*.cpp" "${CMAKE_SOURCE_DIR}/sky/*.h"
  "${CMAKE_SOURCE_DIR}/starspotter/*.cpp" "${CMAKE_SOURCE_DIR}/starspotter/*.h"
  "${CMAKE_SOURCE_DIR}/app/*.cpp" "${CMAKE_SOURCE_DIR}/app/*.h")
set(_fuzz_ignore "[undefined]\n")
foreach(_file IN LISTS _fuzz_files)
  file(STRINGS "${_file}" _coroutine REGEX "co_(await|return|yield)")
  if(_coroutine)
    # A pattern, as ccache may hand the compiler a relative path.
    file(RELATIVE_PATH _relative "${CMAKE_SOURCE_DIR}" "${_file}")
    string(APPEND _fuzz_ignore "src:*/${_relative}\n")
  endif()
endforeach()
set(_fuzz_ignore_file "${CMAKE_BINARY_DIR}/fuzz-ubsan-ignorelist.txt")
# Rewritten only when it changes: the compiler lists it among every object's inputs.
file(WRITE "${_fuzz_ignore_file}.new" "${_fuzz_ignore}")
configure_file("${_fuzz_ignore_file}.new" "${_fuzz_ignore_file}" COPYONLY)

# -O1 and line tables only, as in the sanitizer build: the runs are short and
# fixed in time, the compile is most of the fuzzing's cost.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined "-fsanitize-ignorelist=${_fuzz_ignore_file}" -O1 -g1)
add_link_options(-fsanitize=address,undefined)
