// A form with every control kind of the widget layer, laid out like the main
// window (left) with the remaining kinds beside it, to look at under Wine or
// Windows at any DPI. Not shipped.
//
//   ksr_ui_gallery.exe [--dialog] [--quit-after MS]
//     --dialog      also opens a modal dialog over the form
//     --quit-after  ends the program after MS milliseconds (for screenshots)
#include "fonts/FontRecord.h"
#include "resources/ProductInfo.h"
#include "resources/ResourceIds.h"
#include "ui/Widgets.h"
#include "ui/win32/Win32Ui.h"

#include <cstdlib>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <windows.h>

namespace {

using namespace ksr::ui;
using ksr::kBoldStyleName;
using ksr::kMaxFontSize;
using ksr::kMinFontSize;
using ksr::kRegularStyleName;

// Builds a sample window and a small modal dialog, wires their events to a status line and runs
// them as a program. wWinMain reads the arguments, calls Install before a form exists, creates
// both forms and enters Application::Run. The GalleryForm constructor does the layout and sets the
// handlers, many of which end in Status, so that a click can be seen to arrive. The dialog is a
// member of the form and is reused at each opening; OpenDialog shows it and reports its result.
class ExitLikeDialog : public Form {
public:
    ExitLikeDialog() {
        SetCaption("終了方法を選んでください");
        SetBorder(BorderStyle::Dialog);
        SetPosition(FormPosition::MainFormCenter);
        SetClientSize(150, 100);
        Place(save, 8, "現在の設定を保存する。", kMrYes);
        Place(recover, 39, "最初の設定に戻す。", kMrNo);
        Place(cancel, 70, "キャンセル", kMrCancel);
        cancel.SetCancel(true);
        save.SetHint("Enter でも Esc でもなく、このボタン");
    }

private:
    // The buttons get no click handler: the modal result stored here is what OpenDialog receives
    // from ShowModal. A width of 134 leaves 8 on both sides of the 150 wide client area, and the
    // tops 8, 39 and 70 with a height of 25 leave gaps of 6.
    void Place(Button& b, int top, const char* caption, int result) {
        b.SetParent(this);
        b.SetBounds(8, top, 134, 25);
        b.SetCaption(caption);
        b.SetModalResult(result);
    }

