# Version block of a program: the file version, translation and version strings compiled into the
# program as a marked text block, which platform/verinfo reads back from the program file.
#
# pv_version_block(<target> [VERSION a.b.c.d] [COMMENTS text] [COPYRIGHT text]
#                  [DESCRIPTION text] [PRODUCT text] [COMPANY text])
# VERSION defaults to the project version; missing parts count as 0, each part is 0..65535.

set(PV_VERSION_BLOCK_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/VersionBlock.cpp.in")

# One "query=value" line of the block as a C string literal piece.
function(_pv_version_line out query value)
  string(REPLACE "\\" "\\\\" _q "${query}")
  string(REPLACE "\\" "\\\\" _v "${value}")
  string(REPLACE "\"" "\\\"" _v "${_v}")
  string(REGEX REPLACE "[\r\n]" " " _v "${_v}")
  set(${out} "${${out}}    \"${_q}=${_v}\\n\"\n" PARENT_SCOPE)
endfunction()

function(pv_version_block target)
  cmake_parse_arguments(ARG "" "VERSION;COMMENTS;COPYRIGHT;DESCRIPTION;PRODUCT;COMPANY" "" ${ARGN})
  if(NOT ARG_VERSION)
    set(ARG_VERSION "${PROJECT_VERSION}")
  endif()
  string(REPLACE "." ";" _parts "${ARG_VERSION}")
  list(LENGTH _parts _n)
  while(_n LESS 4)
    list(APPEND _parts 0)
    list(LENGTH _parts _n)
  endwhile()
  if(_n GREATER 4)
    message(FATAL_ERROR "pv_version_block: version ${ARG_VERSION} has more than four parts")
  endif()
  foreach(_p IN LISTS _parts)
    if(NOT _p MATCHES "^[0-9]+$" OR _p GREATER 65535)
      message(FATAL_ERROR "pv_version_block: version part '${_p}' is not 0..65535")
    endif()
  endforeach()
  list(GET _parts 0 _v0)
  list(GET _parts 1 _v1)
  list(GET _parts 2 _v2)
  list(GET _parts 3 _v3)
  math(EXPR _ms "(${_v0} << 16) | ${_v1}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR _ls "(${_v2} << 16) | ${_v3}" OUTPUT_FORMAT HEXADECIMAL)
  set(_dotted "${_v0}.${_v1}.${_v2}.${_v3}")

  # Signature, structure version, file and product version, flags mask, flags, OS, type (application),
  # sub-type, date.
  set(_fixed "0xFEEF04BD 0x10000 ${_ms} ${_ls} ${_ms} ${_ls} 0x3F 0x0 0x0 0x1 0x0 0x0 0x0")
  set(_trans "040904b0") # US English, Unicode
  set(_lines "")
  _pv_version_line(_lines "\\" "${_fixed}")
  _pv_version_line(_lines "\\VarFileInfo\\Translation" "0x04B00409")
  set(_sfi "\\StringFileInfo\\${_trans}\\")
  _pv_version_line(_lines "${_sfi}Comments" "${ARG_COMMENTS}")
  _pv_version_line(_lines "${_sfi}CompanyName" "${ARG_COMPANY}")
  _pv_version_line(_lines "${_sfi}FileDescription" "${ARG_DESCRIPTION}")
  _pv_version_line(_lines "${_sfi}FileVersion" "${_dotted}")
  _pv_version_line(_lines "${_sfi}InternalName" "${target}")
  _pv_version_line(_lines "${_sfi}LegalCopyright" "${ARG_COPYRIGHT}")
  _pv_version_line(_lines "${_sfi}OriginalFilename" "${target}")
  _pv_version_line(_lines "${_sfi}ProductName" "${ARG_PRODUCT}")
  _pv_version_line(_lines "${_sfi}ProductVersion" "${_dotted}")

  string(MAKE_C_IDENTIFIER "${target}" PV_VERSION_BLOCK_ID)
  set(PV_VERSION_BLOCK_LINES "${_lines}")
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_block.cpp")
  configure_file("${PV_VERSION_BLOCK_TEMPLATE}" "${_out}" @ONLY)
  target_sources(${target} PRIVATE "${_out}")
endfunction()
