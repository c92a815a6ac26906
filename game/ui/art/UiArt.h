#pragma once
// The game's UI pieces drawn in code: cream panels, 3D pill buttons, ribbon banners, currency
// chips, bars, a text field and carousel cards. Every piece is drawn at `scale` pixels per canvas
// unit (1 for a 1080-wide screen) with room around it for its soft shadow.
#include <functional>
#include <initializer_list>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "game/ui/art/ButtonColor.h"
#include "game/ui/art/SlicedArt.h"

namespace game::ui {

class UiArt {
public:
    // The top and bottom of a button colour's face gradient.
    static glm::vec4 FaceTop(ButtonColor color);
    static glm::vec4 FaceBottom(ButtonColor color);

    // A cream panel with 32-unit corners, a soft gradient, a warm outline and a drop shadow.
    static SlicedArt Panel(float scale = 1.0f);
    // A pill button (face, 10-unit darker lip, gloss, soft shadow); pressed: sunk 6 units, darker.
    // size is the face plus lip, canvas units (usual 360 x 130).
    static SlicedArt PillButton(ButtonColor color, bool pressed = false, glm::vec2 size = {360, 130}, float scale = 1.0f);
    // A round 3D button for icons (diameter in canvas units).
    static SlicedArt RoundButton(ButtonColor color, bool pressed = false, float diameter = 150, float scale = 1.0f);
    // A ribbon banner with folded tails, in a colour (usual: red, purple); not sliced.
    static eng::art::ArtImage Ribbon(glm::vec4 color, glm::vec2 size = {760, 170}, float scale = 1.0f);
    // A dark translucent pill that holds an icon and a counting number.
    static SlicedArt CurrencyChip(float scale = 1.0f);
    // A bar's sunken track and its coloured fill (same outer size so the fill sits in the track).
    static SlicedArt BarTrack(float scale = 1.0f);
    static SlicedArt BarFill(glm::vec4 top, glm::vec4 bottom, float scale = 1.0f);
    // A white text field; focused: a blue ring.
    static SlicedArt TextField(bool focused, float scale = 1.0f);
    // Draws a card's picture into the picture box (art units, y down), clipped to it.
    using PictureFn = std::function<void(eng::art::Painter&, const eng::art::Box& picture)>;
    // A carousel card: a rounded panel with a gradient picture area in two colours (and whatever
    // `picture` adds), with room below the picture for a title. A card with a picture is drawn once
    // per run and build only when `pictureKey` names the picture (e.g. "MiniGame|2"): the caller
    // promises that equal keys draw equal pictures; without one it is painted at every call.
    static eng::art::ArtImage Card(glm::vec4 top, glm::vec4 bottom, glm::vec2 size = {560, 760}, float scale = 1.0f,
                                   const PictureFn& picture = {}, const std::string& pictureKey = {});
    // A full-screen backdrop gradient with soft light circles (drawn small, shown stretched).
    static eng::art::ArtImage Backdrop(glm::vec4 top, glm::vec4 bottom, glm::vec2 size = {270, 585});

    // The recipe key (for eng::art::ArtCache) of a picture drawn elsewhere: its name and every
    // number and colour it is drawn from, so each is painted once per build and read back after.
    static std::string Recipe(const std::string& name, std::initializer_list<float> numbers = {},
                              std::initializer_list<glm::vec4> colours = {});
};

}  // namespace game::ui
