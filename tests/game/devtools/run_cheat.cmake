# Runs the cheat window's scenario headless on a new player's data folder, with the switches
# read from the developer document, and checks what it leaves: the screenshot of the window
# over the home page and a save whose current main level is the one the window opened.
# Arguments: GAME, SCRIPT, CONFIG, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${OUT}/data --remote-config ${CONFIG}
          --screenshot ${OUT}/last.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scenario failed (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT}/cheat_home.png)
  message(FATAL_ERROR "the scenario left no screenshot of the cheat window:\n${out}\n${err}")
endif()
file(READ ${OUT}/data/userdatar.dat save)
string(REGEX MATCH "\"normalGameLevel\":{[^}]*\"levelID\":\"Stage_12\"" current "${save}")
if(NOT current)
  message(FATAL_ERROR "the save does not hold Stage_12 as the current main level")
endif()
