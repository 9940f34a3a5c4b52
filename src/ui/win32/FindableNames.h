#pragma once
// What another process (a test driver, an accessibility tool, a bench) finds
// this program's windows by: the window classes of its forms and message
// boxes, and the window property that holds a control's design name as a
// global atom.

namespace ksr::ui::win32 {

inline constexpr wchar_t kFormClass[] = L"KsrForm";
inline constexpr wchar_t kBoxClass[] = L"KsrBox";
inline constexpr wchar_t kNameProperty[] = L"KsrName";

} // namespace ksr::ui::win32
