# Checks the data records before packing. Included by the packer's CMakeLists; the game tests
# link it too, to check the shipped content and the validator itself.
add_library(content_validator STATIC ${CMAKE_CURRENT_LIST_DIR}/ContentValidator.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ContentValidatorAssets.cpp)
target_include_directories(content_validator PUBLIC ${PROJECT_SOURCE_DIR})
# The layers are object libraries: whoever links the validator links them too.
target_link_libraries(content_validator PUBLIC nlohmann_json::nlohmann_json)
