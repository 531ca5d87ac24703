# The Settings: PREF-CHT.DAT, its backup, the first-run path import.
add_library(hs_settings ${CMAKE_CURRENT_LIST_DIR}/settings.cpp ${CMAKE_CURRENT_LIST_DIR}/orb_set_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_extra.cpp)
target_include_directories(hs_settings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(hs_settings PUBLIC hs_textio hs_tables)
