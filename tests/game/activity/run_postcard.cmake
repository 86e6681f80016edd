# The first postcard of the first postcard event completed by a new player, then the game
# started again on the same data folder: checks after the first run that the save holds the
# postcard finished today, the next one open and the tools won, and that the second run opens on
# the next postcard. A third run plays fair with that player (fair_play.script): the daily clock
# in the background, taps of several fingers and a double tap, and an undo use spent. The player starts from a new player's save with the tutorial done, so that
# the first start goes to the home page.
# Arguments: GAME, SCRIPTS (the folder of the two scripts), SAVE_DONE (that save), OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(COPY_FILE ${SAVE_DONE} ${OUT}/data/userdatar.dat)
# Interstitials do not fill: the stand-in's ad would cover the windows the taps are meant for.
set(ENV{DIFF_STANDIN_INTERSTITIAL_FILLS} 0)
foreach(run IN ITEMS postcard_complete postcard_restart)
  execute_process(
    COMMAND ${GAME} --headless --script ${SCRIPTS}/${run}.script --data-dir ${OUT}/data --culture en-US
            --now 2026-01-20T10:00:00 --screenshot ${OUT}/${run}_last.png
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run ${run} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${OUT}/data/userdatar.dat)
    message(FATAL_ERROR "the run ${run} left no save file:\n${out}\n${err}")
  endif()
  file(READ ${OUT}/data/userdatar.dat save)
  # Postcard 13 finished on the day of the run, postcard 14 open, and the tools of a new player
  # (10 each) with postcard 13's two undo and two help uses.
  foreach(expected IN ITEMS "\"cardID\":13,\"isLock\":false,\"isFinish\":true,\"finishTime\":\"2026/01/20\""
                            "\"cardID\":14,\"isLock\":false,\"isFinish\":false"
                            "\"unDoCount\":12,\"helpCount\":12")
    string(FIND "${save}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "after ${run} the save does not hold ${expected}:\n${save}")
    endif()
  endforeach()
endforeach()
execute_process(
  COMMAND ${GAME} --headless --script ${SCRIPTS}/fair_play.script --data-dir ${OUT}/data --culture en-US
          --now 2026-01-20T10:00:00 --screenshot ${OUT}/fair_play_last.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run fair_play failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${OUT}/data/userdatar.dat save)
# One undo use spent on the heart of the double tap; the help uses are all still there.
string(FIND "${save}" "\"unDoCount\":11,\"helpCount\":12" at)
if(at EQUAL -1)
  message(FATAL_ERROR "after fair_play the save does not hold the undo use spent:\n${save}")
endif()
