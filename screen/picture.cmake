# Picture files (PCX and PNG, picture.cpp) are part of hs_screen; hs_picture
# names them for the programs that use them.
add_library(hs_picture INTERFACE)
target_link_libraries(hs_picture INTERFACE hs_screen)

# GIF files through giflib (CVTGIF, WINGIF, pictures drawn at build time).
find_package(GIF REQUIRED)
add_library(hs_gif gif_file.cpp)
target_include_directories(hs_gif PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(hs_gif PUBLIC hs_picture PRIVATE GIF::GIF)
