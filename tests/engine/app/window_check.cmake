# Runs the game in a real window under a virtual X server with a script, then checks its
# exit code, the screenshot and the dump. Arguments: XVFB_RUN, GAME, SCRIPT, OUT, and EXPECT
# (a node path the dump must hold; the demo scene's title by default).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1080x1920x24 -nolisten tcp"
          ${GAME} --script ${SCRIPT} --data-dir ${OUT}/data
          --screenshot ${OUT}/window.png --dump ${OUT}/window.json
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed run failed (${rc}):\n${out}\n${err}")
endif()
if(err MATCHES "no accelerated renderer")
  message(FATAL_ERROR "the window fell back to software drawing:\n${err}")
endif()
file(SIZE ${OUT}/window.png png_size)
if(png_size LESS 5000)
  message(FATAL_ERROR "the window's screenshot is nearly empty (${png_size} bytes)")
endif()
file(READ ${OUT}/window.json dump)
if(NOT EXPECT)
  set(EXPECT "DemoScene/obj_Panel/txt_Title")
endif()
if(NOT dump MATCHES "${EXPECT}")
  message(FATAL_ERROR "the dump of the windowed run lacks ${EXPECT}")
endif()
message(STATUS "window run ok: ${png_size} bytes of screenshot")
