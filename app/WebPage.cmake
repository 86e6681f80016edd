# The game as a web page: page.js and page.wasm (scripts/web.sh adds the HTML page, the
# start-up data and the content pack around them).
set_target_properties(difference PROPERTIES OUTPUT_NAME page SUFFIX .js)
target_link_options(difference PRIVATE
  -sFETCH=1
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sMAXIMUM_MEMORY=1073741824
  -sPTHREAD_POOL_SIZE=4
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sMODULARIZE=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,ccall,cwrap,UTF8ToString]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_diff_page_background,_diff_page_foreground,_diff_page_dump,_diff_page_frame_times]
  # SDL's audio and callbacks need these JavaScript helpers; a file keeps their "$" away
  # from the shell that runs the link.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
