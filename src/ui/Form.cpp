/*
 * Carries a form from creation through showing to closing, with or without a real window behind
 * it. Create and Show make peers through the installed platform; later calls look the peer up
 * again and fall back to stored bounds or immediate work when there is none. Close handlers, hot
 * keys, messages and deferred work run through Dispatch. The nested loop of ShowModal watches
 * modalResult_ and visible_, while the loop of Application::Run watches the file-wide terminated
 * flag.
 */
#include "ui/Form.h"

#include "resources/Strings.h"
#include "ui/Buttons.h"
#include "ui/Dispatch.h"

#include <stdexcept>
#include <vector>

namespace ksr::ui {
namespace {

// Borrowed and not deleted here, so the platform must outlive its use by forms; null means
// headless.
Platform* installedPlatform = nullptr;
Form* mainForm = nullptr;
bool terminated = false;
Cursor cursor = Cursor::Default;

} // namespace

// Show raises OnShow only when coming from hidden, and ShowModal refuses a visible form, so a form
// has to start hidden.
Form::Form() {
    visible_ = false;
    ownFont_ = std::make_unique<FontSpec>();
}

Form::~Form() {
    if (mainForm == this) {
        mainForm = nullptr;
    }
    // Controls that outlive their form lose their windows now, while the
    // form's window (their parent) still exists.
    std::vector<Control*> pending(Children().begin(), Children().end());
    // Parents enter this list before their children, and the reverse walk below therefore releases
    // children first. For a form holding a panel with a button, the list is panel, button, and the
    // button's peer goes before the panel's.
    std::vector<Control*> order;
    while (!pending.empty()) {
        Control* c = pending.back();
        pending.pop_back();
        order.push_back(c);
        pending.insert(pending.end(), c->Children().begin(), c->Children().end());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        (*it)->SetPeer(nullptr);
    }
}

void Form::Create() {
    if (created_) {
        return;
    }
    // Set before OnCreate runs, so a handler that calls Show does not raise OnCreate a second
    // time.
    created_ = true;
    if (!mainForm) {
        mainForm = this;
    }
    // Peers come before the event, so the handler already works on real windows when a platform is
    // installed.
    CreatePeers();
    Raise(OnCreate);
}

void Form::CreatePeers() {
    Platform* platform = installedPlatform;
    if (!platform) {
        return;
    }
    ForEach([platform](Control& c) {
        // Controls that have a peer keep it, so a repeated call serves only those added since, or
        // all when the platform was installed late.
        if (!c.Peer()) {
            c.SetPeer(platform->CreatePeer(c));
        }
    });
}

void Form::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        Notify(Change::Caption);
    }
}

void Form::SetClientSize(int width, int height) {
    // The qualified calls bypass Form's overrides, which would return the live window's screen
    // position instead of the stored one.
    SetBounds(Control::Left(), Control::Top(), width, height);
}

void Form::SetBorder(BorderStyle border) {
    if (border_ != border) {
        border_ = border;
        Notify(Change::Style);
    }
}

void Form::SetConstraints(int maxWidth, int maxHeight) {
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
    Notify(Change::Style);
}

void Form::SetShowHint(bool show) {
    if (showHint_ != show) {
        showHint_ = show;
        Notify(Change::ShowHint);
    }
}

void Form::SetIcon(const ui::Picture& icon) {
    if (icon_ != icon) {
        icon_ = icon;
        Notify(Change::Picture);
    }
}

FormPeer* Form::FormPeerOf() const {
    // FormPeer derives virtually from ControlPeer, which rules out a static_cast downwards; the
    // result is null when there is no peer.
    return dynamic_cast<FormPeer*>(Peer());
}

int Form::Left() const {
    const FormPeer* peer = FormPeerOf();
    return peer ? peer->WindowBounds().Left : bounds_.Left;
}

int Form::Top() const {
    const FormPeer* peer = FormPeerOf();
    return peer ? peer->WindowBounds().Top : bounds_.Top;
}

int Form::Width() const {
    const FormPeer* peer = FormPeerOf();
    // Headless, a client width of 300 gives 306, and in Height a client height of 200 gives 225.
    return peer ? peer->WindowBounds().Width : bounds_.Width + kHeadlessFrameWidth;
}

int Form::Height() const {
    const FormPeer* peer = FormPeerOf();
    return peer ? peer->WindowBounds().Height : bounds_.Height + kHeadlessFrameHeight;
}

void Form::SetLeft(int left) {
    bounds_.Left = left;
    if (FormPeer* peer = FormPeerOf()) {
        // Top is read from the window, not from bounds_, because the user may have dragged it
        // since bounds_ was last set.
        peer->MoveTo(left, peer->WindowBounds().Top);
    }
}

void Form::SetTop(int top) {
    bounds_.Top = top;
    if (FormPeer* peer = FormPeerOf()) {
        peer->MoveTo(peer->WindowBounds().Left, top);
    }
}

void Form::SetPlace(int left, int top) {
    bounds_.Left = left;
    bounds_.Top = top;
    if (FormPeer* peer = FormPeerOf()) {
        peer->MoveTo(left, top);
    }
}

Button* Form::FindButton(bool wantDefault) {
    Button* found = nullptr;
    ForEach([&](Control& c) {
        auto* button = dynamic_cast<Button*>(&c);
        // The walk goes on after a hit, so the test of found is what makes the first matching
        // button win. The result stays null when none matches.
        if (!found && button && (wantDefault ? button->Default() : button->Cancel())) {
            found = button;
        }
    });
    return found;
}

Button* Form::DefaultButton() {
    return FindButton(true);
}

Button* Form::CancelButton() {
    return FindButton(false);
}

