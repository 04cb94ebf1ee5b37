# Fails when a file in src/ (the devices aside) keeps a mutable variable of
# its own outside a list: every one is a row X(type, name, lifetime, start)
# of the file's BRICKFALL_MODULE_STATE list (lib/module_state.h), or of the
# game's own list (BRICKFALL_GAME_STATE, state/game_state.h), so its reset
# comes from the list. The compiler says what is mutable: each object file's
# symbols in writable data (.data, .bss; not .data.rel.ro, where constant
# tables with addresses go), read with nm. A variable's list is in its file
# or in the header of the same name beside it. A function's own static is
# refused outright: it has no list to stand in.
# The devices keep their own state: scripted::reset() and each device put it
# back.
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<build> -DNM=<nm> -P tests/module_state_lists.cmake
cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)
set(lifetimes program run editing device wholeGame level powers life phase)
string(JOIN "|" lifetime_words ${lifetimes})
# The registration itself: one node a file and the chain's head, set before main.
set(machinery moduleStateReset registeredResets)

file(GLOB_RECURSE objects RELATIVE ${BUILD_DIR}/src ${BUILD_DIR}/src/*.o)
if(NOT objects)
  message(FATAL_ERROR "No object files under ${BUILD_DIR}/src: build first")
endif()
set(problems "")
set(checked 0)
foreach(object IN LISTS objects)
  # <folder>/CMakeFiles/<target>.dir/<path>.o is src/<folder>/<path>
  if(NOT object MATCHES "^(.*)/CMakeFiles/[^/]+\\.dir/(.*)\\.o$")
    continue()
  endif()
  set(source "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
  if(source MATCHES "^devices/")
    continue()
  endif()
  if(NOT EXISTS ${SOURCE_DIR}/src/${source})
    continue() # left in the build by a source file since moved or removed
  endif()
  execute_process(COMMAND ${NM} -C -f sysv ${BUILD_DIR}/src/${object}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${object}")
  endif()
  math(EXPR checked "${checked} + 1")
  # The names the file's lists, and those of its header, give.
  set(listed "")
  string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
  foreach(text_file IN ITEMS ${source} ${header})
    if(EXISTS ${SOURCE_DIR}/src/${text_file})
      file(READ ${SOURCE_DIR}/src/${text_file} text)
      string(REGEX MATCHALL "X\\([^,()]+, *[A-Za-z_][A-Za-z0-9_]*, *(${lifetime_words}) *," rows "${text}")
      foreach(row IN LISTS rows)
        string(REGEX REPLACE "^X\\([^,()]+, *([A-Za-z_][A-Za-z0-9_]*),.*" "\\1" name "${row}")
        list(APPEND listed ${name})
      endforeach()
      # The asset list's rows (state/game_state.h), each capsule row's strip
      # among them: game_state.cpp defines them all as module variables that
      # live as long as the program.
      string(REGEX MATCHALL "K\\(X, *(image|strip|sound), *[A-Za-z_][A-Za-z0-9_]*," rows "${text}")
      string(REGEX MATCHALL "K\\(__VA_ARGS__, *[A-Za-z_][A-Za-z0-9_]*, *[0-9]+, *[0-9]+, *'.', *[A-Za-z_][A-Za-z0-9_]*,"
        strip_rows "${text}")
      foreach(row IN LISTS rows strip_rows)
        string(REGEX REPLACE "^.*, *([A-Za-z_][A-Za-z0-9_]*),$" "\\1" name "${row}")
        list(APPEND listed ${name})
      endforeach()
    endif()
  endforeach()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\\|[ ]*OBJECT\\|[^|]*\\|[^|]*\\|(\\.t?(data|bss)[^|]*)$")
      continue()
    endif()
    set(section "${CMAKE_MATCH_1}")
    if(section MATCHES "^\\.data\\.rel\\.ro")
      continue() # constant, once the loader has placed it
    endif()
    string(REGEX REPLACE "\\|.*" "" symbol "${line}")
    string(STRIP "${symbol}" symbol)
    if(symbol MATCHES "^(DW\\.ref\\.|guard variable for |__)")
      continue() # the compiler's and the sanitizers' own
    endif()
    string(REGEX REPLACE "\\[abi:[^]]*\\]" "" symbol "${symbol}")
    string(REPLACE "(anonymous namespace)::" "" scoped "${symbol}")
    if(scoped MATCHES "\\)::")
      string(APPEND problems "  src/${source}: ${symbol}, a function's static: make it a listed module variable\n")
      continue()
    endif()
    string(REGEX REPLACE "^.*::" "" name "${symbol}")
    if(name IN_LIST machinery)
      continue()
    endif()
    if(NOT name IN_LIST listed)
      string(APPEND problems "  src/${source}: ${symbol} is in no list of the file\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Module variables kept outside a list, so nothing puts them back "
    "(add a row to the file's BRICKFALL_MODULE_STATE list, lib/module_state.h):\n${problems}")
endif()
message(STATUS "${checked} object files: every mutable variable is in a list")
