# Run by CPack on the staged tree before it packs it: Debian keeps games in /usr/games and their
# data in /usr/share/games, so the generic install layout moves there (the game looks in both).
# CPACK_WAYFARER_MOVES holds pairs of paths below the packaging prefix: from, to.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(moves ${CPACK_WAYFARER_MOVES})
while(moves)
  list(POP_FRONT moves from to)
  if(NOT EXISTS "${root}/${from}")
    message(FATAL_ERROR "DebianLayout: ${root}/${from} was not installed")
  endif()
  get_filename_component(parent "${root}/${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(RENAME "${root}/${from}" "${root}/${to}")
  # The generic layout's folders that are left empty go with it (bin/, share/).
  get_filename_component(left "${root}/${from}" DIRECTORY)
  file(GLOB rest "${left}/*")
  if(NOT rest)
    file(REMOVE_RECURSE "${left}")
  endif()
endwhile()
