# The menu machinery: panels, buttons, menus, the button bar, the field
# editor, the detail box and the colour schemes.
add_library(hs_menus menus.cpp)
target_include_directories(hs_menus PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(hs_menus PUBLIC hs_screen hs_textio)
