# The layer check: every source file of the folders given may include headers only of its own
# layer and of the layers below it. Run as a script by each library's build (Layers.cmake):
#   cmake -DSOURCE_DIR=<src> -DFOLDERS=<folder,folder...> -P CheckLayers.cmake
# It fails, naming every file and include that points the wrong way.
#
# Why this order. The model is a stack: value types and the event queue (core); the tile map and
# routes (map); JSON, files, the dialect's numbers and the player's settings (persistence);
# the game objects and the airport (model); the catalogue, the factory and prices (content);
# missions, achievements, rewards, the tutorial, texts and the player's messages (progression);
# the web client and its services (online); and on top the simulation, the session that owns a
# game and its save format (sim), which joins everything below. The model never includes the
# engine, a screen or SDL: orvalis-sim and the tests run it with no window.
# The screen side: the engine knows nothing of the game; platform (sound, analytics) sits on the
# engine and the model; the scene and the screens of ui are one layer, since the scene hosts
# the HUD and the menus and they in turn use the scene's sprites and effects; app holds the
# programs. orvalis-sim (simapp) uses the model only. SDL stays inside the engine.

cmake_minimum_required(VERSION 3.25)

set(MODEL_LAYERS core map persistence model content progression online sim)
set(SCREEN_LAYERS engine platform screens app)

# The layer name of a top folder of src: a model folder, a screen-side layer, "simapp", or ""
# for a name that is not a folder of src (an outside library's header).
function(layer_of folder out)
    if(folder IN_LIST MODEL_LAYERS OR folder IN_LIST SCREEN_LAYERS OR folder STREQUAL "simapp")
        set(${out} ${folder} PARENT_SCOPE)
    elseif(folder STREQUAL "scene" OR folder STREQUAL "ui")
        set(${out} screens PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Whether a file of layer `from` may include a header of layer `to`; `why` tells the rule broken.
function(may_include from to out why)
    set(ok FALSE)
    set(reason "")
    if(from IN_LIST MODEL_LAYERS)
        if(to IN_LIST MODEL_LAYERS)
            list(FIND MODEL_LAYERS ${from} a)
            list(FIND MODEL_LAYERS ${to} b)
            if(b LESS_EQUAL a)
                set(ok TRUE)
            else()
                set(reason "${to} is above ${from} in the model's layers")
            endif()
        else()
            set(reason "the model never includes the engine, a screen or a program")
        endif()
    elseif(from STREQUAL "simapp")
        if(to IN_LIST MODEL_LAYERS OR to STREQUAL "simapp")
            set(ok TRUE)
        else()
            set(reason "orvalis-sim runs the model only")
        endif()
    elseif(from STREQUAL "engine")
        if(to STREQUAL "engine")
            set(ok TRUE)
        else()
            set(reason "the engine knows nothing of the game")
        endif()
    else()
        if(to IN_LIST MODEL_LAYERS)
            set(ok TRUE)
        elseif(to IN_LIST SCREEN_LAYERS)
            list(FIND SCREEN_LAYERS ${from} a)
            list(FIND SCREEN_LAYERS ${to} b)
            if(b LESS_EQUAL a)
                set(ok TRUE)
            else()
                set(reason "${to} is above ${from} on the screen side")
            endif()
        else()
            set(reason "only orvalis-sim includes its own program")
        endif()
    endif()
    set(${out} ${ok} PARENT_SCOPE)
    set(${why} "${reason}" PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR OR NOT FOLDERS)
    message(FATAL_ERROR "layer check: SOURCE_DIR and FOLDERS are required")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

set(violations "")
foreach(folder ${FOLDERS})
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h
         ${SOURCE_DIR}/${folder}/*.cpp)
    list(SORT files)
    foreach(file ${files})
        string(REGEX MATCH "^[^/]+" top ${file})
        layer_of(${top} from)
        file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "#[ \t]*include[ \t]*[<\"](SDL[^>\"]*)[>\"]")
                if(NOT from STREQUAL "engine")
                    string(APPEND violations "  src/${file} includes <${CMAKE_MATCH_1}>: "
                                             "SDL stays inside the engine\n")
                endif()
            elseif(line MATCHES "#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]+)\"")
                set(header ${CMAKE_MATCH_1})
                layer_of(${CMAKE_MATCH_2} to)
                if(to STREQUAL "")
                    continue()
                endif()
                may_include(${from} ${to} ok why)
                if(NOT ok)
                    string(APPEND violations "  src/${file} includes \"${header}\": ${why}\n")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    string(REPLACE ";" " " model "${MODEL_LAYERS}")
    message(FATAL_ERROR "layer check: includes that point the wrong way:\n${violations}"
                        "The model's layers, lowest first: ${model}; each file includes "
                        "headers of its own layer and the layers below it only "
                        "(cmake/CheckLayers.cmake says why).")
endif()
