# Runs the game headless with a script on a new player's data folder and checks that the run
# (and with it every expectation of the script) succeeded and wrote the save.
# Arguments: GAME, SCRIPT, OUT, and optionally CULTURE and SAVE (a save file to start from).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# A player who has been through the tutorial starts from a save that says so.
if(SAVE)
  file(MAKE_DIRECTORY ${OUT}/data)
  file(COPY_FILE ${SAVE} ${OUT}/data/userdatar.dat)
endif()
set(culture_args)
if(CULTURE)
  set(culture_args --culture ${CULTURE})
endif()
# A headless run keeps a virtual clock, so its length is CPU time alone: the limit only
# catches a hung run, and leaves room for the sanitizer build on a busy two-core machine.
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${OUT}/data ${culture_args}
          --screenshot ${OUT}/last.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scenario failed (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT}/data/userdatar.dat)
  message(FATAL_ERROR "the scenario left no save file:\n${out}\n${err}")
endif()
