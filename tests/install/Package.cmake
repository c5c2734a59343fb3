# Builds the Debian package from the build tree and checks it: its file name and version, the
# dependencies dpkg-shlibdeps found plus the font, the files a desktop needs and every bundle in
# Debian's places for games, the packaged game starting from its unpacked tree, and lintian
# without errors.
# cmake -DBUILD=... -DWORK=... -DCOMMAND=... -DAPP_ID=... -DVERSION=... -P Package.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${WORK}/${COMMAND}_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Version Depends Section OUTPUT_VARIABLE fields)
foreach(wanted "Version: ${VERSION}\n" "Section: games\n" "libsdl2-2.0-0" "libsdl2-ttf-2.0-0" "libsdl2-mixer-2.0-0"
               "libsdl2-image-2.0-0" "libfontconfig1" "libstdc++6" "fonts-wqy-microhei")
  string(FIND "${fields}" "${wanted}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package's fields lack '${wanted}':\n${fields}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot list ${deb}")
endif()
set(expected ./usr/games/${COMMAND} ./usr/share/applications/${APP_ID}.desktop
    ./usr/share/metainfo/${APP_ID}.metainfo.xml ./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
    ./usr/share/icons/hicolor/512x512/apps/${APP_ID}.png ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    ./usr/share/man/man6/${COMMAND}.6.gz ./usr/share/doc/${COMMAND}/changelog.gz
    ./usr/share/doc/${COMMAND}/copyright ./usr/share/games/${COMMAND}/resources/Boot.json)
file(GLOB bundles RELATIVE ${BUILD}/bundles ${BUILD}/bundles/*)
foreach(bundle IN LISTS bundles)
  list(APPEND expected ./usr/share/games/${COMMAND}/bundles/${bundle})
endforeach()
foreach(file IN LISTS expected)
  string(FIND "${contents}" " ${file}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks ${file}:\n${contents}")
  endif()
endforeach()
if(contents MATCHES " \\./usr/bin/")
  message(FATAL_ERROR "the package keeps the generic layout's usr/bin:\n${contents}")
endif()

# The packaged layout (games/ beside share/games/) is one the game finds its files in.
execute_process(COMMAND dpkg-deb --extract ${deb} ${WORK}/root RESULT_VARIABLE status)
file(MAKE_DIRECTORY ${WORK}/cwd)
execute_process(COMMAND ${WORK}/root/usr/games/${COMMAND} --headless --fast --frames 600 --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out MATCHES "6/6 即将开始旅途")
  message(FATAL_ERROR "the packaged game did not start from its unpacked tree (status ${status}):\n${out}${err}")
endif()

find_program(lintian lintian NO_CACHE)
if(NOT lintian)
  message(FATAL_ERROR "lintian is missing: run scripts/setup.sh")
endif()
execute_process(COMMAND ${lintian} --fail-on error ${deb} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian finds errors in the package:\n${out}${err}")
endif()
