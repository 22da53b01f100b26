# Every third-party library the project links, gathered behind one target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(RAVLIN_PKG REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer alsa glesv2 egl freetype2 fontconfig libpng libjpeg libtiff-4 libwebp
  tinyxml2 minizip jsoncpp libcurl zlib)
find_package(box2d REQUIRED)

add_library(ravlin_deps INTERFACE)
add_library(ravlin::deps ALIAS ravlin_deps)
target_link_libraries(ravlin_deps INTERFACE PkgConfig::RAVLIN_PKG box2d::box2d Threads::Threads
  ${CMAKE_DL_LIBS})
