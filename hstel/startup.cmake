# The chart program's start-up and its executable.
add_library(hs_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_include_directories(hs_startup PUBLIC ${CMAKE_CURRENT_LIST_DIR}
  ${PROJECT_SOURCE_DIR}/astro ${PROJECT_SOURCE_DIR}/aspects)
target_link_libraries(hs_startup PUBLIC hs_session hs_textio hs_screen hs_menus)

add_executable(HSTEL ${CMAKE_CURRENT_LIST_DIR}/hstel_main.cpp)
target_link_libraries(HSTEL PRIVATE hs_startup hs_screen_sdl)
