/*
 * Builds the node trees of the outfits shop and its popups in code and hands the menu components
 * pointers to the parts they change later. BuildShop makes the menu first, then calls the Build
 * helpers, which add nodes and write into the menu's arrays and lists. Nodes added later lie above
 * earlier siblings, so the order of the calls decides what is drawn on top and pressed first.
 * Button listeners hold a Ref to their menu and test it before calling. Pictures are painted at a
 * pixel size and shown at a size in layout units, so most helpers take both.
 */
#include "game/shop/OutfitsShopBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CostumeCatalog.h"
#include "game/core/AdNotReadyPopUp.h"
#include "game/core/UiConfetti.h"
#include "game/shop/CooldownController.h"
#include "game/shop/LegendryPopUp.h"
#include "game/shop/NewOutfitsMenu.h"
#include "game/shop/OutfitIconArt.h"
#include "game/shop/OutfitPageTouchArea.h"
#include "game/shop/OutfitSelector.h"
#include "game/shop/OutfitsMenu.h"
#include "game/shop/PanelScroller.h"
#include "game/shop/SuperRarePopUp.h"
#include "game/shop/TabsSelection.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"

namespace game {
namespace {

using eng::FontFace;
using eng::GameObject;
using eng::Label;
using eng::RectTransform;
using eng::Transform;
using eng::UiImage;
using ui::ArtSprites;
using ui::ButtonColor;
using ui::IconId;
using ui::Node;
using ui::Palette;
using ui::Stretch;
using ui::Text;
using ui::UiArt;
namespace color = eng::art::color;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kBannerRoom = 48.0f + 170.0f;  // the ad banner's strip and the safe margin
constexpr float kColumnX = 407.0f;               // the side columns beside the character
// The icons are painted a little finer than they are shown: 200 pixels over 176 units is about
// 1.14 pixels a unit.
constexpr float kIconPx = 200.0f, kIconUnits = 176.0f;
constexpr float kTileW = 240.0f, kTileH = 215.0f;
// Columns 285 apart leave 45 units between tiles 240 wide; rows 222 apart leave 7 between tiles
// 215 high. The tap marks in BuildPages are derived from these same values, so they follow a
// change here.
constexpr float kColumnStep = 285.0f, kTopRowY = 92.0f, kBottomRowY = -130.0f;
constexpr float kPageWidth = 1100.0f;  // wider than the screen: neighbouring pages wait off it

// These names are keys: each goes into Scrollables::tabName and is also what the tab button passes
// to TabPressed, so both must come from this array. The order must follow the values of TabType,
// because the loops cast the same index to it.
constexpr const char* kTabNames[3] = {"Head", "Body", "Legs"};
constexpr const char* kTabLabels[3] = {"HEAD", "BODY", "LEGS"};
constexpr const char* kPageTitles[3] = {"COMMON", "RARE", "EPIC"};

Label& TextAt(Transform& parent, const std::string& text, glm::vec2 pos, glm::vec2 size, FontFace face, float fontSize,
              glm::vec4 colour, float outline = 0.0f) {
    RectTransform& rt = Node("Text", parent, kCentre, pos, size);
    return Text(rt, text, face, fontSize, colour, outline);
}

// The caller adds the listener to the returned button. Only the pill art takes presses here, so it
// must stay a raycast target.
eng::Button& Pill(Transform& parent, const std::string& name, const std::string& text, ButtonColor colour, glm::vec2 pos,
                  glm::vec2 size, float fontSize) {
    RectTransform& rt = Node(name, parent, kCentre, pos, size);
    UiImage& art = ui::Art(rt, UiArt::PillButton(colour, false, size));
    art.raycastTarget = true;
    eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
    RectTransform& label = Stretch("Label", rt.transform());
    label.SetAnchoredPosition({0, 6});
    Text(label, text, FontFace::Display, fontSize, Palette::white, 5);
    return button;
}

// A rounded square button (the side columns): art, a picture, a caption under it.
eng::Button& SquareButton(Transform& parent, const std::string& name, ButtonColor colour, glm::vec2 pos, glm::vec2 size) {
    RectTransform& rt = Node(name, parent, kCentre, pos, size);
    UiImage& art = ui::Art(rt, UiArt::PillButton(colour, false, size));
    art.raycastTarget = true;
    return rt.gameObject().AddComponent<eng::Button>();
}

// The sprite's scale is pixels divided by units: an image 200 pixels wide meant for 176 units gets
// about 1.14. Only the width counts, so the height follows from the picture's own proportions.
std::shared_ptr<eng::UiSprite> Sprite(const eng::art::ArtImage& image, float units) {
    return ArtSprites::Sprite(image, static_cast<float>(image.width()) / units);
}

// The tab pictures: the chosen tab lit purple, the others cream.
eng::art::ArtImage DrawTabArt(bool active) {
    eng::art::ArtImage img(200, 176);
    // Two pixels to a drawing unit make the 200 by 176 image a sheet of 100 by 88. The box keeps 5
    // units free on each side, which leaves room for the navy rim that grows it by 2.5.
    eng::art::Painter p(img, 2.0f);
    const auto box = eng::art::Shape::RoundedRect({{5, 5}, {95, 83}}, 18);
    p.Shadow(box, {0, 3}, 4, color::Hex(0x1B1F3B, 0.35f));
    p.Fill(box.Grow(2.5f), Palette::navy);
    if (active) {
        p.Fill(box, eng::art::Paint::Linear({0, 5}, {0, 83}, Palette::purpleTop, Palette::purpleBottom));
        // A translucent white band near the top gives the chosen tab a shine; the cream tab goes
        // without.
        p.Fill(eng::art::Shape::RoundedRect({{11, 9}, {89, 32}}, 12), color::WithAlpha(Palette::white, 0.25f));
    } else {
        p.Fill(box, eng::art::Paint::Linear({0, 5}, {0, 83}, Palette::creamLight, Palette::creamShade));
    }
    return img;
}

// The cache key has to tell apart whatever changes the drawing. Here that is only the flag, so two
// fixed keys are enough; a new parameter would need its own part in the key.
eng::art::ArtImage TabArt(bool active) {
    return eng::art::ArtCache::Get(active ? "ShopTab|1" : "ShopTab|0", [active] { return DrawTabArt(active); });
}

// A small round dot (the page dots and the character button's reminder).
eng::art::ArtImage Dot(glm::vec4 fill, int px = 40) {
    // Size and fill both go into the key, since either one changes the picture.
    return eng::art::ArtCache::Get(UiArt::Recipe("ShopDot", {float(px)}, {fill}), [fill, px] {
        eng::art::ArtImage img(px, px);
        // The scale maps a sheet of 100 by 100 onto any pixel size, so the circles below keep
        // their proportions. The navy rim is 44 - 34 = 10 units wide, which is 4 pixels when px is
        // 40.
        eng::art::Painter p(img, static_cast<float>(px) / 100.0f);
        p.Fill(eng::art::Shape::Circle({50, 50}, 44), Palette::navy);
        p.Fill(eng::art::Shape::Circle({50, 50}, 34), fill);
        return img;
    });
}

// The character button's face.
eng::art::ArtImage CharacterFace() {
    return eng::art::ArtCache::Get("ShopCharacterFace", [] {
        eng::art::ArtImage face(120, 120);
        eng::art::Painter p(face, 1.2f);
        // Painted from back to front: the navy disc, 4 units larger than the face, leaves a rim
        // once the skin covers its middle.
        p.Fill(eng::art::Shape::Circle({50, 48}, 30).Grow(4), Palette::navy);
        p.Fill(eng::art::Shape::Circle({50, 48}, 30), eng::art::Paint::Linear({0, 18}, {0, 78}, color::Hex(0xFFD9B8), color::Hex(0xF2B48C)));
        p.Fill(eng::art::Shape::Circle({40, 46}, 4), Palette::navy);
        p.Fill(eng::art::Shape::Circle({60, 46}, 4), Palette::navy);
        p.Fill(eng::art::Shape::Arc({50, 54}, 9, 3, 20, 160), Palette::navy);
        return face;
    });
}

// Shows an image at a given width, with the height taken from its proportions. It never takes
// presses, so a picture on a button lets them reach the button's own art.
UiImage& PictureNode(const std::string& name, Transform& parent, glm::vec2 pos, const eng::art::ArtImage& image, float units,
                     bool active = true) {
    RectTransform& rt = Node(name, parent, kCentre, pos, {units, units * image.height() / image.width()}, kCentre, active);
    UiImage& img = rt.gameObject().AddComponent<UiImage>();
    img.sprite = Sprite(image, units);
    img.raycastTarget = false;
    return img;
}

// Registers an element with the menu to grow from nothing to full size: the first vector is a
// scale of zero in x and y, the second is the full scale. Call it once for each element.
void PopIn(BaseMenu& menu, Transform& element) {
    menu.animatedScaledElements.push_back(MoveableElement{&element, 0.5f, glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f)});
}

// ---- The strip of pages ----

void BuildPages(OutfitsMenu& menu, RectTransform& panel) {
    eng::Ref<OutfitsMenu> ref(menu);
    // The strip sits as far below the panel's centre as the pages sit above the strip's, so the
    // two offsets cancel and the pages end up centred. PanelScroller::Init puts a page at height
    // kRestY again, so changing only one of the two would shift the pages.
    RectTransform& strip = Node("Strip", panel.transform(), kCentre, {0, -PanelScroller::kRestY}, {10, 10});
    std::vector<eng::Ref<PanelScroller>> pages;
    // Sized before the loops because the tiles are stored by outfit index, not appended. places is
    // a scratch list that links the images to the tab entries further down.
    menu.outfitButtons.resize(OutfitsMenu::kOutfits);
    std::vector<UiImage*> places(OutfitsMenu::kOutfits, nullptr);
    for (int p = 0; p < OutfitsMenu::kPages; ++p) {
        // Page 0 starts in the middle and the others wait at 1100 and 2200 to its right.
        // PanelScroller::Init reads the distance between pages from the page's own width, so the
        // spacing and the width must stay the same constant.
        RectTransform& page = Node(std::string("Page ") + kPageTitles[p], strip.transform(), kCentre, {kPageWidth * p, PanelScroller::kRestY},
                                   {kPageWidth, 600});
        auto& scroller = page.gameObject().AddComponent<PanelScroller>();
        scroller.panelIndex = p;
        pages.emplace_back(scroller);
        RectTransform& title = Node("Title", page.transform(), kCentre, {0, 240}, {400, 72});
        ui::Art(title, UiArt::CurrencyChip());
        const glm::vec4 titleColour = p == 0 ? color::Hex(0x9CC8FF) : p == 1 ? color::Hex(0xD2B0FF) : Palette::gold;
        Text(title, kPageTitles[p], FontFace::Display, 52, titleColour, 5);
        for (int i = 0; i < OutfitsMenu::kPerPage; ++i) {
            const int index = OutfitsMenu::kPerPage * p + i;
            // Three tiles to a row. For i = 4, 4 % 3 - 1 is 0 and i is not below 3, giving the
            // middle of the bottom row at (0, -130); i = 2 gives (285, 92).
            const glm::vec2 at{(i % 3 - 1) * kColumnStep, i < 3 ? kTopRowY : kBottomRowY};
            RectTransform& tile = Node("Outfit " + std::to_string(index), page.transform(), kCentre, at, {kTileW, kTileH});
            UiImage& back = tile.gameObject().AddComponent<UiImage>();
            back.sprite = Sprite(OutfitIconArt::Tile(CostumeCatalog::RarityOf(index)), kTileW);
            // None of the images in a tile takes presses; they go to the PageArea built at the end
            // of this function.
            back.raycastTarget = false;
            // The ring starts hidden. It is 16 units wider than the tile, so 8 show on each side
            // when it is switched on.
            UiImage& ring = PictureNode("Outline", tile.transform(), {0, 0}, OutfitIconArt::Outline(), kTileW + 16, false);
            RectTransform& frame = Node("IconFrame", tile.transform(), kCentre, {0, 16}, {kIconUnits, kIconUnits});
            RectTransform& icon = Node("Icon", frame.transform(), kCentre, {0, 0}, {kIconUnits, kIconUnits});
            UiImage& place = icon.gameObject().AddComponent<UiImage>();
            place.raycastTarget = false;
            places[static_cast<size_t>(index)] = &place;
            tile.gameObject().AddComponent<eng::Button>();
            auto& selector = tile.gameObject().AddComponent<OutfitSelector>();
            // The selector needs its outline, its menu and its index, and the index must equal its
            // position in menu.outfitButtons.
            selector.outline = &ring.gameObject();
            selector.outfitsMenu = ref;
            selector.outfitIndex = index;
            menu.outfitButtons[static_cast<size_t>(index)] = &selector;
            scroller.items.emplace_back(place);
        }
    }
    // One set of page objects serves the three tabs; each tab brings its own pictures.
    for (int t = 0; t < 3; ++t) {
        const TabType slot = static_cast<TabType>(t);
        Scrollables tab;
        tab.tabName = kTabNames[t];
        // Each tab gets the same list of page references, so scrolling a page moves it for all
        // three tabs.
        tab.panels = pages;
        // Read by index up to kOutfits - 1 with no size check, so every slot's list must hold at
        // least that many pieces.
        const auto& pieces = CostumeCatalog::Pieces(slot);
        for (int i = 0; i < OutfitsMenu::kOutfits; ++i) {
            OutfitsDatabase entry;
            entry.name = pieces[static_cast<size_t>(i)].name;
            entry.outline = menu.outfitButtons[static_cast<size_t>(i)]->outline;
            // Entries with the same index in different tabs point to the same image and outline;
            // only their names and sprites differ. The image gets no sprite during the build, so
            // showing a tab means putting its sprites into these shared images.
            entry.iconPlace = places[static_cast<size_t>(i)];
            entry.icon = Sprite(OutfitIconArt::Draw(slot, i, false, static_cast<int>(kIconPx)), kIconUnits);
            // The same piece is drawn a second time in its locked form, at equal size, so the two
            // sprites can replace each other without a change of layout.
            entry.lockImage = Sprite(OutfitIconArt::Draw(slot, i, true, static_cast<int>(kIconPx)), kIconUnits);
            entry.rarity = CostumeCatalog::RarityOf(i);
            tab.outfits.push_back(std::move(entry));
        }
        menu.scrollables.push_back(std::move(tab));
    }
    // The row and column of a tap: between the columns and between the rows.
    const float midY = (kTopRowY + kBottomRowY) * 0.5f;
    // The marks stand at x -142.5 and 142.5, halfway between columns at -285, 0 and 285, and at y
    // -19, halfway between the rows. A point at (200, -60) is right of both and below them, so it
    // falls on the tile with i = 5.
    menu.centerRefLeft = &Node("CenterRefLeft", panel.transform(), kCentre, {-kColumnStep * 0.5f, midY}, {4, 4});
    menu.centerRefRight = &Node("CenterRefRight", panel.transform(), kCentre, {kColumnStep * 0.5f, midY}, {4, 4});
    // The page area takes every press on the pages (drags start anywhere on them).
    RectTransform& area = Node("PageArea", panel.transform(), kCentre, {0, midY}, {1000, 470});
    // Added after the strip, so it lies over the tiles. It reaches from y 216 down to -254, while
    // the tiles span 199.5 to -237.5, so both rows are covered.
    UiImage& catcher = area.gameObject().AddComponent<UiImage>();
    // Fully transparent: the image is there to be hit, not seen.
    catcher.color = glm::vec4(1, 1, 1, 0);
    catcher.raycastTarget = true;
    area.gameObject().AddComponent<OutfitPageTouchArea>().menu = ref;
}

// Must run after BuildPages. The arrows reach in to x 406 on either side, inside the 1000 wide
// PageArea, and would lie under it if they were built first.
void BuildPageControls(OutfitsMenu& menu, RectTransform& panel) {
    eng::Ref<OutfitsMenu> ref(menu);
    for (int k = 0; k < OutfitsMenu::kPages; ++k) {
        // For k = 0, 1 and 2 the dots stand at x -56, 0 and 56, one for each page.
        const glm::vec2 at{(k - 1) * 56.0f, -266.0f};
        PictureNode("DotBase", panel.transform(), at, Dot(color::Hex(0xD9CBB4)), 34);
        // Only the purple dot is handed to the menu. At 40 units it covers the 34 unit base below
        // it, and the base remains when the purple one is hidden.
        menu.dots[static_cast<size_t>(k)] = &PictureNode("Dot " + std::to_string(k), panel.transform(), at, Dot(Palette::playerPurple), 40).gameObject();
    }
    auto arrow = [&](const char* name, float x, bool flip) -> eng::Button& {
        // The height of -19 is the middle between the two rows of tiles.
        RectTransform& rt = Node(name, panel.transform(), kCentre, {x, -19}, {104, 104});
        UiImage& art = ui::Art(rt, UiArt::RoundButton(ButtonColor::Blue, false, 104));
        art.raycastTarget = true;
        eng::Button& button = rt.gameObject().AddComponent<eng::Button>();
        RectTransform& glyph = Node("Icon", rt.transform(), kCentre, {0, 4}, {60, 60});
        ui::Picture(glyph, ui::IconArt::Draw(IconId::Back, 75), 75.0f / 60.0f);
        // Both arrows use the same Back glyph; a negative x scale mirrors the whole button to make
        // it point the other way.
        if (flip) rt.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        return button;
    };
    eng::Button& prev = arrow("PreviousPageButton", -458, false);
    // The sign tells which way the pages move, as in PanelScroller::AnimatePanel: to see the
    // previous page, which waits on the left, the strip moves right by +1. The next button
    // therefore passes -1.
    prev.onClick.AddListener([ref] { if (ref) ref->ScrollPanels(1); });
    menu.previousButton = &prev.gameObject();
    eng::Button& next = arrow("NextPageButton", 458, true);
    next.onClick.AddListener([ref] { if (ref) ref->ScrollPanels(-1); });
    menu.nextButton = &next.gameObject();
}

void BuildTabs(OutfitsMenu& menu, RectTransform& root) {
    eng::Ref<OutfitsMenu> ref(menu);
    // The art is 200 by 176 pixels, so at 170 units wide it comes out about 150 high, the size of
    // the tab nodes below.
    menu.activeTabSprite = Sprite(TabArt(true), 170);
    menu.inactiveTabSprite = Sprite(TabArt(false), 170);
    static constexpr int kShowcase[3] = {1, 1, 1};  // the piece each tab shows as its picture
    for (int t = 0; t < 3; ++t) {
        RectTransform& rt = Node(std::string(kTabNames[t]) + "Tab", root.transform(), kCentre, {-kColumnX, 470.0f - 165.0f * t}, {170, 150});
        UiImage& image = rt.gameObject().AddComponent<UiImage>();
        // Every tab starts unlit, whichever one is opened first; the menu keeps both sprites and
        // the tab images so it can light one.
        image.sprite = menu.inactiveTabSprite;
        image.raycastTarget = true;
        menu.tabImages[static_cast<size_t>(t)] = &image;
        PictureNode("Icon", rt.transform(), {0, 14}, OutfitIconArt::Draw(static_cast<TabType>(t), kShowcase[t], false, 120), 100);
        TextAt(rt.transform(), kTabLabels[t], {0, -50}, {160, 44}, FontFace::Display, 34, Palette::white, 4);
        // TabsSelection passes on the UiImage of its own object, so it has to sit on the node that
        // carries the tab image. The name is copied into the listener because the loop variable is
        // gone by the time of a press.
        auto& selection = rt.gameObject().AddComponent<TabsSelection>();
        selection.outfitsMenu = ref;
        eng::Ref<TabsSelection> sref(selection);
        const std::string name = kTabNames[t];
        rt.gameObject().AddComponent<eng::Button>().onClick.AddListener([sref, name] { if (sref) sref->TabPressed(name); });
        // Starts hidden, near the tab's upper right corner: the tab reaches to (85, 75) and the
        // badge is centred at (70, 62).
        RectTransform& badge = Node("Badge", rt.transform(), kCentre, {70, 62}, {56, 56}, kCentre, false);
        badge.gameObject().AddComponent<UiImage>().sprite = ArtSprites::Sprite(ui::IconArt::Draw(IconId::StarLit, 70), 70.0f / 56.0f);
        menu.notifBadges[static_cast<size_t>(t)] = &badge.gameObject();
        PopIn(menu, rt.transform());
    }
}

void BuildSideButtons(OutfitsMenu& menu, RectTransform& root) {
    eng::Ref<OutfitsMenu> ref(menu);
    // Character selection.
    eng::Button& character = SquareButton(root.transform(), "CharacterSelectionButton", ButtonColor::Blue, {kColumnX, 470}, {170, 150});
    character.onClick.AddListener([ref] { if (ref) ref->GoToCharacterSelection(); });
    PictureNode("Face", character.transform(), {0, 18}, CharacterFace(), 84);
    TextAt(character.transform(), "CHARACTER", {0, -46}, {170, 40}, FontFace::Display, 28, Palette::white, 4);
    // Starts hidden, like the tab badges, and is handed to the menu to switch on.
    RectTransform& dot = Node("NewDot", character.transform(), kCentre, {70, 60}, {44, 44}, kCentre, false);
    dot.gameObject().AddComponent<UiImage>().sprite = ArtSprites::Sprite(Dot(Palette::red, 56), 56.0f / 44.0f);
    menu.characterSelectionDot = &dot.gameObject();
    PopIn(menu, character.transform());

    // The name, and its edit button.
    eng::Button& name = SquareButton(root.transform(), "ShopNameButton", ButtonColor::Blue, {kColumnX, 305}, {170, 150});
    name.onClick.AddListener([ref] { if (ref) ref->ChangePlayerName(); });
    // "Me" is only the starting text; the menu keeps the label so that it can show the player's
    // name.
    menu.nameText = &TextAt(name.transform(), "Me", {0, 18}, {160, 60}, FontFace::Display, 44, Palette::white, 5);
    TextAt(name.transform(), "EDIT NAME", {0, -46}, {170, 40}, FontFace::Display, 28, Palette::white, 4);
    PopIn(menu, name.transform());

    // The watch-video button: 250 cash, then a cooldown.
    eng::Button& video = SquareButton(root.transform(), "WatchVideoButton", ButtonColor::Purple, {kColumnX, 135}, {200, 165});
    video.onClick.AddListener([ref] { if (ref) ref->WatchVideo(); });
    menu.watchVideoButton = &video;
    menu.watchVideoButtonObj = &video.gameObject();
    // The button has two faces laid over each other, the reward here and the cooldown below. The
    // menu gets both objects so that one can be shown in place of the other.
    RectTransform& reward = Stretch("AdRewardContent", video.transform());
    PictureNode("Play", reward.transform(), {0, 36}, ui::IconArt::Draw(IconId::Play, 90), 66);
    RectTransform& amount = Node("Amount", reward.transform(), kCentre, {0, -34}, {190, 60});
    menu.videoCurrencyImage = &PictureNode("Currency", amount.transform(), {-58, 0}, ui::IconArt::Draw(IconId::Cash, 60), 48);
    // The amount is taken from the menu's constant, so the label follows when kVideoCash changes.
    TextAt(amount.transform(), "+" + std::to_string(OutfitsMenu::kVideoCash), {24, 0}, {130, 60}, FontFace::Display, 46, Palette::gold, 5);
    menu.adRewardContent = &reward.gameObject();
    RectTransform& cooldown = Stretch("CooldownContent", video.transform(), false);
    menu.cooldownText = &TextAt(cooldown.transform(), "", {0, 6}, {196, 150}, FontFace::Display, 30, Palette::white, 4);
    menu.cooldownText->wrap = false;
    menu.cooldownContent = &cooldown.gameObject();
    PopIn(menu, video.transform());

    // Unlock random, with its price.
    eng::Button& unlock = SquareButton(root.transform(), "UnlockRandomButton", ButtonColor::Green, {kColumnX, -52}, {200, 165});
    unlock.onClick.AddListener([ref] { if (ref) ref->UnlockRandom(); });
    TextAt(unlock.transform(), "UNLOCK", {0, 44}, {190, 50}, FontFace::Display, 42, Palette::white, 5);
    TextAt(unlock.transform(), "RANDOM", {0, 6}, {190, 40}, FontFace::Display, 32, Palette::white, 4);
    RectTransform& price = Node("Price", unlock.transform(), kCentre, {0, -44}, {190, 60});
    ui::Art(price, UiArt::CurrencyChip());
    // Begins with the cash picture and a price of 0, both placeholders for the menu to replace,
    // since a page may be priced in diamonds.
    menu.unlockCurrencyImage = &PictureNode("Currency", price.transform(), {-62, 0}, ui::IconArt::Draw(IconId::Cash, 60), 48);
    menu.priceText = &TextAt(price.transform(), "0", {22, 0}, {130, 56}, FontFace::Display, 44, Palette::gold, 4);
    menu.unlockRandomButton = &unlock.gameObject();
    PopIn(menu, unlock.transform());

    // One sprite for each currency the prices use, with the same 60 pixels over 48 units as the
    // pictures above, so a swap keeps the size.
    menu.currencyImages = {CurrencyImage{CurrencyType::cash, Sprite(ui::IconArt::Draw(IconId::Cash, 60), 48)},
                           CurrencyImage{CurrencyType::diamond, Sprite(ui::IconArt::Draw(IconId::Diamond, 60), 48)}};
}

void BuildNameField(OutfitsMenu& menu, RectTransform& root) {
    // Hidden until needed. At 560 wide it reaches x -280 and 280, and so fits between the side
    // columns, whose buttons at this height begin 322 from the centre.
    RectTransform& fieldRt = Node("ShopNameField", root.transform(), kCentre, {0, 500}, {560, 120}, kCentre, false);
    UiImage& fieldArt = ui::Art(fieldRt, UiArt::TextField(true));
    fieldArt.raycastTarget = true;
    auto& field = fieldRt.gameObject().AddComponent<eng::InputField>();
    RectTransform& textRt = Stretch("Text", fieldRt.transform());
    field.textComponent = &Text(textRt, "", FontFace::Display, 64, Palette::navy, 0);
    RectTransform& hint = Stretch("Placeholder", fieldRt.transform());
    // The hint fills the same area as the typed text and is faint navy, so it can't be mistaken
    // for a name.
    field.placeholder = &Text(hint, "YOUR NAME", FontFace::Display, 58, color::WithAlpha(Palette::navy, 0.35f), 0);
    menu.nameInput = &field;
}

}  // namespace

