# The libFuzzer build (POLICE_FUZZ=ON, clang++, its own build folder; scripts/fuzz.sh makes
# one). Everything the harnesses link is instrumented for coverage and built with address
# and undefined-behaviour checks that stop at the first report.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "POLICE_FUZZ needs clang++ (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/tests/fuzz)
