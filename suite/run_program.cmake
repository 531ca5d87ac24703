# Running another program in place of this one (logo hand-over, exit
# routine, the programs handing back to the chart program).
add_library(hs_run_program ${CMAKE_CURRENT_LIST_DIR}/run_program.cpp)
target_include_directories(hs_run_program PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(hs_run_program PUBLIC hs_textio)
