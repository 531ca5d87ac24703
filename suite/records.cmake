# Chart records, chart list files and the state files PATH.DAT / PNC.DAT.
# The computed-chart header is plain data: only its folder is needed, not
# its library.
add_library(hs_records
  ${CMAKE_CURRENT_SOURCE_DIR}/chart_list.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/path_state.cpp)
target_include_directories(hs_records PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/astro)
target_link_libraries(hs_records PUBLIC hs_textio)
