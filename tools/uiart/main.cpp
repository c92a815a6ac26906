// Writes every piece of the game's UI art to OUT_DIR as PNG, plus contact sheets of the icons on
// a light and a dark backdrop, so the art can be looked at and reviewed.
//   uiart docs/ui-art
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "engine/ui/art/Painter.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"

namespace {

using eng::art::ArtImage;
using game::ui::ButtonColor;
using game::ui::IconId;
using game::ui::UiArt;

// Returns false after printing the path to stderr, so the caller can carry on with the other
// images and still report the failure at the end.
bool Write(const std::filesystem::path& dir, const std::string& name, const ArtImage& img) {
    const auto rgba = img.ToRgba8();
    const std::string path = (dir / (name + ".png")).string();
    // The last argument is the row stride in bytes. Rows are tightly packed at four bytes a pixel,
    // so a 128-pixel icon has a stride of 512.
    if (!stbi_write_png(path.c_str(), img.width(), img.height(), 4, rgba.data(), img.width() * 4)) {
        std::fprintf(stderr, "uiart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

ArtImage Sheet(int size, glm::vec4 top, glm::vec4 bottom) {
    // Count is the enum's end marker, so a new icon placed before it joins the sheet without a
    // change here.
    const int n = static_cast<int>(IconId::Count), cols = 7, pad = size / 4;
    // Rounds up so a part-filled last row still gets its space: 15 icons would give (15 + 6) / 7 =
    // 3 rows.
    const int rows = (n + cols - 1) / cols;
    // The extra pad closes the right and bottom edges with the same margin as the left and top. At
    // size 128 the pad is 32 and the sheet is 7 * 160 + 32 = 1152 pixels wide.
    ArtImage sheet(cols * (size + pad) + pad, rows * (size + pad) + pad);
    eng::art::Painter p(sheet);
    p.Fill(eng::art::Shape::Rect({{0, 0}, {float(sheet.width()), float(sheet.height())}}),
           eng::art::Paint::Linear({0, 0}, {0, float(sheet.height())}, top, bottom));
    // Fills row by row. At size 128, icon 8 falls in column 1 of row 1 and is placed at (192,
    // 192).
    for (int i = 0; i < n; ++i)
        sheet.Composite(game::ui::IconArt::Draw(static_cast<IconId>(i), size), pad + (i % cols) * (size + pad),
                        pad + (i / cols) * (size + pad));
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "ui-art";
    std::error_code ec;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error. If it cannot be created, the writes below fail and set the exit code.
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    // kIconNames is indexed by enum value, so its order must match IconId. The &= does not
    // short-circuit, so one failed write does not stop the later ones.
    for (int i = 0; i < static_cast<int>(IconId::Count); ++i)
        ok &= Write(dir, "icon_" + std::string(game::ui::kIconNames[i]), game::ui::IconArt::Draw(static_cast<IconId>(i), 128));
    ok &= Write(dir, "icons_light", Sheet(128, eng::art::color::Hex(0xC9F0FF), eng::art::color::Hex(0xFFF8EC)));
    ok &= Write(dir, "icons_dark", Sheet(96, eng::art::color::Hex(0x4DA3FF), eng::art::color::Hex(0x7B3FF2)));
    ok &= Write(dir, "icons_small", Sheet(64, eng::art::color::Hex(0xFFF8EC), eng::art::color::Hex(0xFFE9C7)));
    ok &= Write(dir, "panel", UiArt::Panel().image);
    const std::pair<ButtonColor, const char*> colours[] = {{ButtonColor::Green, "green"},
                                                           {ButtonColor::Blue, "blue"},
                                                           {ButtonColor::Purple, "purple"},
                                                           {ButtonColor::GreyPink, "greypink"},
                                                           {ButtonColor::Gold, "gold"}};
    for (const auto& [c, name] : colours) {
        ok &= Write(dir, std::string("button_") + name, UiArt::PillButton(c).image);
        ok &= Write(dir, std::string("button_") + name + "_pressed", UiArt::PillButton(c, true).image);
        ok &= Write(dir, std::string("round_") + name, UiArt::RoundButton(c).image);
    }
    ok &= Write(dir, "ribbon_red", UiArt::Ribbon(game::ui::Palette::red));
    ok &= Write(dir, "ribbon_purple", UiArt::Ribbon(game::ui::Palette::purpleBottom));
    ok &= Write(dir, "chip", UiArt::CurrencyChip().image);
    ok &= Write(dir, "bar_track", UiArt::BarTrack().image);
    ok &= Write(dir, "bar_fill", UiArt::BarFill(game::ui::Palette::greenTop, game::ui::Palette::greenBottom).image);
    ok &= Write(dir, "textfield", UiArt::TextField(false).image);
    ok &= Write(dir, "textfield_focused", UiArt::TextField(true).image);
    ok &= Write(dir, "card", UiArt::Card(eng::art::color::Hex(0x7FD3FF), eng::art::color::Hex(0x6BD35A)));
    ok &= Write(dir, "backdrop", UiArt::Backdrop(eng::art::color::Hex(0x4DA3FF), eng::art::color::Hex(0xA46BFF)));
    std::printf("uiart: wrote the art set to %s\n", dir.string().c_str());
    // One failed write anywhere is enough for exit code 1.
    return ok ? 0 : 1;
}
