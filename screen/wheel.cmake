# The chart wheel, its glyph files and the chart screen's panels.
add_library(hs_wheel wheel.cpp)
target_include_directories(hs_wheel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/astro ${PROJECT_SOURCE_DIR}/aspects)
target_link_libraries(hs_wheel PUBLIC hs_menus hs_settings hs_aspects hs_textio)
