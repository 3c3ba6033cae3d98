# The program's icon: drawn once as vectors (src/platform/win32/resources)
# and rendered here into one .ico with every size Windows asks for at the
# usual scales. The small sizes come from a drawing made for few pixels.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

set(HOPLARK_ICON_SMALL_SIZES 16 20 24)
set(HOPLARK_ICON_LARGE_SIZES 32 40 48 64 256)
set(HOPLARK_ICON_FILE ${CMAKE_BINARY_DIR}/generated/hoplark.ico)

set(_icon_sources ${CMAKE_SOURCE_DIR}/src/platform/win32/resources)
set(_icon_images ${CMAKE_BINARY_DIR}/generated/icon)
set(_icon_render_commands)
set(_icon_entries)
foreach(size IN LISTS HOPLARK_ICON_SMALL_SIZES HOPLARK_ICON_LARGE_SIZES)
  if(size IN_LIST HOPLARK_ICON_SMALL_SIZES)
    set(drawing ${_icon_sources}/hoplark_small.svg)
  else()
    set(drawing ${_icon_sources}/hoplark.svg)
  endif()
  set(image ${_icon_images}/hoplark_${size}.png)
  list(APPEND _icon_render_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${image} ${drawing})
  # The largest is kept as PNG inside the .ico, as Windows expects it.
  if(size EQUAL 256)
    list(APPEND _icon_entries -r ${image})
  else()
    list(APPEND _icon_entries ${image})
  endif()
endforeach()

add_custom_command(
  OUTPUT ${HOPLARK_ICON_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_icon_images}
  ${_icon_render_commands}
  COMMAND ${ICOTOOL} -c -o ${HOPLARK_ICON_FILE} ${_icon_entries}
  DEPENDS ${_icon_sources}/hoplark.svg ${_icon_sources}/hoplark_small.svg
  COMMENT "Rendering the program's icon"
  VERBATIM)
add_custom_target(hoplark_icon DEPENDS ${HOPLARK_ICON_FILE})
