# The Settings: PREF-CHT.DAT, its backup, the first-run path import.
add_library(hs_settings ${CMAKE_CURRENT_LIST_DIR}/settings.cpp ${CMAKE_CURRENT_LIST_DIR}/orb_set_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_extra.cpp)
target_include_directories(hs_settings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(hs_settings PUBLIC hs_textio hs_tables)

# The factory settings are built into the program as well, so that a start
# whose three settings files are all damaged still has them: the bytes of
# data/PREFCHT3.DAT as a C array, made again when that file changes.
set(hs_factory_settings ${PROJECT_SOURCE_DIR}/data/PREFCHT3.DAT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${hs_factory_settings})
file(READ ${hs_factory_settings} hs_factory_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hs_factory_bytes "${hs_factory_hex}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/factory_settings.inc CONTENT "${hs_factory_bytes}\n")
target_include_directories(hs_settings PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