void Form::Show() {
    // A form is made on its first showing unless it was made before.
    Create();
    // Create returns early for a form made before; this call covers a platform installed or
    // controls added after that.
    CreatePeers();
    FormPeer* peer = FormPeerOf();
    if (visible_) {
        if (peer) {
            peer->Show();
        }
        return;
    }
    // Set before OnShow, because Hide returns at once on an invisible form and a handler could
    // then not close it again.
    visible_ = true;
    if (!everShown_) {
        everShown_ = true;
        ForEach([](Control& c) { c.FormFirstShown(); });
    }
    if (peer) {
        // Placed before OnShow, so a handler that moves the window has the last word.
        peer->ApplyPosition();
    }
    Raise(OnShow);
    // The show handler may have closed the form again.
    if (visible_ && peer) {
        peer->Show();
    }
}

void Form::Hide() {
    if (!visible_) {
        return;
    }
    visible_ = false;
    if (FormPeer* peer = FormPeerOf()) {
        peer->Hide();
    }
}

// Returns true when closing may go on. Without a handler, or with one that leaves the action
// alone, the initial Hide stands.
bool Form::RunCloseHandler() {
    CloseAction action = CloseAction::Hide;
    if (OnClose) {
        // Running a copy keeps the callable alive if the handler assigns a new OnClose while it
        // executes; the hot key and message handlers are copied for the same reason.
        const auto handler = OnClose;
        Dispatch([&] { handler(action); }, [this] { return ErrorWork(); });
    }
    return action != CloseAction::None;
}

int Form::ShowModal() {
    if (modal_ || visible_) {
        throw std::logic_error(LoadStr(kStrCannotShowModal));
    }
    Create();
    CreatePeers();
    FormPeer* peer = FormPeerOf();
    // The modal loop is a new outermost level: errors of the dialog's handlers
    // are shown while it stays open.
    EventBoundary boundary;
    modalResult_ = kMrNone;
    modal_ = true;
    if (peer) {
        peer->BeginModal();
    }
    Show();
    for (;;) {
        if (peer) {
            // Hiding the form from code also ends the wait, and the missing result then becomes
            // cancel below.
            while (modalResult_ == kMrNone && visible_) {
                if (!peer->ProcessNextMessage()) {
                    modalResult_ = kMrCancel;
                }
            }
        }
        // Headless, a result that OnShow has set is kept; otherwise it becomes cancel here.
        if (modalResult_ == kMrNone) {
            modalResult_ = kMrCancel; // closed without an answer: the close box
        }
        if (RunCloseHandler()) {
            break;
        }
        // The handler refused, so the old answer is dropped; otherwise the inner loop would end at
        // once on the next round.
        modalResult_ = kMrNone;
        if (!peer) {
            // Headless nobody can answer again; a real loop would wait for ever.
            modal_ = false;
            Hide();
            throw std::logic_error("headless modal form refused to close");
        }
    }
    modal_ = false;
    // The other windows are enabled before the dialog hides, so that the
    // system gives the activation back to its owner.
    if (peer) {
        peer->EndModal();
    }
    Hide();
    return modalResult_;
}

void Form::Close() {
    if (modal_) {
        // Only records the answer: the loop in ShowModal then runs OnClose and hides the form, so
        // the handler is not run twice for one close.
        modalResult_ = kMrCancel;
        return;
    }
    if (!RunCloseHandler()) {
        return;
    }
    Hide();
    if (mainForm == this) {
        Application::Terminate();
    }
}

void Form::RunLater(std::function<void()> work) {
    FormPeer* peer = FormPeerOf();
    later_.push_back(std::move(work));
    // The work is queued before the post, so a peer finds it when it calls back. Each accepted
    // post stands for one RunLaterWork call, which takes one piece from the front.
    if (peer == nullptr || !peer->PostLater()) {
        RunLaterWork();
    }
}

void Form::RunLaterWork() {
    if (later_.empty()) {
        return;
    }
    const std::function<void()> work = std::move(later_.front());
    // Removed before it runs, so work that calls RunLater itself finds only the pieces still
    // waiting.
    later_.pop_front();
    Dispatch(work, [this] { return ErrorWork(); });
}

void Form::UserHotKey(int id) {
    if (OnHotKey) {
        const auto handler = OnHotKey;
        Dispatch([&] { handler(id); }, [this] { return ErrorWork(); });
    }
}

void Form::DisplayChanged() {
    Raise(OnDisplayChange);
}

bool Form::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    bool handled = false;
    if (OnMessage) {
        const auto handler = OnMessage;
        Dispatch([&] { handled = handler(message, wParam, lParam); },
                 [this] { return ErrorWork(); });
    }
    return handled;
}

void Application::SetPlatform(Platform* platform) {
    installedPlatform = platform;
}

Platform* Application::GetPlatform() {
    return installedPlatform;
}

void Application::Run(Form& form) {
    if (!mainForm) {
        mainForm = &form;
    }
    // Reset before Show, so a Terminate call from OnCreate or OnShow still counts and the loop
    // ends before its first message.
    terminated = false;
    form.Show();
    auto* peer = dynamic_cast<FormPeer*>(form.Peer());
    if (!peer) {
        return;
    }
    while (!terminated && peer->ProcessNextMessage()) {
    }
}

Form* Application::MainForm() {
    return mainForm;
}

void Application::SetMainForm(Form* form) {
    mainForm = form;
}

void Application::Terminate() {
    terminated = true;
}

bool Application::Terminated() {
    return terminated;
}

void Application::SetCursor(Cursor next) {
    // Remembered even without a platform, so CurrentCursor answers headless too.
    cursor = next;
    if (installedPlatform) {
        installedPlatform->ApplyCursor(next);
    }
}

Cursor Application::CurrentCursor() {
    return cursor;
}

} // namespace ksr::ui
