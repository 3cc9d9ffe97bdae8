# orvalis_check_layers(TARGET folder...): the build of TARGET first runs the layer check
# (CheckLayers.cmake) over the sources of those folders of src, again whenever one of them or the
# check changes, and fails on an include that points the wrong way.
function(orvalis_check_layers target)
    set(folders ${ARGN})
    set(sources)
    foreach(folder ${folders})
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h
             ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
        list(APPEND sources ${folder_sources})
    endforeach()
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers)
    string(REPLACE ";" "," folder_list "${folders}")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                "-DFOLDERS=${folder_list}" -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${script}
        COMMENT "Checking the layers of ${target}"
        VERBATIM)
    add_custom_target(${target}_layers DEPENDS ${stamp})
    add_dependencies(${target} ${target}_layers)
endfunction()
