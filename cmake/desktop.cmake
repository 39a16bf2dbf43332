# The desktop host: the `salon` executable (SDL2 window, OpenGL 3.3 core
# drawing through libepoxy, SDL_mixer sound, the ads layer's pictures), the
# PNG checker its screenshot test uses, and the render and audio benchmarks.
#
#   salon_desktop   library with everything but main(); tests_desktop and
#                   the desktop benchmarks link it
#   salon           the game in a window
#   salon_png_check exits 0 when a PNG is not blank (screenshot test)
#   salon_replay_check  checks a replay's shots against the scene (replay test)

pkg_check_modules(SALON_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf epoxy)

file(GLOB SALON_DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/desktop/*.cpp)
list(FILTER SALON_DESKTOP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(salon_desktop STATIC ${SALON_DESKTOP_SOURCES})
# harness: the scenario scripts `salon --script` replays.
target_link_libraries(salon_desktop PUBLIC engine harness PkgConfig::SALON_SDL ${CMAKE_DL_LIBS})
if(TARGET engine_jni)
  target_link_libraries(salon_desktop PUBLIC engine_jni)
endif()

add_executable(salon ${CMAKE_SOURCE_DIR}/host/desktop/main.cpp)
target_link_libraries(salon PRIVATE salon_desktop game)

# Replays a script headless and checks the window's shots of it (replay test).
add_executable(salon_replay_check ${CMAKE_SOURCE_DIR}/host/desktop/tools/replay_check.cpp)
target_link_libraries(salon_replay_check PRIVATE salon_desktop game)

add_executable(salon_png_check ${CMAKE_SOURCE_DIR}/host/desktop/tools/png_check.cpp)
target_link_libraries(salon_png_check PRIVATE PkgConfig::SALON_SDL)

# The gtest programs and the benchmark switch are made after this file is
# read: link them once the whole directory is processed.
function(salon_link_desktop_tests)
  if(TARGET tests_desktop)
    target_link_libraries(tests_desktop PRIVATE salon_desktop)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL salon_link_desktop_tests)

if(SALON_BENCH AND NOT SALON_SANITIZE)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(bench_render ${CMAKE_SOURCE_DIR}/host/desktop/bench/render.cpp)
    target_link_libraries(bench_render PRIVATE salon_desktop game benchmark::benchmark)
    target_compile_definitions(bench_render PRIVATE SALON_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
      SALON_MOMENTS_SCRIPT="${CMAKE_SOURCE_DIR}/tests/desktop/replay_moments.txt")
    add_executable(bench_audio_memory ${CMAKE_SOURCE_DIR}/host/desktop/bench/audio_memory.cpp)
    target_link_libraries(bench_audio_memory PRIVATE salon_desktop benchmark::benchmark)
  endif()
endif()
