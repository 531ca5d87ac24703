# The window's scale, full screen and kept state, under the dummy driver.
add_executable(test_window window_test.cpp)
target_link_libraries(test_window hs_screen_sdl GTest::gtest_main)
target_include_directories(test_window PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
gtest_discover_tests(test_window PROPERTIES TIMEOUT 60 ENVIRONMENT SDL_VIDEODRIVER=dummy)
