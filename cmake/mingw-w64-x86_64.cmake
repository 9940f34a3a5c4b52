# Cross build for 64-bit Windows with the POSIX-threads flavour of mingw-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KSR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KSR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KSR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KSR_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KSR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test programs run under Wine; CTest and test discovery use this.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
