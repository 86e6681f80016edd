# The tower climbed by a new player inside the first tower event, in two runs of the game on
# one data folder: floor 1 from the home page's card, then after a restart floor 2 and its
# postcard piece. Checks each run and that the save holds the floors' progress between them.
# Arguments: GAME, SCRIPTS (the folder of the two scripts), OUT, CULTURE (en or ru).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(CULTURE STREQUAL "ru")
  set(culture_args --culture ru-RU)
  set(TITLE_1 "Пройдено 1 из 3")
  set(TITLE_3 "Пройдено 3 из 3")
  set(INFO_1 "Этажей до части открытки: 1")
  set(HURRY "Пройдите все три уровня, чтобы получить часть!")
  set(PIECE "Вы нашли часть открытки!")
else()
  set(culture_args --culture en-US)
  set(TITLE_1 "1 of 3 won")
  set(TITLE_3 "3 of 3 won")
  set(INFO_1 "Floors to the next piece: 1")
  set(HURRY "Win all three levels to get the piece!")
  set(PIECE "You found a postcard piece!")
endif()
# Interstitials do not fill: the stand-in's ad would cover the windows the taps are meant for.
set(ENV{DIFF_STANDIN_INTERSTITIAL_FILLS} 0)
foreach(run IN ITEMS tower_climb tower_piece)
  file(READ ${SCRIPTS}/${run}.script script)
  foreach(word IN ITEMS TITLE_1 TITLE_3 INFO_1 HURRY PIECE)
    string(REPLACE " ${word}\n" " ${${word}}\n" script "${script}")
  endforeach()
  file(WRITE ${OUT}/${run}.script "${script}")
  execute_process(
    COMMAND ${GAME} --headless --script ${OUT}/${run}.script --data-dir ${OUT}/data ${culture_args}
            --now 2026-01-03T10:00:00 --screenshot ${OUT}/${run}_last.png
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run ${run} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${OUT}/data/userdatar.dat)
    message(FATAL_ERROR "the run ${run} left no save file:\n${out}\n${err}")
  endif()
  file(READ ${OUT}/data/userdatar.dat save)
  if(run STREQUAL "tower_climb")
    string(REGEX MATCH "\"towerID\":\"T1F01\"[^}]*\"finishCount\":3" floor1 "${save}")
    if(NOT floor1)
      message(FATAL_ERROR "the save does not hold floor 1 finished:\n${save}")
    endif()
  endif()
endforeach()
