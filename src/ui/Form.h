#pragma once
// Forms, the application object and the platform behind them.
#include "ui/Control.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace ksr::ui {

class Button;

// Fixed single border with the system menu and the minimise button, or a
// dialog border (system menu and close box only).
enum class BorderStyle { Single, Dialog };
// Where a form is placed when it is shown.
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };
// What closing does; a close handler may set None to keep the form open.
enum class CloseAction { None, Hide };
// The application-wide cursor.
enum class Cursor { Default, Cross };

// Outer size of a headless form: the client area plus a fixed frame, the one
// of the class library's classic look (3-pixel border, 19-pixel caption).
inline constexpr int kHeadlessFrameWidth = 6;
inline constexpr int kHeadlessFrameHeight = 25;

class FormPeer : public virtual ControlPeer {
public:
    // The window's place on the screen, in screen pixels.
    virtual Bounds WindowBounds() const = 0;
    virtual void MoveTo(int left, int top) = 0;
    // Places the window as the form's position asks; called before showing.
    virtual void ApplyPosition() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // A modal loop, step by step: disable the program's other windows,
    // process one message at a time (false when the application is asked to
    // quit; the quit request stays queued), enable them again.
    virtual void BeginModal() = 0;
    virtual bool ProcessNextMessage() = 0;
    virtual void EndModal() = 0;
    // Asks for the form's RunLaterWork once what is queued for the window
    // now (its painting included) has been dealt with; false when the peer
    // has no queue to wait on (the work then runs at once).
    virtual bool PostLater() { return false; }
};

class Form : public Control {
public:
    Form();
    ~Form() override;

    // Creates the real windows of the form and its controls when a platform
    // is installed, then raises OnCreate. Once per form; the first form
    // created is the application's main form.
    void Create();

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    int ClientWidth() const { return Control::Width(); }
    int ClientHeight() const { return Control::Height(); }
    void SetClientSize(int width, int height);

    BorderStyle Border() const { return border_; }
    void SetBorder(BorderStyle border);
    // Largest outer size in design pixels; 0 means no limit. The client area
    // of the design is never cut: a frame larger than the class library's
    // classic one widens the limit by the difference.
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void SetConstraints(int maxWidth, int maxHeight);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }

    // Hints of every control of the form, on or off (ShowHint() reads it).
    void SetShowHint(bool show);

    const ui::Picture& Icon() const { return icon_; }
    void SetIcon(const ui::Picture& icon);

    // The window's place in screen pixels. Left and Top may be set before
    // and after showing; Width and Height are the outer size (from the real
    // window; headless the client plus the fixed frame).
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void SetLeft(int left);
    void SetTop(int top);
    // Both in one move of the window.
    void SetPlace(int left, int top);

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Modal() const { return modal_; }
    // True once the form has been shown.
    bool EverShown() const { return everShown_; }

    // The buttons that Enter and Esc press (found among the form's buttons).
    Button* DefaultButton();
    Button* CancelButton();

    // Shows the form (raises OnShow when it becomes visible).
    void Show();
    void Hide();
    // Shows the form modally and returns its modal result. With a peer: a
    // nested message loop until a modal result is set. Headless there is no
    // user, so the result is 2 (cancel). Either way OnClose runs when a result
    // is set, and a close action of None keeps the form open.
    int ShowModal();
    // Closes the form: a modal form gets the result 2 (cancel); otherwise
    // OnClose runs, and unless it answers None the form hides, and the main
    // form's closing ends the application.
    void Close();

    // Runs the work once the window has dealt with what it has to do now
    // (its first painting at a load), each piece in the order given, each
    // after the messages that came before it; so the window answers in
    // between. Headless there is nothing to wait for: it runs at once.
    void RunLater(std::function<void()> work);
    // For peers: the next piece of that work.
    void RunLaterWork();

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    // The system-wide hot key with this identifier was pressed.
    std::function<void(int id)> OnHotKey;
    // The monitors or their resolution changed.
    std::function<void()> OnDisplayChange;
    // For peers and tests: what the user's hot key and a display change do.
    void UserHotKey(int id);
    void DisplayChanged();
    std::function<void(CloseAction& action)> OnClose;
    // Window messages that the form handles itself (a form of a test
    // program); true when handled.
    std::function<bool(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)> OnMessage;

    // For peers: runs OnMessage through the dispatcher.
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    // For peers: the user closed the window by its close box or Alt+F4.
    void UserClose() { Close(); }

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    FormPeer* FormPeerOf() const;
    std::deque<std::function<void()>> later_;
    void CreatePeers();
    bool RunCloseHandler();
    Button* FindButton(bool wantDefault);

    std::string caption_;
    BorderStyle border_ = BorderStyle::Single;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
    FormPosition position_ = FormPosition::Designed;
    ui::Picture icon_;
    int modalResult_ = kMrNone;
    bool modal_ = false;
    bool created_ = false;
    bool everShown_ = false;
};

// What the widget layer needs from a real platform (installed by the Win32
// layer; nothing is installed in tests).
class Platform {
public:
    virtual ~Platform() = default;
    virtual std::unique_ptr<ControlPeer> CreatePeer(Control& control) = 0;
    virtual void ApplyCursor(Cursor cursor) = 0;
};

class Application {
public:
    static void SetPlatform(Platform* platform);
    static Platform* GetPlatform();

    // Shows the main form and runs the message loop until it closes.
    // Headless there are no messages: it shows the form and returns.
    static void Run(Form& mainForm);
    static Form* MainForm();
    static void SetMainForm(Form* form);
    // Ends the message loop of Run.
    static void Terminate();
    static bool Terminated();

    static void SetCursor(Cursor cursor);
    static Cursor CurrentCursor();
};

} // namespace ksr::ui
