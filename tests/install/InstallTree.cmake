# Installs the build into a fresh prefix and checks what a desktop and a maintainer look for:
# every file of the layout, the desktop entry and metainfo accepted by their validators, the
# version the game prints, and a manual page that names every option --help lists.
# cmake -DBUILD=... -DPREFIX=... -DCOMMAND=... -DAPP_ID=... -DVERSION=... -DICON_SIZES=... -P InstallTree.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(share ${PREFIX}/share)
set(expected bin/${COMMAND} share/${COMMAND}/bundles/manifest.json share/${COMMAND}/resources/Boot.json
    share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg share/man/man6/${COMMAND}.6.gz
    share/doc/${COMMAND}/changelog.gz share/doc/${COMMAND}/copyright)
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# Every packed bundle is installed, not just the manifest.
file(GLOB built RELATIVE ${BUILD}/bundles ${BUILD}/bundles/*)
foreach(bundle IN LISTS built)
  if(NOT EXISTS ${share}/${COMMAND}/bundles/${bundle})
    message(FATAL_ERROR "the install lacks the bundle ${bundle}")
  endif()
endforeach()

# An icon's picture has its folder's size (PNG: width and height at bytes 16..23).
foreach(size 16 512)
  file(READ ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dimensions)
  string(SUBSTRING "${dimensions}" 0 8 w)
  string(SUBSTRING "${dimensions}" 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL size OR NOT h EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${w}x${h}")
  endif()
endforeach()

foreach(check "desktop-file-validate;${share}/applications/${APP_ID}.desktop"
              "appstreamcli;validate;--no-net;${share}/metainfo/${APP_ID}.metainfo.xml")
  list(GET check 0 tool)
  find_program(found ${tool} NO_CACHE)
  if(NOT found)
    message(FATAL_ERROR "${tool} is missing: run scripts/setup.sh")
  endif()
  execute_process(COMMAND ${check} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} rejects the installed file:\n${out}${err}")
  endif()
  unset(found)
endforeach()

execute_process(COMMAND ${PREFIX}/bin/${COMMAND} --version OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT printed STREQUAL "${COMMAND} ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${printed}' (status ${status}), not '${COMMAND} ${VERSION}'")
endif()

execute_process(COMMAND gzip -dc ${share}/man/man6/${COMMAND}.6.gz OUTPUT_VARIABLE manual RESULT_VARIABLE status)
execute_process(COMMAND ${PREFIX}/bin/${COMMAND} --help OUTPUT_VARIABLE usage)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the manual page does not decompress")
endif()
string(REGEX MATCHALL "\n  --[a-z=-]+" flags "${usage}")
list(LENGTH flags count)
if(count LESS 10)
  message(FATAL_ERROR "--help lists only ${count} options:\n${usage}")
endif()
string(REPLACE "\\-" "-" manual "${manual}")
foreach(flag IN LISTS flags)
  string(STRIP "${flag}" flag)
  string(FIND "${manual}" "${flag}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the manual page does not describe ${flag}")
  endif()
endforeach()
