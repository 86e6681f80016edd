# Runs the cheat window's scenario headless on a new player's data folder, with the switches
# read from the developer document, and checks what it leaves: the screenshot of the window
# over the home page and a save whose current main level is the one the window opened.
# Arguments: GAME, SCRIPT, CONFIG, OUT, and optionally SAVE (a save file to start from).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# A player who has been through the tutorial starts from a save that says so.
if(SAVE)
  file(MAKE_DIRECTORY ${OUT}/data)
  file(COPY_FILE ${SAVE} ${OUT}/data/userdatar.dat)
endif()
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${OUT}/data --remote-config ${CONFIG}
          --screenshot ${OUT}/last.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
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
