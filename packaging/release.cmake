# The release's version and date, from debian/changelog's newest entry:
#   brickfall (1.1.0) unstable; urgency=medium
#   ...
#    -- Name <address>  Tue, 15 Dec 2026 12:00:00 +0000
# Sets BRICKFALL_RELEASE_VERSION (1.1.0), BRICKFALL_RELEASE_DATE (2026-12-15,
# for the AppStream file) and BRICKFALL_RELEASE_MONTH ("December 2026", for
# the manual page).
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} heading LIMIT_COUNT 1)
if(NOT heading MATCHES "^brickfall \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "${changelog}: the first line names no version: ${heading}")
endif()
set(BRICKFALL_RELEASE_VERSION ${CMAKE_MATCH_1})
file(STRINGS ${changelog} signature REGEX "^ -- " LIMIT_COUNT 1)
if(NOT signature MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${changelog}: the newest entry has no date: ${signature}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(short_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(months January February March April May June July August September October November December)
list(FIND short_months ${CMAKE_MATCH_2} month_index)
if(month_index LESS 0)
  message(FATAL_ERROR "${changelog}: no month called ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month_index} + 1" OUTPUT_FORMAT DECIMAL)
list(GET months ${month_index} month_name)
string(LENGTH "${month}" digits)
if(digits EQUAL 1)
  set(month "0${month}")
endif()
string(LENGTH "${day}" digits)
if(digits EQUAL 1)
  set(day "0${day}")
endif()
set(BRICKFALL_RELEASE_DATE ${year}-${month}-${day})
set(BRICKFALL_RELEASE_MONTH "${month_name} ${year}")
