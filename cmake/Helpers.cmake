# Small helpers so each folder's CMakeLists stays a few lines.
# Sources are picked up by glob: adding a file to a folder needs no CMake edit.

# pv_library(NAME LIBS ...): one static library from every .cpp in the calling folder. The
# library and its folder are recorded (global property PV_LIBRARIES, "name=folder") for the
# library-graph test (tests/librarygraph).
function(pv_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(RELATIVE_PATH _folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY PV_LIBRARIES "${name}=${_folder}")
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${PV_WARNING_FLAGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# pv_gtest(NAME LIBS ... [ENV k=v ...]): one test program from every *_test.cpp in the calling folder,
# each GoogleTest case a CTest test.
function(pv_gtest name)
  cmake_parse_arguments(ARG "" "" "LIBS;ENV" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${name} ${_src})
  target_compile_options(${name} PRIVATE ${PV_WARNING_FLAGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pv_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}" TIMEOUT 300)
endfunction()

# pv_fuzzer(NAME SOURCE file LIBS ... CORPUS dir RUNS n): a libFuzzer target, run by CTest in the
# sanitizer build for a bounded number of runs over its seed corpus.
function(pv_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS;RUNS" "LIBS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  add_executable(${name} ${ARG_SOURCE})
  target_compile_options(${name} PRIVATE ${PV_WARNING_FLAGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(_work "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      sh -c "rm -rf '${_work}' && mkdir -p '${_work}' && exec \"$0\" -runs=${ARG_RUNS} -max_total_time=240 -timeout=10 -rss_limit_mb=2048 '${_work}' '${ARG_CORPUS}'"
      $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 400 LABELS fuzz)
endfunction()
