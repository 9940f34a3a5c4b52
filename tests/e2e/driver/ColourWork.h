#pragma once
// The driver's actions for the colour work: a window of known pixels for
// the loupe to show, the loupe's place, and the clipboard's text.
#include <functional>
#include <string>
#include <windows.h>

namespace e2e {

class Target;

// The colour of the pattern's pixel (x, y) from its top left corner.
COLORREF PatternColour(int x, int y);

//   pattern LEFT TOP WIDTH HEIGHT MS   a window on top painting the pattern
//                                      there for MS ms (PATTERN shown)
//   loupe                              LOUPE shown=0|1 LEFT TOP RIGHT BOTTOM
//   clipboard                          CLIPBOARD TEXT (its Unicode text, or "(none)")
//   clipboard-set TEXT                 the clipboard holds TEXT (CLIPBOARD set)
// False for another action.
bool RunColourWork(const std::wstring& action, const std::function<std::wstring()>& take,
                   const Target& program);

} // namespace e2e
