# The one file allowed fast-math: the vectorised series sums. -fopenmp-simd
# honours their simd pragmas without the OpenMP runtime; fast-math is what lets
# glibc declare its vector cos and sin (libmvec, pulled in by libm's link
# script). Compile flags only: the link never sees -ffast-math, so the
# floating-point mode of the program stays untouched.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Planets/Celestia/Orbit/SeriesSum.cpp
  PROPERTIES COMPILE_OPTIONS "-ffast-math;-fopenmp-simd")
# The load-time picker of the AVX2 clones runs before ThreadSanitizer starts, and
# instrumented it crashes the program; the sums share no state to watch anyway.
if(NOCTILO_TSAN)
  set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/Planets/Celestia/Orbit/SeriesSum.cpp APPEND
    PROPERTY COMPILE_OPTIONS "-fno-sanitize=thread")
endif()
