# The directory helpers (a library of their own: the chart program, the
# report and the HTML options list folders).
add_library(hs_directory ${CMAKE_CURRENT_LIST_DIR}/directory.cpp)
target_include_directories(hs_directory PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(hs_directory PUBLIC hs_textio)
