# The layers of src/ and what each may reach, in one place: the include check
# (tests/include_layers.cmake) and the link check (src/link_layers.cmake) both
# read it, so the two can never disagree.
#
# The layers, from the bottom up; a folder may reach its own code and that of
# any layer below it, never one above. Each is one library, layer_<folder>.
set(BRICKFALL_LAYERS lib platform state playfield powerups paddle_ball presentation game editor
    program)
# The devices (devices/<name>/, library device_<name>) stand on the seam: they
# reach lib/, platform/, their own folder and devices/gl/ (what the drawing
# devices share). Nothing above the seam reaches a device but the program
# that chooses one.

# Sets OUT to TRUE when code in folder FROM may reach code in folder TO. Each
# is a layer's folder ("state") or a device's ("devices/sdl").
function(brickfall_may_reach from to out)
  set(${out} FALSE PARENT_SCOPE)
  list(FIND BRICKFALL_LAYERS platform platform_rank)
  list(FIND BRICKFALL_LAYERS program program_rank)
  list(FIND BRICKFALL_LAYERS "${from}" from_rank)
  list(FIND BRICKFALL_LAYERS "${to}" to_rank)
  if(from STREQUAL to)
    set(${out} TRUE PARENT_SCOPE)
  elseif(to MATCHES "^devices/")
    if(from_rank EQUAL program_rank OR (from MATCHES "^devices/" AND to STREQUAL "devices/gl"))
      set(${out} TRUE PARENT_SCOPE)
    endif()
  elseif(from MATCHES "^devices/")
    if(to_rank GREATER_EQUAL 0 AND to_rank LESS_EQUAL platform_rank)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  elseif(from_rank GREATER_EQUAL 0 AND to_rank GREATER_EQUAL 0 AND to_rank LESS_EQUAL from_rank)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()