    Button save;
    Button recover;
    Button cancel;
};

class GalleryForm : public Form {
public:
    GalleryForm() {
        SetName("Gallery");
        SetCaption("Kestrune ウィジェット一覧");
        SetClientSize(520, 308);
        SetConstraints(526, 333);
        SetPosition(FormPosition::ScreenCenter);
        SetIcon(Picture::Icon(IDI_KSR));

        pages.SetParent(this);
        pages.SetBounds(0, 0, 327, 242);
        sheet.SetParent(&pages);
        sheet.SetCaption("全体画面");

        style.SetParent(&sheet);
        style.SetBounds(3, 0, 146, 36);
        style.SetCaption("ウィンドウ");
        style.SetColumns(2);
        style.SetItems({"SDI表示", "MDI表示"});
        style.SetItemIndex(1);
        style.SetHint("表示スタイル");

        bars.SetParent(&sheet);
        bars.SetBounds(3, 37, 146, 70);
        bars.SetCaption("各種バー");
        Check(toolBar, 16, "ツールバー", true);
        Check(tabBar, 32, "タブバー", false);
        Check(tickerBar, 48, "ティッカーバー", true);
        tickerBar.SetEnabled(false);

        fontGroup.SetParent(&sheet);
        fontGroup.SetBounds(3, 107, 146, 103);
        fontGroup.SetCaption("フォント");
        fontName.SetParent(&fontGroup);
        fontName.SetBounds(11, 20, 124, 21);
        fontName.SetItems({"Default", "Tahoma", "ＭＳ Ｐゴシック", "ＭＳ ゴシック"});
        fontName.SetItemIndex(2);
        fontName.SetHint("フォントの種類を設定します。");
        fontStyle.SetParent(&fontGroup);
        fontStyle.SetBounds(11, 47, 62, 21);
        fontStyle.SetItems({kRegularStyleName, kBoldStyleName});
        fontStyle.SetItemIndex(0);
        fontSize.SetParent(&fontGroup);
        fontSize.SetBounds(79, 47, 41, 21);
        fontSize.SetMaxLength(2);
        fontSizeUD.SetParent(&fontGroup);
        fontSizeUD.SetBounds(120, 47, 13, 21);
        fontSizeUD.SetRange(kMinFontSize, kMaxFontSize);
        fontSizeUD.SetAssociate(&fontSize);
        fontSizeUD.SetPosition(9);
        sample.SetParent(&fontGroup);
        sample.SetBounds(2, 88, 142, 13);
        sample.SetAutoSize(false);
        sample.SetAlignment(TextAlign::Center);
        sample.SetCaption("文字 123");
        FontSpec sampleFont;
        sampleFont.Name = "ＭＳ Ｐゴシック";
        sampleFont.SetSize(9);
        sampleFont.Charset = ksr::ui::kShiftJisCharset;
        sample.SetFont(sampleFont);
        fontStyle.OnChange = [this] { ShowSample(); };
        fontName.OnChange = [this] { ShowSample(); };
        fontSizeUD.OnClick = [this] { ShowSample(); };

        colourGroup.SetParent(&sheet);
        colourGroup.SetBounds(153, 1, 161, 210);
        colourGroup.SetCaption("CLRファイル");
        files.SetParent(&colourGroup);
        files.SetBounds(8, 18, 145, 21);
        files.SetItems({"Default.clr", "黒背景.clr"});
        files.SetItemIndex(1);
        clip.SetParent(&colourGroup);
        clip.SetBounds(9, 41, 20, 20);
        clip.SetBevels(Bevel::None, Bevel::Lowered, 1);
        clip.SetColor(0x0080FF);
        clip.SetHint("CLIP 255,128,0 (#FF8000)");
        PlacePicture(copy, 29, IDB_CLR_COPY, 0, true);
        PlacePicture(paste, 50, IDB_CLR_PASTE, IDB_CLR_PASTE_DISABLED, false);
        PlacePicture(undo, 71, IDB_CLR_UNDO, IDB_CLR_UNDO_DISABLED, true);
        PlacePicture(find, 91, IDB_CLR_FIND, 0, false);
        PlacePicture(pick, 112, IDB_CLR_PICK, 0, true);
        paste.SetHint("無効のときは別の絵");
        find.SetHint("無効のときは灰色");
        pickArea.SetParent(&colourGroup);
        pickArea.SetBounds(133, 41, 20, 20);
        pickArea.SetHint("スポイト実行時の拡大画面です。");
        for (int j = 0; j < 5; ++j) {
            for (int i = 0; i < 5; ++i) {
                pickArea.FillRect(4 * i, 4 * j, 4 * i + 4, 4 * j + 4,
                                  ksr::Rgb(50 * i, 50 * j, 255 - 40 * (i + j)));
            }
        }
        pickArea.FrameRect(8, 8, 12, 12, 0xA4A0A0);
        pick.OnMouseDown = [this](const MouseEvent&) { Application::SetCursor(Cursor::Cross); };
        pick.OnMouseMove = [this](const MouseEvent& e) {
            if (pick.MouseCaptured()) {
                Status("    " + std::to_string(e.ScreenX) + "," + std::to_string(e.ScreenY));
            }
        };
        pick.OnMouseUp = [this](const MouseEvent& e) {
            Application::SetCursor(Cursor::Default);
            Status("    離した位置 " + std::to_string(e.ScreenX) + "," + std::to_string(e.ScreenY));
        };

        colours.SetParent(&colourGroup);
        colours.SetBounds(8, 62, 146, 117);
        colours.AddItem(" 背景", 0x000000);
        colours.AddItem("*文字", 0x00FFFF);
        colours.AddItem(" 上昇", 0x0000FF);
        colours.AddItem(" 下降", 0xFF0000);
        colours.AddItem("■固定の項目", 0x000000);
        colours.AddItem(" ボタンの表面", ksr::SystemColour(15));
        colours.AddItem(" 選択", 0x0080FF);
        colours.AddItem(" 枠線", 0x808080);
        colours.SetItemMarked(3, true);
        colours.SetItemIndex(1);
        colours.SetHint("COLOR001 255,255,0 (#FFFF00)");
        colours.OnClick = [this] { Status("    行 " + std::to_string(colours.ItemIndex())); };
        colours.OnDblClick = [this] { OpenDialog(); };

        colourBox.SetParent(&colourGroup);
        colourBox.SetBounds(8, 183, 146, 22);
        colourBox.InsertItem(0, "カスタムカラー...", 0xFFFFFF);
        colourBox.InsertItem(1, "変更前の色", 0x00FFFF);
        colourBox.SetItemIndex(1);
        colourBox.SetHint("選択したカラー情報を変更します。");
        colourBox.OnChange = [this] {
            colours.SetItemColor(colours.ItemIndex(), colourBox.Selected());
        };

        // A second page: the swatch list and an edit box the user types in.
        sheet2.SetParent(&pages);
        sheet2.SetCaption("配色の管理");
        strips.SetParent(&sheet2);
        strips.SetBounds(3, 4, 311, 100);
        const auto strip = [](std::initializer_list<ksr::TColor> shown, const char* name) {
            SwatchRow row{name, {}};
            for (const ksr::TColor colour : shown) {
                row.Cells.push_back({colour, {}, 7});
            }
            row.Cells.push_back({ksr::kNoColour, name, 0});
            return row;
        };
        strips.SetRows({strip({0x000000, 0xFFFFFF, 0x0000FF, 0xFF0000}, "Default.CLR (使用中)"),
                        strip({0x400000, 0x800000}, "Blue.CLR"),
                        {"COLOR001 値上がり 255,128,0 → 255,0,0",
                         {{ksr::kNoColour, "COLOR001 値上がり", 0},
                          {0x0080FF, "255,128,0", 78},
                          {ksr::kNoColour, "→", 18},
                          {0x0000FF, "255,0,0", 78}}}});
        strips.SetHint("行ごとに色の見本と文字を並べる一覧");
        typed.SetParent(&sheet2);
        typed.SetBounds(3, 112, 200, 21);
        typed.SetReadOnly(false);
        typed.SetText("Mine");
        typed.OnChange = [this] { Status("    入力 " + typed.Text()); };

        bottom.SetParent(this);
        bottom.SetBounds(-1, 242, 328, 55);
        bottom.SetBevels(Bevel::None, Bevel::Raised, 2);
        topMost.SetParent(&bottom);
        topMost.SetBounds(19, 16, 110, 17);
        topMost.SetCaption("KSRを最前面表示");
        exitButton.SetParent(&bottom);
        exitButton.SetBounds(219, 11, 62, 25);
        exitButton.SetCaption("終了");
        exitButton.SetCancel(true);
        exitButton.OnClick = [this] { Close(); };
        about.SetParent(&bottom);
        about.SetBounds(287, 11, 25, 25);
        about.SetPicture(Picture::Bitmap(IDB_ABOUT));
        about.OnClick = [this] { OpenDialog(); };

        status.SetParent(this);
        status.SetBounds(0, 287, 327, 21);
        status.AddPanel(257, "    Zavaz-Ozi 起動中。MDI表示。");
        status.AddPanel(70);
        statusIcon.SetParent(&status);
        statusIcon.SetBounds(0, 4, 16, 16);
        statusIcon.SetStretch(true);
        statusIcon.SetPicture(Picture::FromIconHandle(
            reinterpret_cast<std::uintptr_t>(LoadIconW(nullptr, IDI_INFORMATION))));
        statusIcon.OnClick = [this] { Status("    アイコンをクリック"); };

        // The kinds the main window does not use.
        side.SetParent(this);
        side.SetBounds(333, 4, 181, 301);
        side.SetCaption("その他");
        processes.SetParent(&side);
        processes.SetBounds(8, 18, 165, 73);
        processes.SetItemHeight(13);
        processes.AddItem("Zavaz-Ozi トレーダー", "C:\\Zavaz\\Tool.exe");
        processes.AddItem("NetStockHighSpeed", "C:\\NSHS\\Tool.exe");
        processes.AddItem("", "C:\\Empty\\Tool.exe");
        processes.SetItemIndex(0);
        processes.OnClick = [this] { Status("    " + processes.ItemData(processes.ItemIndex())); };
        bold.SetParent(&side);
        bold.SetBounds(8, 100, 21, 13);
        FontSpec boldFont = bold.Font();
        boldFont.Bold = true;
        bold.SetFont(boldFont);
        bold.SetCaption("KSR");
        product.SetParent(&side);
        product.SetBounds(35, 100, 125, 13);
        product.SetCaption("Kestrune");
        version.SetParent(&side);
        version.SetBounds(8, 118, 38, 13);
        version.SetCaption("Version " KSR_VERSION_TEXT);
        link.SetParent(&side);
        link.SetBounds(8, 136, 123, 13);
        link.SetCaption("情報ページを開く");
        link.OnClick = [this] { Status("    リンクをクリック"); };
        wrap.SetParent(&side);
        wrap.SetBounds(8, 156, 165, 40);
        wrap.SetWordWrap(true);
        wrap.SetCaption("折り返すラベル: トレーディングツールが\nインストールされてません。");
        dialogButton.SetParent(&side);
        dialogButton.SetBounds(8, 205, 165, 25);
        dialogButton.SetCaption("ダイアログを開く...");
        dialogButton.SetDefault(true);
        dialogButton.OnClick = [this] { OpenDialog(); };
        failButton.SetParent(&side);
        failButton.SetBounds(8, 236, 165, 25);
        failButton.SetCaption("エラーを起こす");
        failButton.OnClick = [] { throw std::runtime_error("C:\\KSR.INI に書き込めません"); };
        disableBox.SetParent(&side);
        disableBox.SetBounds(8, 264, 165, 17);
        disableBox.SetCaption("カラーボックスを無効にする");
        disableBox.OnClick = [this] {
            const bool off = disableBox.Checked();
            colourBox.SetItemText(1, off ? "エラー。変更不可。" : "変更前の色");
            colourBox.SetColor(off ? kClSilver : kClWhite);
            colourBox.SetEnabled(!off);
        };
        hints.SetParent(&side);
        hints.SetBounds(8, 280, 165, 17);
        hints.SetCaption("ヒントを表示する");
        hints.SetChecked(true);
        hints.OnClick = [this] { SetShowHint(hints.Checked()); };

        OnMessage = [this](unsigned message, std::uintptr_t wParam, std::intptr_t) {
            if (message == WM_TIMER && wParam == kQuitTimer) {
                Application::Terminate();
                PostQuitMessage(0);
                return true;
            }
            return false;
        };
    }

