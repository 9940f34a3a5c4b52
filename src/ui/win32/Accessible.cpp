// The object a screen reader asks a control's window for (WM_GETOBJECT with
// OBJID_CLIENT): the system's own object for the window, which knows the
// kind's role, state, value and rows, with the control's name and hint put
// in. Without it the system names a drop-down by the row it shows, a list
// or an edit box by a label in front of it (ours have none: the group's
// caption is painted) and a picture button by nothing.
//
// oleacc and oleaut32 are loaded only when something asks: most runs have no
// screen reader.
#include "ui/win32/Accessible.h"

#include "os/win32/LateBound.h"
#include "os/win32/WideText.h"

// windows.h first: the other headers of the platform build on it.
#include <windows.h>

#include <atomic>
#include <oleacc.h>
#include <string>
#include <type_traits>

namespace ksr::ui::win32 {
namespace {

using CreateStdAccessibleObjectFn = decltype(&CreateStdAccessibleObject);
using LresultFromObjectFn = decltype(&LresultFromObject);
using SysAllocStringFn = decltype(&SysAllocString);

struct Oleacc {
    CreateStdAccessibleObjectFn CreateStandard = nullptr;
    LresultFromObjectFn Answer = nullptr;
    SysAllocStringFn AllocString = nullptr;

    bool Usable() const { return CreateStandard && Answer && AllocString; }
};

const Oleacc& Functions() {
    static const Oleacc functions{
        LateBound<std::remove_pointer_t<CreateStdAccessibleObjectFn>>(L"oleacc.dll",
                                                                      "CreateStdAccessibleObject"),
        LateBound<std::remove_pointer_t<LresultFromObjectFn>>(L"oleacc.dll", "LresultFromObject"),
        LateBound<std::remove_pointer_t<SysAllocStringFn>>(L"oleaut32.dll", "SysAllocString")};
    return functions;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A COM object goes by Release, never by delete through its interface: the
// interface has no virtual destructor, and needs none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The system's object with our name and description. The texts are taken
// when the object is made, on the window's thread; the calls that follow
// may come on any thread and touch nothing of the controls.
class NamedObject final : public IAccessible {
public:
    NamedObject(IAccessible* standard, std::wstring name, std::wstring description)
        : standard_(standard), name_(std::move(name)), description_(std::move(description)) {}
    NamedObject(const NamedObject&) = delete;
    NamedObject& operator=(const NamedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) {
            return E_POINTER;
        }
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The window, the children and the rest are the system object's.
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && name) {
            return Copy(name_, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && description && !description_.empty()) {
            return Copy(description_, description);
        }
        return standard_->get_accDescription(child, description);
    }

    // Everything else as the system answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* error,
                                     UINT* wrong) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, error, wrong);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~NamedObject() { standard_->Release(); }

    static HRESULT Copy(const std::wstring& text, BSTR* out) {
        *out = Functions().AllocString(text.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* standard_;
    const std::wstring name_;
    const std::wstring description_;
    std::atomic<ULONG> references_{1};
};

#pragma GCC diagnostic pop

} // namespace

LRESULT AnswerClientObject(HWND window, const Control& control, WPARAM wParam) {
    const Oleacc& oleacc = Functions();
    // In an apartment of its own, the calls of another process come to
    // this thread through its messages.
    if (!oleacc.Usable() || !EnsureOle()) {
        return 0;
    }
    IAccessible* standard = nullptr;
    if (FAILED(oleacc.CreateStandard(window, OBJID_CLIENT, __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&standard))) ||
        !standard) {
        return 0;
    }
    const std::string name = control.AccessibleName();
    const std::string hint = control.Hint() == name ? std::string{} : control.Hint();
    auto* named = new NamedObject(standard, Wide(name), Wide(hint));
    const LRESULT answer = oleacc.Answer(__uuidof(IAccessible), wParam, named);
    named->Release();
    // A failure is an error code, which the system takes as no object.
    return answer > 0 ? answer : 0;
}

} // namespace ksr::ui::win32
