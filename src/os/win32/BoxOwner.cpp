/*
 * Finds the window that is to own a box, and keeps the calling thread's other top-level windows
 * disabled for the life of a guard object. Both look only at windows of the current thread.
 */
#include "os/win32/BoxOwner.h"

namespace ksr {

TaskWindowsDisabled::TaskWindowsDisabled(HWND owner) : owner_(owner), focus_(GetFocus()) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM self) -> BOOL {
            auto* me = reinterpret_cast<TaskWindowsDisabled*>(self);
            // Windows already disabled are not listed, so when guards nest, the end of the inner
            // one does not enable what the outer one disabled.
            if (hwnd != me->owner_ && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                me->disabled_.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    for (HWND hwnd : disabled_) {
        EnableWindow(hwnd, FALSE);
    }
}

TaskWindowsDisabled::~TaskWindowsDisabled() {
    for (HWND hwnd : disabled_) {
        // A listed window may have been destroyed while the box was up.
        if (IsWindow(hwnd)) {
            EnableWindow(hwnd, TRUE);
        }
    }
    // Back to the window and the control that had the focus.
    if (owner_ && IsWindow(owner_) && IsWindowVisible(owner_)) {
        SetActiveWindow(owner_);
        if (focus_ && IsWindow(focus_) && IsWindowEnabled(focus_) &&
            (focus_ == owner_ || IsChild(owner_, focus_))) {
            SetFocus(focus_);
        }
    }
}

HWND BoxOwner() {
    if (HWND active = GetActiveWindow()) {
        return active;
    }
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
            if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && !GetWindow(hwnd, GW_OWNER)) {
                *reinterpret_cast<HWND*>(out) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    // Owned popups were skipped above; the one last active, if any, is taken here instead of its
    // owner.
    return found ? GetLastActivePopup(found) : nullptr;
}

} // namespace ksr
