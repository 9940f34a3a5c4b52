#pragma once
// Controls that hold others: page control and its pages, group box, panel,
// and the status bar.
#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace ksr::ui {

// A page of a page control. Its bounds are the page control's display area
// (set by the page control); children are placed relative to it.
class TabSheet : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The caption only: the page control gives the place.
    void TakeDesign(const design::ControlDesign& row) override;

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
};

class PageControl : public Control {
public:
    // Headless display area inside the page control's bounds (the tabs on
    // top, a thin frame around); a peer places pages by the real tab control.
    static constexpr int kPageLeft = 4;
    static constexpr int kPageTop = 24;
    static constexpr int kPageRight = 4;
    static constexpr int kPageBottom = 4;

    int PageCount() const;
    TabSheet* Page(int index) const;
    int ActivePageIndex() const { return activePage_; }
    void SetActivePageIndex(int index);

protected:
    // The active page's caption: the tabs show only that one here.
    std::string ShownCaption() const override;
    void SizeChanged() override;
    void ChildAdded(Control& child) override;

private:
    void PlacePages();
    int activePage_ = 0;
};

class GroupBox : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void TakeDesign(const design::ControlDesign& row) override;

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
};

enum class Bevel { None, Lowered, Raised };

class Panel : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    void TakeDesign(const design::ControlDesign& row) override;
    Bevel BevelInner() const { return inner_; }
    Bevel BevelOuter() const { return outer_; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevels(Bevel inner, Bevel outer, int width);

protected:
    std::string ShownCaption() const override { return caption_; }

private:
    std::string caption_;
    Bevel inner_ = Bevel::None;
    Bevel outer_ = Bevel::Raised;
    int bevelWidth_ = 1;
};

struct StatusPanel {
    int Width = 0;
    std::string Text;
};

// Status bar with panels and no size grip. It may hold child controls (a
// small image). OnResize runs when its size changes and when its form is
// first shown, as the real bar gets its size then.
class StatusBar : public Control {
public:
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void AddPanel(int width, std::string text = {});
    int PanelWidth(int index) const;
    void SetPanelWidth(int index, int width);
    const std::string& PanelText(int index) const;
    void SetPanelText(int index, std::string text);

    std::function<void()> OnResize;

protected:
    void SizeChanged() override;
    void FormFirstShown() override;

private:
    const StatusPanel& At(int index) const;
    std::vector<StatusPanel> panels_;
};

} // namespace ksr::ui
