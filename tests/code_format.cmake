# Fails when a C++ file of ours is not laid out as .clang-format says, and
# names each one; `clang-format -i FILE` lays it out.
#   cmake -DSOURCE_DIR=<repo> -DCLANG_FORMAT=<clang-format> -P tests/code_format.cmake
set(files)
foreach(folder src tests bench fuzz tools)
  file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()

set(problems "")
foreach(file IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${file}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(APPEND problems "  ${shown}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Not laid out as .clang-format says (clang-format -i FILE):\n${problems}")
endif()
