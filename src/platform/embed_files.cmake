# Writes OUTPUT, a C++ source holding each file of FILES as bytes, for
# built_in_files.cpp to find by the path the game reads it from. FILES is a
# list of PATH=SOURCE pairs separated by "|" (a ";" would split the command).
#   cmake -DOUTPUT=<file.cpp> -DFILES=<path=source|...> -P embed_files.cmake
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(entries "")
set(index 0)
string(REPEAT "0x..," 16 sixteen_bytes) # CMake's expressions have no {16}
foreach(pair IN LISTS files)
  string(REGEX MATCH "^([^=]+)=(.+)$" matched "${pair}")
  if(NOT matched)
    message(FATAL_ERROR "embed_files: \"${pair}\" is not PATH=SOURCE")
  endif()
  set(path "${CMAKE_MATCH_1}")
  file(READ "${CMAKE_MATCH_2}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes a line keeps the generated file readable in a debugger.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "const std::uint8_t file${index}[${size}] = {\n    ${bytes}};\n")
  string(APPEND entries "    {\"${path}\", file${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [=[
// Made by src/platform/embed_files.cmake at build time; edit the files it names instead.
#include "platform/built_in_files.h"

namespace {
@arrays@
} // namespace

const BuiltInFile builtInFiles[] = {
@entries@};
const std::size_t builtInFileCount = sizeof builtInFiles / sizeof builtInFiles[0];
]=] @ONLY)
