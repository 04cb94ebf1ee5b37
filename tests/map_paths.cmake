# Fails when docs/architecture.md names a file or folder that is not there:
# a path from the repository's top (src/..., tests/..., tools/..., bench/...,
# scripts/..., fuzz/..., web/..., packaging/..., docs/...), or a C++ or CMake
# file named alone in backquotes (`sdl_window.cpp`), which must stand
# somewhere in the repository. A map that names a moved or removed file sends
# its reader to nothing.
#   cmake -DSOURCE_DIR=<repo> -P tests/map_paths.cmake
set(map ${SOURCE_DIR}/docs/architecture.md)
file(READ ${map} text)

set(problems "")

# Paths from the top. The character before one must not belong to a path,
# so build/tests/... (a built program) is not read as tests/...
string(REGEX MATCHALL
  "[^A-Za-z0-9_./~-](src|tests|tools|bench|scripts|fuzz|web|packaging|docs|built_in_art)/[A-Za-z0-9_./*-]*"
  paths "${text}")
foreach(match IN LISTS paths)
  string(SUBSTRING "${match}" 1 -1 path)
  string(REGEX REPLACE "[.]+$" "" path "${path}") # a sentence's full stop
  file(GLOB found ${SOURCE_DIR}/${path}) # a path with a * names every file it matches
  if(NOT found AND NOT IS_DIRECTORY ${SOURCE_DIR}/${path})
    string(APPEND problems "  ${path}\n")
  endif()
endforeach()

# Files named alone: every C++ or CMake file of the repository, by name.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/src/* ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/tools/* ${SOURCE_DIR}/bench/*
  ${SOURCE_DIR}/fuzz/* ${SOURCE_DIR}/web/* ${SOURCE_DIR}/packaging/*)
set(names "")
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  list(APPEND names ${name})
endforeach()
string(REGEX MATCHALL "`[A-Za-z0-9_]+[.](cpp|h|cmake)`" alone "${text}")
foreach(quoted IN LISTS alone)
  string(REPLACE "`" "" name "${quoted}")
  list(FIND names ${name} found)
  if(found EQUAL -1)
    string(APPEND problems "  ${name} (no file of that name)\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "docs/architecture.md names what the repository does not hold:\n${problems}")
endif()
