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

# Seconds CTest gives one test case before it counts as hung. The limit only catches a hang: a
# sanitizer build on a machine whose every core is taken by other work runs a GUI case several
# times slower than alone, so the unit tests' limit leaves that margin; the end-to-end tests (the
# whole program, child programs, printing) get longer.
set(PV_UNIT_TEST_TIMEOUT 120)
set(PV_END_TO_END_TEST_TIMEOUT 300)

# pv_gtest(NAME [NO_WIDGETS] LIBS ... [ENV k=v ...] [END_TO_END file ...]): one test program from
# every *_test.cpp in the calling folder, each GoogleTest case a CTest test with the unit-test
# timeout. The files named under END_TO_END build into a second program, NAME_e2e, whose cases get
# the end-to-end timeout and the label e2e. NO_WIDGETS programs run in a QGuiApplication and link
# neither QtWidgets nor the test support library (which needs it).
function(pv_gtest name)
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "LIBS;ENV;END_TO_END" ${ARGN})
  set(_support pv_testsupport)
  if(ARG_NO_WIDGETS)
    set(_support pv_testmain_gui)
  endif()
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  file(GLOB _headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(_e2e "")
  foreach(_file ${ARG_END_TO_END})
    get_filename_component(_path "${_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT _path IN_LIST _src)
      message(FATAL_ERROR "pv_gtest(${name}): END_TO_END names ${_file}, which is not a *_test.cpp here")
    endif()
    list(REMOVE_ITEM _src "${_path}")
    list(APPEND _e2e "${_path}")
  endforeach()
  _pv_gtest_program(${name} "${_src};${_headers}" "${ARG_LIBS};${_support}" "${ARG_ENV}" ${PV_UNIT_TEST_TIMEOUT} unit)
  if(_e2e)
    _pv_gtest_program(${name}_e2e "${_e2e};${_headers}" "${ARG_LIBS};${_support}" "${ARG_ENV}" ${PV_END_TO_END_TEST_TIMEOUT} e2e)
  endif()
endfunction()

function(_pv_gtest_program name sources libs env timeout label)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${PV_WARNING_FLAGS})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${env}" TIMEOUT ${timeout} LABELS ${label})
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

# pv_display_test(NAME TARGET target TIMEOUT seconds [WM [WM_NAME name]] [SCREEN WxHxD] [LABELS ...]
# [ASAN option ...] [ARGS argument ...]): a test program that needs a display with OpenGL. CTest runs
# it under xvfb-run when that is installed, on a screen of 1600x1200x24 unless SCREEN names another
# (its cases skip, saying so, when no display can be had); with WM, under a window manager on that
# display (tests/support/with_wm.sh), as tests of the real programs need: openbox, or the one
# WM_NAME names (metacity, xfwm4, kwin, icewm). ARGS go to the program. libxkbcommon-x11 (opening the
# display) hands strndup an unterminated buffer, which AddressSanitizer's strict string checks
# report, so those checks are off for it; ASAN appends further AddressSanitizer options.
function(pv_display_test name)
  cmake_parse_arguments(ARG "WM" "TARGET;TIMEOUT;SCREEN;WM_NAME" "LABELS;ASAN;ARGS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1600x1200x24)
  endif()
  find_program(XVFB_RUN xvfb-run)
  set(_wm "")
  if(ARG_WM)
    set(_wm sh "${PROJECT_SOURCE_DIR}/tests/support/with_wm.sh")
  endif()
  if(XVFB_RUN)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 ${ARG_SCREEN}" ${_wm} $<TARGET_FILE:${ARG_TARGET}>
      ${ARG_ARGS})
  else()
    add_test(NAME ${name} COMMAND $<TARGET_FILE:${ARG_TARGET}> ${ARG_ARGS})
  endif()
  set(_env "ASAN_OPTIONS=string_append::strict_string_checks=0")
  if(ARG_WM_NAME)
    list(APPEND _env "PV_WM=set:${ARG_WM_NAME}")
  endif()
  foreach(_option ${ARG_ASAN})
    list(APPEND _env "ASAN_OPTIONS=string_append::${_option}")
  endforeach()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT_MODIFICATION "${_env}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
