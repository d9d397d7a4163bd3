# Checks the library graph of the sources (run as a test: cmake -P, see tests/librarygraph).
#
#   -DSOURCE_DIR=dir       the tree whose platform/, pivora/ and lumetra/ folders are checked
#   -DLINKS_FILE=file      lines "folder = linked folders and targets", as the build declares them
#   -DFORBIDDEN_QT=dirs    include folders of the Qt modules the headless libraries may not use
#   -DEXPECT_FILE=file     optional: the violations expected, one a line; the check then passes
#                          when it finds exactly those
#
# Every .h and .cpp belongs to the library of its folder (the deepest folder with a rule, so a
# subfolder without one to its parent library; the files beside the library folders to the
# program). A quoted include of a project header, and a
# link to a project library, must stay within the folders that library may use; a file in a
# folder with no rule is a fault of its own. Each fault is one line "file: what".

cmake_minimum_required(VERSION 3.25)

# The layers: each library may use itself and the folders listed after it.
set(_rules
  "platform:"
  "pivora/model:platform"
  "pivora/calc:pivora/model platform"
  "pivora/formats:pivora/model platform"
  "pivora/part:pivora/formats pivora/calc pivora/model platform"
  "pivora/report:pivora/model platform"
  "pivora/ui:pivora/part pivora/report pivora/formats pivora/calc pivora/model platform"
  "pivora:pivora/ui pivora/part pivora/report pivora/formats pivora/calc pivora/model platform"
  "lumetra/engine:platform"
  "lumetra/engine/gl:lumetra/engine platform"
  "lumetra/util:platform"
  "lumetra/tube:lumetra/engine lumetra/util platform"
  "lumetra/ui:lumetra/tube lumetra/engine/gl lumetra/engine lumetra/util platform"
  "lumetra:lumetra/ui lumetra/tube lumetra/engine/gl lumetra/engine lumetra/util platform")
# The headless libraries: they include and link no Qt module but these.
set(_headless platform pivora/part pivora/report)
set(_headless_qt Qt6::Core Qt6::Gui)

set(_libraries "")
foreach(_rule IN LISTS _rules)
  string(REGEX MATCH "^[^:]*" _lib "${_rule}")
  string(REGEX REPLACE "^[^:]*:" "" _uses "${_rule}")
  separate_arguments(_uses UNIX_COMMAND "${_uses}")
  string(MAKE_C_IDENTIFIER "${_lib}" _id)
  set(_uses_${_id} ${_lib} ${_uses})
  list(APPEND _libraries "${_lib}")
endforeach()

# The library a path (relative to SOURCE_DIR) belongs to: the longest rule folder it lies in;
# "" when it lies under platform/, pivora/ or lumetra/ but in no rule's folder.
function(_library_of path out)
  set(_best "")
  foreach(_lib IN LISTS _libraries)
    if(_lib STREQUAL "pivora" OR _lib STREQUAL "lumetra")
      # The program's own files sit directly in its folder.
      string(REGEX MATCH "^${_lib}/[^/]+$" _direct "${path}")
      if(_direct)
        set(_best "${_lib}")
      endif()
    elseif(path MATCHES "^${_lib}/")
      string(LENGTH "${_lib}" _len)
      string(LENGTH "${_best}" _best_len)
      if(_len GREATER _best_len)
        set(_best "${_lib}")
      endif()
    endif()
  endforeach()
  set(${out} "${_best}" PARENT_SCOPE)
endfunction()

set(_faults "")

file(GLOB_RECURSE _files RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
  "${SOURCE_DIR}/pivora/*.h" "${SOURCE_DIR}/pivora/*.cpp"
  "${SOURCE_DIR}/lumetra/*.h" "${SOURCE_DIR}/lumetra/*.cpp")
list(SORT _files)
foreach(_file IN LISTS _files)
  _library_of("${_file}" _lib)
  if(_lib STREQUAL "")
    list(APPEND _faults "${_file}: in no library of the graph")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${_lib}" _id)
  file(STRINGS "${SOURCE_DIR}/${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(_line IN LISTS _includes)
    if(_line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(_header "${CMAKE_MATCH_1}")
      if(NOT _header MATCHES "^(platform|pivora|lumetra)/")
        continue() # a header beside the file, a generated one, or no project header
      endif()
      _library_of("${_header}" _used)
      if(_used STREQUAL "" OR NOT _used IN_LIST _uses_${_id})
        list(APPEND _faults "${_file}: includes ${_header}")
      endif()
    elseif(_lib IN_LIST _headless AND _line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(_header "${CMAKE_MATCH_1}")
      foreach(_dir IN LISTS FORBIDDEN_QT)
        get_filename_component(_module "${_dir}" NAME)
        if(_header STREQUAL _module OR _header MATCHES "^${_module}/" OR EXISTS "${_dir}/${_header}")
          list(APPEND _faults "${_file}: includes <${_header}> of ${_module}")
          break()
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

file(STRINGS "${LINKS_FILE}" _links)
foreach(_line IN LISTS _links)
  if(NOT _line MATCHES "^([^ ]+) =(.*)$")
    continue()
  endif()
  set(_folder "${CMAKE_MATCH_1}")
  separate_arguments(_linked UNIX_COMMAND "${CMAKE_MATCH_2}")
  # A library in a subfolder without a rule of its own keeps the rule of the library it lies in.
  _library_of("${_folder}/" _lib)
  if(_lib STREQUAL "")
    list(APPEND _faults "${_folder}: a library with no rule in the graph")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${_lib}" _id)
  foreach(_target IN LISTS _linked)
    if(_target MATCHES "^(platform|pivora|lumetra)(/|$)")
      _library_of("${_target}/" _used)
      if(_used STREQUAL "" OR NOT _used IN_LIST _uses_${_id})
        list(APPEND _faults "${_folder}: links ${_target}")
      endif()
    elseif(_lib IN_LIST _headless AND NOT _target IN_LIST _headless_qt)
      list(APPEND _faults "${_folder}: links ${_target}")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT_FILE)
  file(STRINGS "${EXPECT_FILE}" _expected)
  if(NOT _faults STREQUAL _expected)
    string(REPLACE ";" "\n  " _got "${_faults}")
    string(REPLACE ";" "\n  " _want "${_expected}")
    message(FATAL_ERROR "library graph check found\n  ${_got}\nbut should find\n  ${_want}")
  endif()
  list(LENGTH _faults _count)
  message(STATUS "library graph check found the ${_count} expected faults")
  return()
endif()

if(_faults)
  string(REPLACE ";" "\n  " _text "${_faults}")
  message(FATAL_ERROR "library graph broken (see cmake/CheckLibraryGraph.cmake for the rules):\n  ${_text}")
endif()
list(LENGTH _files _count)
message(STATUS "library graph kept by ${_count} files")
