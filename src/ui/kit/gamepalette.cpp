#include "ui/kit/gamepalette.h"

#include <QWidget>
#include <array>

namespace uz {

namespace {

struct RoleColors
{
    QPalette::ColorRole role;
    QRgb active; // the inactive group is the same
    QRgb disabled;
};

// The window text stays black when disabled: the boards are designed so (the
// name of the duel's player not on turn stays black on its grey panel).
constexpr std::array<RoleColors, 20> Roles{{
    {QPalette::WindowText, 0xff000000, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
}};

} // namespace

QPalette gamePalette()
{
    // Made once; each caller gets a shared copy.
    static const QPalette palette = [] {
        QPalette made;
        for (const RoleColors &colors : Roles) {
            const QColor active = QColor::fromRgba(colors.active);
            made.setColor(QPalette::Active, colors.role, active);
            made.setColor(QPalette::Inactive, colors.role, active);
            made.setColor(QPalette::Disabled, colors.role, QColor::fromRgba(colors.disabled));
        }
        return made;
    }();
    return palette;
}

void useGamePalette(QWidget *window)
{
    window->setPalette(gamePalette());
}

} // namespace uz
