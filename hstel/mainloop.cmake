# The main loop, the chart-screen commands, the house-system menu and the
# exit routine; the chart program HSTEL runs them after its start-up.
add_library(hs_mainloop
  ${CMAKE_CURRENT_LIST_DIR}/main_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_loop_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_loop_modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_loop_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_cycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/second_chart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/house_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exit_routine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analysis_view.cpp)
target_include_directories(hs_mainloop PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(hs_mainloop PUBLIC hs_session hs_report_screen
  hs_startup hs_settings hs_records hs_aspects hs_astro hs_menus hs_wheel hs_picture hs_prefs hs_run_program hs_textio
  hs_analysis_screen hs_help hs_exchange)

# HSTEL itself is declared with the start-up (a later fragment); it is
# linked with the main loop once every fragment has been read.
cmake_language(DEFER CALL target_link_libraries HSTEL PRIVATE hs_mainloop)
