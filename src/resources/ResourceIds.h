// Numbers of the resources in KSR.rc, shared by the resource script and the
// program. Plain #defines only: windres reads this file through the C
// preprocessor.
#ifndef KSR_RESOURCES_RESOURCEIDS_H
#define KSR_RESOURCES_RESOURCEIDS_H

// The program's icon (16, 24, 32 and 48 pixels). It has the lowest number, so
// it is also the icon that the shell shows for KSR.exe.
#define IDI_KSR 1

// Button pictures: 24-bit bitmaps. The About picture is 18 x 18 for the
// 25 x 25 About button; the colour group's pictures are 20 x 20.
#define IDB_ABOUT 101
#define IDB_CLR_COPY 111
#define IDB_CLR_PASTE 112
#define IDB_CLR_PASTE_DISABLED 113
#define IDB_CLR_UNDO 114
#define IDB_CLR_UNDO_DISABLED 115
#define IDB_CLR_FIND 116
#define IDB_CLR_PICK 117

// The background of every button picture (0x00BBGGRR), the standard button
// face. Blitted as it is, a picture looks right on that face; a button that
// draws its picture with a transparent colour passes this one (the corner
// pixels are always background). Edges of curves are blended with it.
#define KSR_PICTURE_BACKGROUND 0xF0F0F0

#endif
