# Packs a copy of the shipped data with a folder of test pictures twice and checks the atlas:
# the same bytes both times, the sheet with each sprite's pivot and border, the sprite index,
# and a picture without a size failing the pack with its file named.
# cmake -DPACKER=... -DSOURCE=... -DWORK=... -P AtlasTest.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/content/data DESTINATION ${WORK}/content)
file(COPY ${CMAKE_CURRENT_LIST_DIR}/pictures/ DESTINATION ${WORK}/content/sprites)

foreach(run a b)
  execute_process(COMMAND ${PACKER} ${WORK}/content ${WORK}/${run}/bundles RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the pack failed: ${err}")
  endif()
endforeach()
foreach(file sprites/Icons/Icons_page0.png sprites/Icons/Icons.json data/SpriteIndex/SpriteIndex.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/atlases/${file} ${WORK}/b/atlases/${file}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${file} differs between two packs of the same pictures")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/bundles/sprites_Icons.bundle
                ${WORK}/b/bundles/sprites_Icons.bundle RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the bundle of the pictures differs between two packs")
endif()

file(READ ${WORK}/a/atlases/sprites/Icons/Icons.json sheet)
string(JSON coin GET "${sheet}" sprites 0)
string(JSON panel GET "${sheet}" sprites 1)
string(JSON coinName GET "${coin}" name)
string(JSON coinPivot GET "${coin}" pivot 1)
string(JSON coinWidth GET "${coin}" w)
string(JSON panelBorder GET "${panel}" border 0)
string(JSON panelHeight GET "${panel}" h)
if(NOT coinName STREQUAL "Coin" OR NOT coinPivot EQUAL 0 OR NOT coinWidth EQUAL 64 OR NOT panelBorder EQUAL 20
   OR NOT panelHeight EQUAL 90)
  message(FATAL_ERROR "the sheet does not keep the pictures' sizes, pivot and border: ${sheet}")
endif()
file(READ ${WORK}/a/atlases/data/SpriteIndex/SpriteIndex.json index)
string(JSON panelSheet GET "${index}" sprites Panel)
if(NOT panelSheet STREQUAL "Icons")
  message(FATAL_ERROR "the sprite index does not name the sheet of Panel: ${index}")
endif()

file(COPY ${CMAKE_CURRENT_LIST_DIR}/unsized/ DESTINATION ${WORK}/content/sprites)
execute_process(COMMAND ${PACKER} ${WORK}/content ${WORK}/c/bundles RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "NoSize.svg: its <svg> element needs a width")
  message(FATAL_ERROR "a picture without a size must fail the pack naming it, got ${status}: ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
