# The layer check over a small tree with one wrong include of each kind: it fails, names each
# file with its include and rule, and says nothing of the files whose includes are allowed.
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE}
            -DFOLDERS=persistence,model,engine,scene,ui,simapp,sim,platform -P ${CHECK}
    RESULT_VARIABLE result
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the layer check passed a tree with wrong includes")
endif()
string(REGEX REPLACE "[ \n]+" " " output "${output}")
set(expected
    "src/persistence/Settings.h includes \"online/Friends.h\": online is above persistence in the model's layers"
    "src/model/Airport.cpp includes \"engine/Node.h\": the model never includes the engine"
    "src/engine/Node.cpp includes \"model/Airport.h\": the engine knows nothing of the game"
    "src/scene/View.cpp includes <SDL2/SDL_render.h>: SDL stays inside the engine"
    "src/simapp/main.cpp includes \"scene/View.h\": orvalis-sim runs the model only"
    "src/platform/Sound.cpp includes \"scene/View.h\": screens is above platform on the screen side")
foreach(line ${expected})
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the layer check did not report: ${line}\nIt said: ${output}")
    endif()
endforeach()
foreach(allowed "src/sim/Ok.cpp" "src/ui/hud/Dialog.h" "src/engine/Node.cpp includes <SDL.h>"
                "src/model/Airport.cpp includes \"persistence")
    string(FIND "${output}" "${allowed}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the layer check refused an allowed include: ${allowed}\n${output}")
    endif()
endforeach()
