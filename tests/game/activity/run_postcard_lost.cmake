# A postcard tile's level lost to its clock and the way back through the postcard result window
# to the postcard window with the same tile selected, in one run of the game on long frames,
# inside the first postcard event. The save must then hold the one level the player went on to
# win, on that tile alone. The player starts from a new player's save with the tutorial done.
# Arguments: GAME, SCRIPT, SAVE_DONE (that save), OUT, CULTURE (en or ru).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(COPY_FILE ${SAVE_DONE} ${OUT}/data/userdatar.dat)
if(CULTURE STREQUAL "ru")
  set(culture_args --culture ru-RU)
  set(SO_CLOSE "Почти получилось!")
  set(TRY_AGAIN "Ещё раз")
  set(BACK "К событию")
else()
  set(culture_args --culture en-US)
  set(SO_CLOSE "So close!")
  set(TRY_AGAIN "Try again")
  set(BACK "Back to event")
endif()
# Interstitials do not fill: the stand-in's ad would cover the windows the taps are meant for.
set(ENV{DIFF_STANDIN_INTERSTITIAL_FILLS} 0)
file(READ ${SCRIPT} script)
foreach(word IN ITEMS SO_CLOSE TRY_AGAIN BACK)
  string(REPLACE " ${word}\n" " ${${word}}\n" script "${script}")
endforeach()
file(WRITE ${OUT}/postcard_lost.script "${script}")
execute_process(
  COMMAND ${GAME} --headless --script ${OUT}/postcard_lost.script --data-dir ${OUT}/data ${culture_args}
          --now 2026-01-20T10:00:00 --fixed-dt 0.1 --screenshot ${OUT}/postcard_lost_last.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 400)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${OUT}/data/userdatar.dat save)
# The first postcard of the event is postcard 13, 2 x 2: its four tiles in order.
string(REGEX MATCHALL "\"chipID\":13,\"finishCount\":[0-9]+" tiles "${save}")
set(expected "\"chipID\":13,\"finishCount\":0;\"chipID\":13,\"finishCount\":1;\"chipID\":13,\"finishCount\":0;\"chipID\":13,\"finishCount\":0")
if(NOT tiles STREQUAL expected)
  message(FATAL_ERROR "the save's tiles of postcard 13 are ${tiles}, not one win on the second:\n${save}")
endif()
