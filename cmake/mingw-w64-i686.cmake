# Cross build for 32-bit Windows with the POSIX-threads flavour of mingw-w64.
# Only the stand-in trading tool is built this way: the real tool is a 32-bit
# program, and KSR.exe (64-bit) must find it among the running processes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KSR_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${KSR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KSR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KSR_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KSR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
