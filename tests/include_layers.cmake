# Fails when a source file in src/ includes a header from a layer above its
# own, or names a header without its folder. Every include names its folder
# from src/ ("lib/list.h", "platform/device.h"), so the folder says the layer.
# The layers, from the bottom up; a folder may include its own headers and
# those of any layer below it, never one above:
#   lib, platform, state, playfield, powerups, paddle_ball, presentation,
#   game, editor, program
# The devices (devices/<name>/) stand on the seam: they include lib/,
# platform/, their own folder and devices/gl/ (what the drawing devices
# share). Nothing above the seam includes a device's header but the program
# that chooses one. The system's own file headers (<filesystem>, <sys/...>,
# <unistd.h>, <fcntl.h>, <dirent.h>) are the seam's and the devices' alone:
# everything else reaches files through platform/files.h and its kin.
#   cmake -DSOURCE_DIR=<repo> -P tests/include_layers.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(layers lib platform state playfield powerups paddle_ball presentation game editor program)

file(GLOB_RECURSE src_headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h)
set(header_names)
foreach(header IN LISTS src_headers)
  get_filename_component(name ${header} NAME)
  list(APPEND header_names ${name})
endforeach()

# The layer a path under src/ lies in: a rank from `layers`, or the device's folder.
function(layer_of path out_rank out_device)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${out_device} "" PARENT_SCOPE)
  if(top STREQUAL "devices")
    string(REGEX MATCH "^devices/[^/]+" device "${path}")
    set(${out_device} ${device} PARENT_SCOPE)
    set(${out_rank} -1 PARENT_SCOPE)
    return()
  endif()
  list(FIND layers "${top}" rank)
  set(${out_rank} ${rank} PARENT_SCOPE)
endfunction()

list(FIND layers program program_rank)
list(FIND layers platform platform_rank)
set(problems "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
foreach(source IN LISTS sources)
  layer_of(${source} source_rank source_device)
  if(NOT source_device AND NOT source_rank EQUAL platform_rank)
    file(STRINGS ${SOURCE_DIR}/src/${source} system_includes
      REGEX "^#include <(filesystem|sys/[^>]+|unistd\\.h|fcntl\\.h|dirent\\.h)>")
    foreach(line IN LISTS system_includes)
      string(APPEND problems "  src/${source}: ${line}, a call on the machine outside the seam\n")
    endforeach()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header IN_LIST src_headers)
      get_filename_component(name ${header} NAME)
      if(name IN_LIST header_names)
        string(APPEND problems "  src/${source} includes ${header}: name its folder from src/\n")
      endif()
      continue() # generated, or from outside src/
    endif()
    layer_of(${header} header_rank header_device)
    if(header_device)
      # A device's header: its own folder, the shared GL part, or the program.
      if(NOT (header_device STREQUAL source_device
              OR (header_device STREQUAL "devices/gl" AND source_device)
              OR source_rank EQUAL program_rank))
        string(APPEND problems "  src/${source} includes ${header}, a device's own header\n")
      endif()
    elseif(source_device)
      if(header_rank GREATER platform_rank)
        string(APPEND problems "  src/${source} includes ${header}, above the seam a device stands on\n")
      endif()
    elseif(header_rank GREATER source_rank)
      string(APPEND problems "  src/${source} includes ${header}, a layer above\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that point up the layers:\n${problems}")
endif()
