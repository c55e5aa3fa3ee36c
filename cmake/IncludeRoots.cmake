# Include roots: every target sees the headers of its own folder and of the targets it
# links, and nothing else. Sources include headers by their path from the source root
# ("engine/ui/Text.h"), yet no target puts the source root on its include path; each gets a
# folder below the build tree holding one link to its own source folder (for engine_ui:
# <build>/include-roots/engine_ui/engine/ui -> <source>/engine/ui). An include of a folder
# the target does not link therefore fails to compile ("No such file or directory").

# stoneridge_include_root(<target> <folder> <PUBLIC|PRIVATE|INTERFACE>)
function(stoneridge_include_root target folder scope)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  set(link ${root}/${folder})
  set(points_to "")
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} points_to)
  endif()
  # (Re)made at configure time, so a moved source tree gets fresh links.
  if(NOT points_to STREQUAL "${PROJECT_SOURCE_DIR}/${folder}")
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
