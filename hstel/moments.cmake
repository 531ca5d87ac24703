# The screens that choose a chart or a
# moment: the chart browser, the entry panel, the transit display's parts
# and the background-texture picker. They join the main loop's library.
target_sources(hs_mainloop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chart_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_picker.cpp)
target_link_libraries(hs_mainloop PUBLIC hs_directory)