    // Public because wWinMain starts the timer with this id.
    static constexpr std::uintptr_t kQuitTimer = 7;
    ExitLikeDialog dialog;

    // Waits in ShowModal until the dialog is closed, then shows the result as a number. The
    // buttons, the double click on colours and the WM_APP handler of wWinMain share it.
    void OpenDialog() {
        const int result = dialog.ShowModal();
        Status("    ダイアログの結果 " + std::to_string(result));
    }

private:
    // The boxes become children of bars, so top counts from the group's edge and bars needs its
    // parent first. Rows are 16 apart.
    void Check(CheckBox& box, int top, const char* caption, bool checked) {
        box.SetParent(&bars);
        box.SetBounds(10, top, 97, 17);
        box.SetCaption(caption);
        box.SetChecked(checked);
    }

    // A disabledId of 0 means there is no separate picture for the disabled state: paste brings
    // its own, find does not.
    void PlacePicture(BitmapButton& button, int left, int id, int disabledId, bool enabled) {
        button.SetParent(&colourGroup);
        button.SetBounds(left, 41, 20, 20);
        button.SetPicture(Picture::Bitmap(id));
        if (disabledId) {
            button.SetDisabledPicture(Picture::Bitmap(disabledId));
        }
        button.SetEnabled(enabled);
    }