// The entries stand in page order, the same as kPageTitles. By the rule given at RarityPriceInfo,
// a rare outfit with two already unlocked on its page costs 1000 + 2 x 250 = 1500 cash.
void OutfitsShopBuilder::ConfigurePrices(OutfitsMenu& menu) {
    menu.rarityPriceInfo = {RarityPriceInfo{"Common", CurrencyType::cash, 300, 100},
                            RarityPriceInfo{"Rare", CurrencyType::cash, 1000, 250},
                            RarityPriceInfo{"Epic", CurrencyType::diamond, 20, 10}};
}

// The menu component and its prices come before the helpers, which all write into it. The panel,
// tabs, side buttons and name field are added in that order, so the name field lies on top of the
// others.
OutfitsMenu& OutfitsShopBuilder::BuildShop(eng::Transform& canvas, CharacterHandler& character) {
    RectTransform& root = Stretch("Outfits", canvas, false);
    auto& menu = root.gameObject().AddComponent<OutfitsMenu>();
    menu.menuTitle = "OUTFITS";
    menu.deactivationTime = 0.5f;
    menu.mainMenuCharacter = &character;
    menu.timeToScroll = 0.3f;
    ConfigurePrices(menu);
    for (int t = 0; t < 3; ++t) {
        // Three components of one type share this object, so a lookup by type could not tell them
        // apart. Reach them through menu.cooldownControllers, where the index is the value of the
        // tab type.
        auto& controller = root.gameObject().AddComponent<CooldownController>();
        controller.tabType = static_cast<TabType>(t);
        menu.cooldownControllers[static_cast<size_t>(t)] = &controller;
    }

    // Anchored to the middle of the bottom edge. Half of its height of 600 plus kBannerRoom puts
    // the centre at 518, which leaves the 218 units below the panel free.
    RectTransform& panel = Node("ShopPanel", root.transform(), {0.5f, 0}, {0, kBannerRoom + 300}, {1000, 600});
    ui::Art(panel, UiArt::Panel());
    PopIn(menu, panel.transform());
    BuildPages(menu, panel);
    BuildPageControls(menu, panel);
    BuildTabs(menu, root);
    BuildSideButtons(menu, root);
    BuildNameField(menu, root);

    RectTransform& confetti = Node("ConfettiPoint", root.transform(), kCentre, {0, 160}, {10, 10});
    menu.confettiPoint = &confetti.transform();
    // Each call makes a new burst under the given parent and returns its object. The count is set
    // before Play so that the burst starts with it.
    menu.confettiEffect = [](eng::Transform& parent) -> GameObject& {
        GameObject& go = GameObject::Create("UnlockConfetti", &parent);
        RectTransform::Of(go).SetSizeDelta({10, 10});
        auto& burst = go.AddComponent<UiConfetti>();
        burst.count = 70;
        burst.Play();
        return go;
    };
    return menu;
}

