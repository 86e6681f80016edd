# A first start on a new player's data folder with an empty cache, under a content server
# that answers 500 for the catalog hash until the script mends it (content_server), then the
# retry and level 1 played. Checks that the run succeeded, that the fault was really served,
# and that the save written on quitting holds the next level, "Stage_2".
# Arguments: SERVER, GAME, PACK, SCRIPT, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${SERVER} --root ${PACK} --fail Difference/0.1.0/Google/catalog.hash=500
          --mended-by ${OUT}/server-mended.json
          -- ${GAME} --headless --script ${SCRIPT} --data-dir ${OUT}/data --realm {realm}
          --screenshot ${OUT}/last.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scenario failed (${rc}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "catalog.hash answers 500")
  message(FATAL_ERROR "the server never answered 500, so the fault was not tried:\n${err}")
endif()
if(NOT EXISTS ${OUT}/data/userdatar.dat)
  message(FATAL_ERROR "the scenario left no save file:\n${out}\n${err}")
endif()
file(READ ${OUT}/data/userdatar.dat save)
string(REGEX MATCH "\"normalGameLevel\":{[^}]*\"levelID\":\"Stage_2\"" current "${save}")
if(NOT current)
  message(FATAL_ERROR "the save does not hold Stage_2 as the current main level")
endif()
