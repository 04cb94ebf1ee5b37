# Fails when a library of src/ calls (or reads) a symbol that only a layer
# above its own defines, or a device's that it may not reach, as
# src/layers.cmake says. Static libraries alone cannot catch it: the linker
# takes a symbol from any library later on the line, so a call up the layers
# would link into the program and the tests. The build runs this after the
# libraries and before anything links them.
#   cmake -DNM=<nm> -DLIBRARIES="lib=liblayer_lib.a|devices/sdl=libdevice_sdl.a|..."
#         -DSOURCE_DIR=<repo> -DSTAMP=<file written when all is well> -P src/link_layers.cmake
# A symbol no library of ours defines is the system's or a third party's
# (the C++ library, SDL, libpng) and may be called from anywhere.
include(${SOURCE_DIR}/src/layers.cmake)
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")

# Each library's external symbols by nm's portable format, "name type ...":
# U is a symbol it needs; w and v are weak references, which pull in nothing;
# any other type is one it defines.
set(folders)
foreach(pair IN LISTS LIBRARIES)
  string(REGEX MATCH "^[^=]+" folder "${pair}")
  string(REGEX REPLACE "^[^=]+=" "" library "${pair}")
  list(APPEND folders ${folder})
  execute_process(COMMAND ${NM} -P -g ${library} RESULT_VARIABLE status OUTPUT_VARIABLE symbols
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${library}: ${errors}")
  endif()
  # Drop the archive members' headers ("liblayer_lib.a[list.cpp.o]:"), whose
  # brackets a CMake list would not split at.
  string(REGEX REPLACE "[^\n]*:\n" "" symbols "${symbols}")
  string(REPLACE "\n" ";" symbols "${symbols}")
  set(needed_by_${folder})
  foreach(line IN LISTS symbols)
    if(NOT line MATCHES "^([^ ]+) ([A-Za-z])")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 STREQUAL "U")
      list(APPEND needed_by_${folder} ${name})
    elseif(NOT CMAKE_MATCH_2 MATCHES "^[wv]$")
      string(MAKE_C_IDENTIFIER "${name}" key)
      list(APPEND defined_${key} ${folder})
    endif()
  endforeach()
endforeach()

set(problems "")
set(wrong_names)
foreach(folder IN LISTS folders)
  list(REMOVE_DUPLICATES needed_by_${folder})
  foreach(name IN LISTS needed_by_${folder})
    string(MAKE_C_IDENTIFIER "${name}" key)
    if(NOT DEFINED defined_${key})
      continue() # the system's or a third party's
    endif()
    set(reached FALSE)
    foreach(owner IN LISTS defined_${key})
      brickfall_may_reach(${folder} ${owner} reached)
      if(reached)
        break()
      endif()
    endforeach()
    if(NOT reached)
      list(JOIN defined_${key} ", " owners)
      string(APPEND problems "  src/${folder} uses ${name}, defined in src/${owners}\n")
      list(APPEND wrong_names ${name})
    endif()
  endforeach()
endforeach()

if(problems)
  # The names as the code writes them, where a demangler is at hand.
  find_program(CXXFILT NAMES c++filt llvm-cxxfilt)
  if(CXXFILT)
    foreach(name IN LISTS wrong_names)
      execute_process(COMMAND ${CXXFILT} ${name} OUTPUT_VARIABLE readable
        OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(REPLACE " ${name}," " ${readable}," problems "${problems}")
    endforeach()
  endif()
  message(FATAL_ERROR "Calls that point up the layers (src/layers.cmake):\n${problems}")
endif()
file(TOUCH ${STAMP})
