#pragma once
// The stand-in trading tool's windows and their state: the main window titled
// from Sys.ini, the MDI area (MDI display only) or a single view (SDI display),
// the bar host with tool bar and tab bar, the ticker bar, or for Zavaz-Ozi its
// own tool bar and ticker bar. Other programs find these by the agreed names
// and drive them with the menu commands and the reload message.
#include "Canvas.h"
#include "EventLog.h"
#include "Installation.h"
#include "Theme.h"

#include <string>
#include <windows.h>

namespace standin {

struct Options {
    std::wstring LogPath;
    bool Hidden = false;
    bool HangOnCommand = false;
    bool HangAtStart = false;
    int HangSeconds = 300;
    std::wstring Unknown; // options not understood, reported in the log
};

class ToolApp {
public:
    ToolApp(HINSTANCE instance, Installation install, Options options);
    ToolApp(const ToolApp&) = delete;
    ToolApp& operator=(const ToolApp&) = delete;

    bool Start(int showCommand);
    int Run();

private:
    static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK MdiAreaProc(HWND window, UINT message, WPARAM w, LPARAM l);

    bool RegisterClasses();
    void CreateBars();
    HWND CreateBar(HWND parent, const wchar_t* text, int id, bool visible);
    void CreateMdiArea();
    void CreateSdiView();
    void SetMdi(bool mdi);
    void ShowTwoLevel(HWND frame, HWND bar, bool shown);
    void Layout();
    void RepaintAll();
    // Paints a window through an off-screen picture and notes where its areas show.
    template <typename Painter> void Paint(HWND window, Painter painter);
    LRESULT DefaultProc(HWND window, UINT message, WPARAM w, LPARAM l);

    void OnCommand(int id);
    void OnReload(WPARAM w, LPARAM l);
    void OnInitMenu(HMENU menu);
    void Hang();

    void LoadFonts(const Profile& appcfg);
    void LoadColours(const Profile& appcfg);
    void LogFonts();
    void LogColours();
    void LogState();

    HINSTANCE Instance;
    Installation Install;
    Options Opts;
    EventLog Log;
    Theme Look;
    AreaSpots Spots;
    std::wstring AppcfgPath;
    LOGFONTW Fonts[3]{};
    Scheme ActiveScheme;

    HWND Main = nullptr;
    HMENU ViewMenu = nullptr;
    HWND MdiArea = nullptr;
    HWND SdiView = nullptr;
    HWND BarHost = nullptr;
    HWND ToolFrame = nullptr; // Zavaz-Ozi: the tool bar sits in a frame of the same text
    HWND ToolBar = nullptr;
    HWND TabBar = nullptr;
    HWND TickerFrame = nullptr;
    HWND Ticker = nullptr;
    HWND StatusLine = nullptr;
    bool ToolBarShown = true;
    bool TabBarShown = true;
    bool TickerShown = true;
};

} // namespace standin
