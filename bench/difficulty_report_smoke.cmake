# The difficulty report on one level, one profile and a few seeds: its table
# has a row a level with a figure a profile in each column, the share cleared
# lies between 0 and 1, and the plot is a PNG.
#   cmake -DREPORT=difficulty_report -DOUT=folder -P difficulty_report_smoke.cmake
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${REPORT} --first 1 --last 1 --profiles casual --seeds 4 --jobs 2
          --table ${OUT}/table.md --plot ${OUT}/plot.png
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the report ended with ${status}")
endif()
file(STRINGS ${OUT}/table.md lines REGEX "^\\|")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected a header, a rule and one level's row, found ${count} rows")
endif()
list(GET lines 2 row)
# | level | blocks | cleared | seconds | lives | drag | speed |
if(NOT row MATCHES "^\\| 1 [^|]+ \\| [0-9]+ \\| ([0-9.]+) \\| ([0-9]+|-) \\| ([0-9.]+|-) \\| ([0-9.]+|-) \\| ([0-9]+|-) \\|$")
  message(FATAL_ERROR "the level's row is not as the header says: ${row}")
endif()
set(cleared ${CMAKE_MATCH_1})
if(cleared LESS 0 OR cleared GREATER 1)
  message(FATAL_ERROR "a share cleared of ${cleared}")
endif()
file(READ ${OUT}/plot.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the plot is no PNG: ${signature}")
endif()
