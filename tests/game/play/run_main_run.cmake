# Plays the main run headless on a new player's data folder (run_scenario.cmake) and checks
# that the save written on quitting holds the next level, "Stage_2", as the current one.
# Arguments: GAME, SCRIPT, OUT.
include(${CMAKE_CURRENT_LIST_DIR}/../shell/run_scenario.cmake)
file(READ ${OUT}/data/userdatar.dat save)
string(REGEX MATCH "\"normalGameLevel\":{[^}]*\"levelID\":\"Stage_2\"" current "${save}")
if(NOT current)
  message(FATAL_ERROR "the save does not hold Stage_2 as the current main level")
endif()