    // Changes a copy of the present font, so the character set given in the constructor is kept.
    // The size comes from the position of fontSizeUD, not from the text of fontSize.
    void ShowSample() {
        FontSpec font = sample.Font();
        font.Name = fontName.Text();
        font.SetSize(fontSizeUD.Position());
        font.Bold = fontStyle.ItemIndex() == 1;
        sample.SetFont(font);
    }

    // Callers begin the text with four spaces, because statusIcon covers the first 16 units of the
    // panel.
    void Status(const std::string& text) { status.SetPanelText(0, text); }

    PageControl pages;
    TabSheet sheet;
    RadioGroup style;
    GroupBox bars;
    CheckBox toolBar, tabBar, tickerBar;
    GroupBox fontGroup;
    ComboBox fontName, fontStyle;
    Edit fontSize;
    UpDown fontSizeUD;
    Label sample;
    GroupBox colourGroup;
    ComboBox files;
    Panel clip;
    BitmapButton copy, paste, undo, find, pick;
    Image pickArea;
    ColorListBox colours;
    ColorBox colourBox;
    TabSheet sheet2;
    SwatchListBox strips;
    Edit typed;
    Panel bottom;
    CheckBox topMost;
    Button exitButton;
    BitmapButton about;
    StatusBar status;
    Image statusIcon;
    GroupBox side;
    ListBox processes;
    Label bold, product, version, wrap;
    LinkLabel link;
    Button dialogButton, failButton;
    CheckBox disableBox, hints;
};

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    bool withDialog = false;
    unsigned quitAfter = 0;
    for (int i = 1; i < __argc; ++i) {
        const std::wstring arg = __wargv[i];
        if (arg == L"--dialog") {
            withDialog = true;
        } else if (arg == L"--quit-after" && i + 1 < __argc) {
            // Takes the following argument as the value and steps over it. Text that is not a
            // number gives 0, which starts no timer.
            quitAfter = static_cast<unsigned>(std::wcstoul(__wargv[++i], nullptr, 10));
        }
    }
    ksr::ui::win32::Install("Gallery");
    GalleryForm form;
    // The window must exist before SetTimer: with a null handle Windows would ignore the id and
    // post WM_TIMER to the thread, where the form's OnMessage would not see it.
    form.Create();
    form.dialog.Create();
    if (quitAfter) {
        SetTimer(reinterpret_cast<HWND>(form.Handle()), GalleryForm::kQuitTimer, quitAfter,
                 nullptr);
    }
    if (withDialog) {
        // Posting lets the showing of the form finish first; the modal dialog then opens from the
        // message loop instead of inside OnShow.
        form.OnShow = [&form] {
            PostMessageW(reinterpret_cast<HWND>(form.Handle()), WM_APP, 0, 0);
        };
        // Keeps the handler set by the constructor. The new one passes other messages on to it, or
        // --quit-after would stop working together with --dialog.
        auto previous = form.OnMessage;
        form.OnMessage = [&form, previous](unsigned message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
            if (message == WM_APP) {
                form.OpenDialog();
                return true;
            }
            return previous(message, wParam, lParam);
        };
    }
    Application::Run(form);
    return 0;
}