// ---- The popups that lead to the shop ----
namespace {

// Menu must offer ShowMe() and the BaseMenu fields used here, deactivationTime and
// animatedScaledElements. The showcase index picks both the piece that is drawn and the rarity of
// the tile behind it.
template <typename Menu>
Menu& OfferPopup(Transform& popups, const std::string& name, const std::string& title, const std::string& body, TabType slot,
                 int showcase, glm::vec4 ribbon) {
    RectTransform& root = Stretch(name, popups, false);
    RectTransform& dim = Stretch("Dim", root.transform());
    UiImage& shade = dim.gameObject().AddComponent<UiImage>();
    shade.color = color::WithAlpha(Palette::navy, 0.6f);
    // The shade takes the presses that miss the panel, so nothing behind the popup reacts. It is
    // added before the panel to stay under it, and it is not registered with PopIn, so it covers
    // the screen at full size while the panel grows.
    shade.raycastTarget = true;
    auto& menu = root.gameObject().AddComponent<Menu>();
    menu.deactivationTime = 0.4f;
    RectTransform& panel = Node("Panel", root.transform(), kCentre, {0, 0}, {880, 900});
    ui::Art(panel, UiArt::Panel());
    PopIn(menu, panel.transform());
    RectTransform& banner = Node("Ribbon", panel.transform(), kCentre, {0, 420}, {860, 180});
    ui::Picture(banner, UiArt::Ribbon(ribbon, {860, 180}), 1.0f);
    TextAt(banner.transform(), title, {0, 14}, {700, 110}, FontFace::Display, 80, Palette::white, 6);
    RectTransform& rays = Node("Rays", panel.transform(), kCentre, {0, 110}, {560, 560});
    // Painted at 420 pixels and stretched over 560 units, 0.75 pixels a unit. The rays come before
    // the showcase tile so that they shine from behind it.
    ui::Picture(rays, ui::Rays(420), 420.0f / 560.0f);
    RectTransform& tile = Node("Showcase", panel.transform(), kCentre, {0, 110}, {kTileW * 1.3f, kTileH * 1.3f});
    tile.gameObject().AddComponent<UiImage>().sprite = Sprite(OutfitIconArt::Tile(CostumeCatalog::RarityOf(showcase), 340), kTileW * 1.3f);
    PictureNode("Icon", tile.transform(), {0, 20}, OutfitIconArt::Draw(slot, showcase, false, 260), 230);
    Label& text = TextAt(panel.transform(), body, {0, -180}, {760, 150}, FontFace::Body, 46, color::Hex(0x4A4F75), 0);
    text.wrap = true;
    eng::Ref<Menu> ref(menu);
    eng::Button& show = Pill(panel.transform(), "ShowMeButton", "SHOW ME", ButtonColor::Green, {0, -340}, {480, 150}, 68);
    show.onClick.AddListener([ref] { if (ref) ref->ShowMe(); });
    return menu;
}

}  // namespace

