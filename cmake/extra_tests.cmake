# Tests that are not gtest programs.

# The desktop host in a real window (Xvfb) and without any display.
if(TARGET salon AND TARGET salon_png_check AND TARGET salon_replay_check)
  add_test(NAME desktop.screenshot_not_blank
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/screenshot_test.sh
            $<TARGET_FILE:salon> $<TARGET_FILE:salon_png_check> ${CMAKE_BINARY_DIR}/screenshots)
  add_test(NAME desktop.no_display_message
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/no_display_test.sh $<TARGET_FILE:salon>)
  add_test(NAME desktop.replay_shots_match_the_scene
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/replay_test.sh
            $<TARGET_FILE:salon> $<TARGET_FILE:salon_replay_check>
            ${CMAKE_SOURCE_DIR}/tests/desktop/replay_moments.txt ${CMAKE_BINARY_DIR}/replay_shots)
  add_test(NAME desktop.offscreen_runs_keep_the_frame
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/offscreen_test.sh
            $<TARGET_FILE:salon> $<TARGET_FILE:salon_png_check> ${CMAKE_BINARY_DIR}/offscreen_shots)
  add_test(NAME desktop.script_errors_say_why
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/script_errors_test.sh
            $<TARGET_FILE:salon> ${CMAKE_BINARY_DIR}/script_errors)
  # The replay takes about 30 s, and over 100 s under the sanitizers on a busy
  # machine: the limit only catches a hang.
  set_tests_properties(desktop.screenshot_not_blank desktop.no_display_message
    desktop.replay_shots_match_the_scene desktop.offscreen_runs_keep_the_frame
    desktop.script_errors_say_why PROPERTIES
    TIMEOUT 400 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
