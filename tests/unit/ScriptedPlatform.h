#pragma once
// A platform that stands in for the user of modal forms. A form given a
// script gets a form peer whose message loop runs the script, once per
// message, as a user would act in the real dialog; when the script leaves the
// form without an answer, the user closes it by its close box. Every other
// control stays headless (no peer), and a scripted form's place and size read
// through to its headless state, so the form behaves as one without a peer.
//
// Install it with ui::Application::SetPlatform before the forms are shown and
// keep it until they are gone.
#include "ui/Dispatch.h"
#include "ui/Form.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace ksr::test {

// What the user does while `form` waits for an answer.
using ModalScript = std::function<void(ui::Form& form)>;

class ScriptedPlatform : public ui::Platform {
public:
    // Replaces the script of `form`. An empty script answers nothing, so the
    // user closes the form by its close box.
    void Script(ui::Form& form, ModalScript script) { scripts_[&form] = std::move(script); }

    std::unique_ptr<ui::ControlPeer> CreatePeer(ui::Control& control) override {
        auto* form = dynamic_cast<ui::Form*>(&control);
        if (!form || scripts_.count(form) == 0) {
            return nullptr;
        }
        return std::make_unique<ScriptedFormPeer>(*this, *form);
    }
    void ApplyCursor(ui::Cursor) override {}

private:
    class ScriptedFormPeer : public ui::FormPeer {
    public:
        ScriptedFormPeer(ScriptedPlatform& platform, ui::Form& form)
            : platform_(platform), form_(form) {}

        void Changed(ui::Change, int) override {}
        std::uintptr_t Handle() const override { return 0; }
        ui::Bounds WindowBounds() const override {
            const ui::Bounds& client = form_.Bounds();
            return {client.Left, client.Top, client.Width + ui::kHeadlessFrameWidth,
                    client.Height + ui::kHeadlessFrameHeight};
        }
        void MoveTo(int, int) override {}
        void ApplyPosition() override {}
        void Show() override {}
        void Hide() override {}
        void BeginModal() override {
            rounds_ = 0;
            closedByBox_ = false;
        }
        bool ProcessNextMessage() override {
            // A user facing a close handler that refuses for ever would be
            // stuck as well: the test that scripted it is at fault.
            if (closedByBox_) {
                throw std::logic_error("scripted modal form refused its close box");
            }
            if (++rounds_ > kMaxRounds) {
                throw std::logic_error("scripted modal form refused every close");
            }
            // A copy: the script may replace itself.
            const ModalScript script = platform_.scripts_[&form_];
            if (script) {
                ui::Dispatch([&] { script(form_); });
            }
            if (form_.ModalResult() == ui::kMrNone && form_.Visible()) {
                closedByBox_ = true;
                form_.UserClose();
            }
            return true;
        }
        void EndModal() override {}

    private:
        static constexpr int kMaxRounds = 100;
        ScriptedPlatform& platform_;
        ui::Form& form_;
        int rounds_ = 0;
        bool closedByBox_ = false;
    };

    std::map<const ui::Form*, ModalScript> scripts_;
};

} // namespace ksr::test