// Builds the popups as siblings on the given canvas and returns them in the order they are built:
// no video, new outfits, super rare, legendary. A caller that picks one by position depends on
// that order.
std::vector<eng::Ref<BaseMenu>> OutfitsShopBuilder::BuildPopups(eng::Transform& popups) {
    std::vector<eng::Ref<BaseMenu>> menus;
    {
        // No video ready for the shop's watch-video button: the mini-game scenes' popup, here too.
        RectTransform& root = Stretch("AdNotReadyPopUp", popups, false);
        RectTransform& dim = Stretch("Dim", root.transform());
        UiImage& shade = dim.gameObject().AddComponent<UiImage>();
        shade.color = color::WithAlpha(Palette::navy, 0.55f);
        shade.raycastTarget = true;
        RectTransform& panel = Node("Panel", root.transform(), kCentre, {0, 0}, {860, 600});
        ui::Art(panel, UiArt::Panel());
        auto& notReady = root.gameObject().AddComponent<AdNotReadyPopUp>();
        notReady.deactivationTime = 0.3f;
        // Only the panel grows in; the shade behind it stays out of the list.
        PopIn(notReady, panel.transform());
        TextAt(panel.transform(), "NO VIDEO READY", {0, 190}, {760, 110}, FontFace::Display, 78, Palette::navy, 0);
        Label& body = TextAt(panel.transform(), "Please try again in a little while.", {0, 40}, {740, 140}, FontFace::Body, 46,
                             color::Hex(0x4A4F75), 0);
        body.wrap = true;
        eng::Ref<AdNotReadyPopUp> ref(notReady);
        Pill(panel.transform(), "OkButton", "OK", ButtonColor::Green, {0, -180}, {360, 130}, 62)
            .onClick.AddListener([ref] { if (ref) ref->OkTapped(); });
        menus.emplace_back(notReady);
    }
    menus.emplace_back(OfferPopup<NewOutfitsMenu>(popups, "NewOutfitsMenu", "NEW OUTFITS!",
                                                  "Fresh outfits are waiting in the shop. Dress up for your next party!",
                                                  TabType::head, 4, Palette::playerPurple));
    // Showcase 6 lies on the rare page: 18 outfits on three pages make six a page, and 6 / 6 = 1.
    menus.emplace_back(OfferPopup<SuperRarePopUp>(popups, "SuperRarePopUp", "SUPER RARE!",
                                                  "You have the cash for a rare outfit. Come and unlock one!",
                                                  TabType::body, 6, color::Hex(0x7B3FF2)));
    // Showcase 13 lies on the epic page, as 13 / 6 rounds down to 2, and so fits the offer in
    // diamonds.
    menus.emplace_back(OfferPopup<LegendryPopUp>(popups, "LegendryPopUp", "LEGENDARY!",
                                                 "Your diamonds can unlock an epic outfit. Shine at the next party!",
                                                 TabType::head, 13, color::Hex(0xE49A16)));
    return menus;
}

}  // namespace game
