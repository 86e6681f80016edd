# Runs a tutorial scenario headless (screenshots land in OUT) and checks the tutorial switch in
# the save it leaves. KIND tutorial or tutorial_ru: a new player plays the tutorial to its win
# window, the switch is cleared, and the next start of the program (NEXT_SCRIPT) is on the home
# page. KIND tutorial_lives: a new player loses the tutorial's lives; the switch stays set.
# KIND tutorial_replay: a player who has done it (SAVE_DONE) replays and skips it; the switch
# stays cleared. Arguments: GAME, SCRIPT, NEXT_SCRIPT, SAVE_DONE, KIND, OUT, optionally CULTURE.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
if(KIND STREQUAL "tutorial_replay")
  file(COPY_FILE ${SAVE_DONE} ${OUT}/data/userdatar.dat)
endif()
set(culture_args)
if(CULTURE)
  set(culture_args --culture ${CULTURE})
endif()

function(run_game script)
  execute_process(
    COMMAND ${GAME} --headless --script ${script} --data-dir ${OUT}/data ${culture_args}
            --screenshot ${OUT}/last.png
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the scenario ${script} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

function(expect_switch value)
  file(READ ${OUT}/data/userdatar.dat save)
  string(REGEX MATCH "\"isShowNewGuide\":${value}" found "${save}")
  if(NOT found)
    message(FATAL_ERROR "the save does not hold isShowNewGuide ${value}")
  endif()
endfunction()

run_game(${SCRIPT})
if(KIND STREQUAL "tutorial" OR KIND STREQUAL "tutorial_ru")
  foreach(shot tutorial_1_tap tutorial_2_pinch tutorial_3_zoomed tutorial_4_hint_button tutorial_5_hint
               tutorial_6_win)
    if(NOT EXISTS ${OUT}/${shot}.png)
      message(FATAL_ERROR "the scenario left no screenshot ${shot}.png")
    endif()
  endforeach()
  expect_switch(false)
  run_game(${NEXT_SCRIPT})
elseif(KIND STREQUAL "tutorial_lives")
  expect_switch(true)
else()
  expect_switch(false)
endif()
