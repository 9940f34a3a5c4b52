// Texts of the build that both the version resource and the About box show.
// Plain #defines, ASCII only: windres reads this file too, and the About box
// shows it as code page 932 text.
#ifndef KSR_RESOURCES_PRODUCTINFO_H
#define KSR_RESOURCES_PRODUCTINFO_H

#define KSR_COPYRIGHT "Copyright (C) 2026 Kestrune developers"

#endif
