// No include guard on purpose: windows.h maps these names to their A or W
// function, and a file port header included before windows.h must undo that
// again after it. The port's members keep the plain names everywhere.
#ifdef CopyFile
#undef CopyFile
#endif
#ifdef DeleteFile
#undef DeleteFile
#endif
