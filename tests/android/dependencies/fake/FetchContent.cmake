# Stands in for CMake's FetchContent when the Android dependency file is configured on a desktop:
# nothing is downloaded; each call is written to the record, every argument bracketed so that an
# empty one (GIT_SUBMODULES "") shows, and each library gets an empty source folder and a target
# of its name for the aliases the file makes.

function(_record line)
  file(APPEND ${DEPENDENCY_RECORD} "${line}\n")
endfunction()

function(FetchContent_Declare name)
  # ARGN would drop empty arguments; ARGV<n> keeps them.
  set(line "declare ${name}")
  math(EXPR last "${ARGC} - 1")
  if(last GREATER 0)
    foreach(index RANGE 1 ${last})
      string(APPEND line " [${ARGV${index}}]")
    endforeach()
  endif()
  _record("${line}")
endfunction()

macro(_fake_source name)
  string(TOLOWER ${name} _lower)
  set(${_lower}_SOURCE_DIR ${CMAKE_BINARY_DIR}/fake-src/${_lower})
  set(${_lower}_BINARY_DIR ${CMAKE_BINARY_DIR}/fake-build/${_lower})
  file(MAKE_DIRECTORY ${${_lower}_SOURCE_DIR} ${${_lower}_BINARY_DIR})
  # What the dependency file reads from a fetched source itself.
  if(_lower STREQUAL "tweeny")
    file(MAKE_DIRECTORY ${tweeny_SOURCE_DIR}/include)
  elseif(_lower STREQUAL "pixman")
    file(WRITE ${pixman_SOURCE_DIR}/pixman/pixman-version.h.in "")
  endif()
endmacro()

macro(FetchContent_MakeAvailable)
  foreach(_name ${ARGN})
    _record("make-available ${_name}")
    _fake_source(${_name})
    if(NOT TARGET ${_name})
      add_library(${_name} INTERFACE)
    endif()
  endforeach()
endmacro()

macro(FetchContent_Populate name)
  _record("populate ${name}")
  _fake_source(${name})
endmacro()
