# The tower climbed by a new player inside the first tower event, in three runs of the game on
# one data folder: floor 1 from the home page's card; after a restart floor 2 and its postcard
# piece; then, on long frames, floor 3's first level left to its clock and restarted from the
# time-up window. Checks each run and that the save holds the floors' progress between them.
# The player starts from a new player's save with the tutorial done, so that the first start
# goes to the home page.
# Arguments: GAME, SCRIPTS (the folder of the three scripts), SAVE_DONE (that save), OUT,
# CULTURE (en or ru).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(COPY_FILE ${SAVE_DONE} ${OUT}/data/userdatar.dat)
if(CULTURE STREQUAL "ru")
  set(culture_args --culture ru-RU)
  set(TITLE_1 "Пройдено 1 из 3")
  set(TITLE_3 "Пройдено 3 из 3")
  set(INFO_1 "Этажей до части открытки: 1")
  set(HURRY "Пройдите все три уровня, чтобы получить часть!")
  set(PIECE "Вы нашли часть открытки!")
  set(floor_word "Этаж")
else()
  set(culture_args --culture en-US)
  set(TITLE_1 "1 of 3 won")
  set(TITLE_3 "3 of 3 won")
  set(INFO_1 "Floors to the next piece: 1")
  set(HURRY "Win all three levels to get the piece!")
  set(PIECE "You found a postcard piece!")
  set(floor_word "Floor")
endif()
# Interstitials do not fill: the stand-in's ad would cover the windows the taps are meant for.
# A tower level's title: its floor and its level of three.
foreach(floor_level IN ITEMS 1_1 1_2 1_3 2_3 3_1)
  string(REPLACE "_" ";" parts ${floor_level})
  list(GET parts 0 floor)
  list(GET parts 1 level)
  set(FLOOR_${floor_level} "${floor_word} ${floor} · ${level}/3")
endforeach()
set(ENV{DIFF_STANDIN_INTERSTITIAL_FILLS} 0)
foreach(run IN ITEMS tower_climb tower_piece tower_timeout)
  file(READ ${SCRIPTS}/${run}.script script)
  foreach(word IN ITEMS TITLE_1 TITLE_3 INFO_1 HURRY PIECE FLOOR_1_1 FLOOR_1_2 FLOOR_1_3 FLOOR_2_3 FLOOR_3_1)
    string(REPLACE " ${word}\n" " ${${word}}\n" script "${script}")
  endforeach()
  file(WRITE ${OUT}/${run}.script "${script}")
  set(frames)
  if(run STREQUAL "tower_timeout")
    set(frames --fixed-dt 0.1)
  endif()
  execute_process(
    COMMAND ${GAME} --headless --script ${OUT}/${run}.script --data-dir ${OUT}/data ${culture_args}
            --now 2026-01-03T10:00:00 --screenshot ${OUT}/${run}_last.png ${frames}
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 400)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run ${run} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${OUT}/data/userdatar.dat)
    message(FATAL_ERROR "the run ${run} left no save file:\n${out}\n${err}")
  endif()
  file(READ ${OUT}/data/userdatar.dat save)
  if(run STREQUAL "tower_climb")
    set(expected "\"towerID\":\"T1F01\"[^}]*\"finishCount\":3")
  elseif(run STREQUAL "tower_piece")
    set(expected "\"towerID\":\"T1F02\"[^}]*\"finishCount\":3")
  else()
    set(expected "\"towerID\":\"T1F03\"[^}]*\"finishCount\":0")
  endif()
  string(REGEX MATCH "${expected}" floor "${save}")
  if(NOT floor)
    message(FATAL_ERROR "after ${run} the save does not match ${expected}:\n${save}")
  endif()
endforeach()
