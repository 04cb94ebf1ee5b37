# Fails when a source file in src/ includes a header from a folder above its
# own. The folders, from the bottom up; a folder may include its own headers
# and those of any folder below it, never one above. Inside the platform, the
# devices' own headers (sdl/, scripted/, web/) are theirs alone: the rest of
# src/ reaches a device only through platform.h and device/device.h, but for
# the browser's program, which runs the frames as its device asks.
#   cmake -DSOURCE_DIR=<repo> -P tests/include_layers.cmake
set(layers platform state playfield powerups paddle_ball presentation game editor program)

set(header_layer_names)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE headers ${SOURCE_DIR}/src/${layer}/*.h)
  foreach(header_path IN LISTS headers)
    get_filename_component(header ${header_path} NAME)
    get_filename_component(folder ${header_path} DIRECTORY)
    set(layer_of_${header} ${layer})
    set(folder_of_${header} ${folder})
  endforeach()
endforeach()

set(problems "")
list(LENGTH layers layer_count)
math(EXPR last "${layer_count} - 1")
foreach(rank RANGE ${last})
  list(GET layers ${rank} layer)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${layer}/*.cpp ${SOURCE_DIR}/src/${layer}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT DEFINED layer_of_${header})
        continue() # generated or from outside src/
      endif()
      get_filename_component(source_folder ${source} DIRECTORY)
      if(folder_of_${header} MATCHES "/src/platform/(sdl|scripted|web)$"
         AND NOT source_folder STREQUAL folder_of_${header}
         AND NOT (header STREQUAL "web_device.h" AND source MATCHES "/src/program/web_main.cpp$"))
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        string(APPEND problems "  ${shown} includes ${header}, a device's own header\n")
      endif()
      list(FIND layers ${layer_of_${header}} header_rank)
      if(header_rank GREATER rank)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        string(APPEND problems "  ${shown} includes ${header} from src/${layer_of_${header}}, a layer above\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that point up the layers:\n${problems}")
endif()
