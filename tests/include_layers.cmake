# Fails when a source file in src/ includes a header from a layer above its
# own, or names a header without its folder. Every include names its folder
# from src/ ("lib/list.h", "platform/device.h"), so the folder says the layer.
# Which folder may reach which is said once, in src/layers.cmake, which the
# link check reads too.
# The system's own file headers (<filesystem>, <sys/...>, <unistd.h>,
# <fcntl.h>, <dirent.h>) are the seam's and the devices' alone: everything
# else reaches files through platform/files.h and its kin.
#   cmake -DSOURCE_DIR=<repo> -P tests/include_layers.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
include(${SOURCE_DIR}/src/layers.cmake)

file(GLOB_RECURSE src_headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h)
set(header_names)
foreach(header IN LISTS src_headers)
  get_filename_component(name ${header} NAME)
  list(APPEND header_names ${name})
endforeach()

# The folder a path under src/ lies in, as src/layers.cmake names them: the
# layer's ("state"), or the device's ("devices/sdl").
function(folder_of path out)
  string(REGEX MATCH "^[^/]+" folder "${path}")
  if(folder STREQUAL "devices")
    string(REGEX MATCH "^devices/[^/]+" folder "${path}")
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

set(problems "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
foreach(source IN LISTS sources)
  folder_of(${source} source_folder)
  if(NOT source_folder MATCHES "^(devices/|platform$)")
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
    folder_of(${header} header_folder)
    brickfall_may_reach(${source_folder} ${header_folder} allowed)
    if(allowed)
      continue()
    elseif(header_folder MATCHES "^devices/")
      string(APPEND problems "  src/${source} includes ${header}, a device's own header\n")
    elseif(source_folder MATCHES "^devices/")
      string(APPEND problems "  src/${source} includes ${header}, above the seam a device stands on\n")
    else()
      string(APPEND problems "  src/${source} includes ${header}, a layer above\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that point up the layers:\n${problems}")
endif()
