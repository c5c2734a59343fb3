# Packs a copy of the shipped data (with the role models its professions name) and a folder of
# test pictures twice and checks the atlas: the same bytes both times, the sheet with each
# sprite's pivot and border, the sprite index, and bad pictures failing the pack with their file
# named while the last good atlases stay.
# cmake -DPACKER=... -DSOURCE=... -DWORK=... -P AtlasTest.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/content/data DESTINATION ${WORK}/content)
file(COPY ${SOURCE}/content/templates/models DESTINATION ${WORK}/content/templates)
file(COPY ${CMAKE_CURRENT_LIST_DIR}/pictures/ DESTINATION ${WORK}/content/sprites)
# A root tag of 30 KB is still an ordinary picture.
string(REPEAT "a" 30000 long)
file(WRITE ${WORK}/content/sprites/Icons/Wide.svg
     "<svg xmlns=\"http://www.w3.org/2000/svg\" data-note=\"${long}\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>")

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
execute_process(COMMAND ${PACKER} ${WORK}/content ${WORK}/a/bundles RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "NoSize.svg: its <svg> element needs a width")
  message(FATAL_ERROR "a picture without a size must fail the pack naming it, got ${status}: ${err}")
endif()
file(REMOVE ${WORK}/content/sprites/Broken/NoSize.svg)

# Each bad picture or meta file: <file>|<contents>|<what the refusal says>
set(svg "<svg xmlns=\"http://www.w3.org/2000/svg\"")
set(cases
  "Cut.svg|${svg} width=\"10\" height=\"10\"><rect width=\"10\"|Cut.svg: is not well-formed XML"
  "Huge.svg|${svg} width=\"4294967392\" height=\"10\"/>|Huge.svg: its width 4294967392 is outside 1..4092"
  "Dot.svg|${svg} width=\".\" height=\"10\"/>|Dot.svg: its <svg> width '.' is not a number"
  "Other.svg|<html width=\"10\" height=\"10\"/>|Other.svg: has no <svg> element"
  "Edge.meta.json|{\"border\": [2147483647, 0, 2147483647, 0]}|Edge.meta.json: 'border' is not"
  "Far.meta.json|{\"pivot\": [1e300, 0]}|Far.meta.json: 'pivot' is not")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 contents)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE ${WORK}/content/sprites/Broken)
  if(name MATCHES "meta.json$")
    string(REPLACE ".meta.json" ".svg" picture "${name}")
    file(WRITE ${WORK}/content/sprites/Broken/${picture} "${svg} width=\"10\" height=\"10\"/>")
  endif()
  file(WRITE ${WORK}/content/sprites/Broken/${name} "${contents}")
  execute_process(COMMAND ${PACKER} ${WORK}/content ${WORK}/a/bundles RESULT_VARIABLE status ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" found)
  if(status EQUAL 0 OR found EQUAL -1)
    message(FATAL_ERROR "${name} must fail the pack with '${expected}', got ${status}: ${err}")
  endif()
  if(NOT EXISTS ${WORK}/a/atlases/sprites/Icons/Icons_page0.png OR EXISTS ${WORK}/a/atlases.new)
    message(FATAL_ERROR "a refused ${name} must leave the last good atlases in place")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
