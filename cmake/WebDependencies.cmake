# The web build's libraries: the same target names as the desktop's Debian packages, made
# from the static archives and headers that scripts/web/libs.sh builds into DIFF_WEB_LIBS.
# Archives are linked by path: a -l flag of emscripten's would ask for one of its ports.
if(NOT DIFF_WEB_LIBS OR NOT EXISTS ${DIFF_WEB_LIBS}/complete)
  message(FATAL_ERROR "DIFF_WEB_LIBS must name a folder made by scripts/web/libs.sh")
endif()
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

function(diff_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${DIFF_WEB_LIBS}/lib/lib${archive}.a)
  target_include_directories(${target} INTERFACE ${ARGN})
endfunction()

set(web_include ${DIFF_WEB_LIBS}/include)
diff_web_library(SDL2::SDL2 SDL2 ${web_include}/SDL2)
diff_web_library(web_freetype freetype ${web_include}/freetype2)
diff_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf ${web_include}/SDL2)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE web_freetype)
diff_web_library(SDL2_image::SDL2_image SDL2_image ${web_include}/SDL2)
diff_web_library(SDL2_mixer::SDL2_mixer SDL2_mixer ${web_include}/SDL2)
diff_web_library(PkgConfig::IMGUI imgui ${web_include}/imgui)
diff_web_library(simdjson::simdjson simdjson ${web_include})
foreach(header_only IN ITEMS nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${header_only} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${header_only} INTERFACE ${web_include})
endforeach()
