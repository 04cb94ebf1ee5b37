# Fails when a C++ file of ours is not laid out as .clang-format says, and
# names each one; `clang-format -i FILE` lays it out.
#   cmake -DSOURCE_DIR=<repo> -DCLANG_FORMAT=<clang-format> -P tests/code_format.cmake
set(files)
foreach(folder src tests bench fuzz tools)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()

# One run over every file: a process per file would cost the suite seconds.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE complaints)
if(result EQUAL 0)
  return()
endif()
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error" places "${complaints}")
set(shown_files)
foreach(place IN LISTS places)
  string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" file "${place}")
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  list(APPEND shown_files "  ${shown}")
endforeach()
list(REMOVE_DUPLICATES shown_files)
list(JOIN shown_files "\n" shown_list)
message(FATAL_ERROR "Not laid out as .clang-format says (clang-format -i FILE):\n${shown_list}\n${complaints}")
