# Cross build for 32-bit Windows with the POSIX-threads flavour of mingw-w64.
# Only the stand-in trading tool is built this way: the real tool is a 32-bit
# program, and KSR.exe (64-bit) must find it among the running processes.
set(KSR_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
