# Every third-party library the project links, gathered behind one target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(RAVLIN_PKG REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer alsa glesv2 egl freetype2 fontconfig libpng libjpeg libtiff-4 libwebp
  tinyxml2 minizip jsoncpp libcurl zlib)
find_package(box2d REQUIRED)

# The resource updater's transfers set options libcurl has only since 7.85 (CURLOPT_PROTOCOLS_STR;
# CURLOPT_PREREQFUNCTION since 7.80): older headers lack them, and the build would stop far into
# the compile without saying why.
set(RAVLIN_CURL_MINIMUM 7.85.0)
if(RAVLIN_PKG_libcurl_VERSION VERSION_LESS RAVLIN_CURL_MINIMUM)
  message(FATAL_ERROR "libcurl ${RAVLIN_PKG_libcurl_VERSION} is too old: the resource updater "
    "needs libcurl ${RAVLIN_CURL_MINIMUM} or newer (CURLOPT_PROTOCOLS_STR, CURLOPT_PREREQFUNCTION)")
endif()

add_library(ravlin_deps INTERFACE)
add_library(ravlin::deps ALIAS ravlin_deps)
target_link_libraries(ravlin_deps INTERFACE PkgConfig::RAVLIN_PKG box2d::box2d Threads::Threads
  ${CMAKE_DL_LIBS})
