// Contact sheets of every base character and every costume piece worn on a character, for looking
// at them piece by piece: "sheet-characters" (the four base characters from the front and the
// back), "sheet-heads-1..3" (each head piece on all four base characters, head and shoulders),
// "sheet-bodies-1..2" and "sheet-legs-1..2" (each piece on a whole figure, the base characters
// taking turns). A straight orthographic view, so every cell is drawn at the same scale; each row
// stands on its own card, and the cards hide the legs of the row above.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/app/ShotRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/BaseCharacterCatalog.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CostumeCatalog.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;

constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;
constexpr float kLabelBand = 54.0f;  // pixels under each row's figures for its caption
constexpr float kRowDepth = 2.6f;    // rows nearer the camera further down the sheet

// One figure on the sheet.
struct Figure {
    OutFitAndCharacterIDs ids;
    float yaw = 0.0f;  // degrees; 0 faces the camera
};

// One row: its figures (spread evenly over the width), its caption and its card colour.
struct Row {
    std::vector<Figure> figures;
    std::string caption;
    uint32_t card = 0xFFF8EC;
};

struct Layout {
    float low = -0.1f, high = 2.75f;  // the slice of each figure shown (model units above its feet)
    int rows = 3;
};

uint32_t CardOf(int32_t index) {
    switch (CostumeCatalog::RarityOf(index)) {
        case Rarity::common: return 0xE4EEF8;
        case Rarity::rare: return 0xCDE6FF;
        case Rarity::epic: return 0xE6D7FF;
    }
    return 0xFFF8EC;
}

const char* RarityName(int32_t index) {
    switch (CostumeCatalog::RarityOf(index)) {
        case Rarity::common: return "common";
        case Rarity::rare: return "rare";
        case Rarity::epic: return "epic";
    }
    return "";
}

const char* CoverName(CoverType c) {
    switch (c) {
        case CoverType::none: return "hair shown";
        case CoverType::partial: return "hair partly hidden";
        case CoverType::all: return "all hair hidden";
    }
    return "";
}

// Lays the rows out top to bottom, each filling an equal band of the screen.
void BuildSheet(const std::vector<Row>& rows, const Layout& layout) {
    eng::Screen::SetSize(int(kScreenW), int(kScreenH));
    const float cellH = kScreenH / float(layout.rows);
    const float k = (cellH - kLabelBand - 16.0f) / (layout.high - layout.low);  // pixels per model unit

    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = kScreenH * 0.5f / k;
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 80.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0x8FD8FF);
    cam.backgroundBottom = Color::Hex(0xFFE9F4);
    camGo.transform().SetPosition({0.0f, 0.0f, -40.0f});
    camGo.transform().LookAt(glm::vec3(0.0f, 0.0f, 0.0f));
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<eng::Light>().intensity = 1.05f;
    sun.transform().LookAt(glm::vec3(0.35f, -0.55f, 0.75f));

    GameObject& canvasGo = GameObject::Create("Canvas");
    eng::RectTransform::Of(canvasGo);
    auto& canvas = canvasGo.AddComponent<eng::Canvas>();

    auto toWorldX = [&](float px) { return (px - kScreenW * 0.5f) / k; };
    auto toWorldY = [&](float py) { return (kScreenH * 0.5f - py) / k; };  // py from the top
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const float top = cellH * float(r);
        const float z = -kRowDepth * float(r);
        // The card: the row's band, inset, just behind its figures and in front of the row above.
        const float inset = 12.0f;
        GameObject& card = GameObject::Create("Card");
        card.AddComponent<eng::MeshRenderer>(
            eng::MeshBuilder::RoundedBox({(kScreenW - 2 * inset) / k, (cellH - 2 * inset) / k, 0.02f}, 28.0f / k, 4),
            // Alternate rows a shade lighter, so the rows read apart (and no one colour fills the sheet).
            eng::Material::Unlit(r % 2 ? glm::mix(Color::Hex(row.card), Color::white, 0.35f) : Color::Hex(row.card)));
        card.transform().SetPosition({0.0f, toWorldY(top + cellH * 0.5f), z + 1.1f});
        // The caption bar in front of the row's own lower bodies (and behind the next row).
        GameObject& bar = GameObject::Create("CaptionBar");
        bar.AddComponent<eng::MeshRenderer>(
            eng::MeshBuilder::RoundedBox({(kScreenW - 2 * inset - 24.0f) / k, (kLabelBand - 4.0f) / k, 0.02f}, 20.0f / k, 4),
            eng::Material::Unlit(Color::Hex(0xFFF8EC)));
        bar.transform().SetPosition({0.0f, toWorldY(top + cellH - inset - kLabelBand * 0.5f - 4.0f), z - 1.0f});

        const float feetY = toWorldY(top + 8.0f) - layout.high;
        const size_t n = row.figures.size();
        for (size_t i = 0; i < n; ++i) {
            const Figure& f = row.figures[i];
            const float cx = kScreenW * (float(i) + 0.5f) / float(n);
            CharacterHandler& h = CharacterModel::Place(fmt::format("Figure{}_{}", r, i), {toWorldX(cx), feetY, z},
                                                        glm::quat(glm::radians(glm::vec3(0, 180.0f + f.yaw, 0))), PlayerType::aI);
            h.SetAICharacterCostume(f.ids);
        }

        auto& caption = eng::RectTransform::Of(GameObject::Create("Caption", &canvas.transform()));
        caption.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        caption.SetPivot({0.5f, 0.5f});
        caption.SetSizeDelta({kScreenW - 80.0f, kLabelBand - 8.0f});
        caption.SetAnchoredPosition({0.0f, -(top + cellH - inset - kLabelBand * 0.5f - 4.0f)});
        auto& label = caption.gameObject().AddComponent<eng::Label>();
        label.font = eng::FontFace::Body;
        label.fontSize = 30;
        label.bold = true;
        label.color = Color::Hex(0x1B1F3B);
        label.text = row.caption;
    }
}

std::vector<Figure> OnEveryBase(int32_t head, int32_t body, int32_t legs) {
    std::vector<Figure> out;
    const int bases = int(BaseCharacterCatalog::All().size());
    for (int c = 0; c < bases; ++c) out.push_back({{head, body, legs, c}, c % 2 ? 14.0f : -14.0f});
    return out;
}

void HeadSheet(eng::ShotContext& shot, int32_t first) {
    const auto& heads = CostumeCatalog::Pieces(TabType::head);
    std::vector<Row> rows;
    for (int32_t i = first; i < std::min(first + 6, CostumeCatalog::kCount); ++i) {
        const CostumePiece& p = heads[size_t(i)];
        rows.push_back({OnEveryBase(i, 0, 0),
                        fmt::format("Head {} {} ({}, {}{})", i, p.name, RarityName(i), CoverName(p.coverType),
                                    p.turnFaceOff ? ", no face" : ""),
                        CardOf(i)});
    }
    Layout layout;
    layout.low = 0.95f;
    layout.high = 2.75f;
    layout.rows = 6;
    BuildSheet(rows, layout);
    shot.StepSeconds(0.5);
}

// Bodies or legs: three figures a row, three rows a sheet, the base characters taking turns.
void PieceSheet(eng::ShotContext& shot, TabType slot, int32_t first) {
    const auto& pieces = CostumeCatalog::Pieces(slot);
    std::vector<Row> rows;
    for (int32_t i = first; i < std::min(first + 9, CostumeCatalog::kCount); i += 3) {
        Row row;
        std::string names;
        for (int32_t j = i; j < i + 3; ++j) {
            const int c = j % int(BaseCharacterCatalog::All().size());
            OutFitAndCharacterIDs ids = slot == TabType::body ? OutFitAndCharacterIDs{0, j, 0, c} : OutFitAndCharacterIDs{0, 0, j, c};
            row.figures.push_back({ids, (j % 3 - 1) * 18.0f});
            const CostumePiece& p = pieces[size_t(j)];
            names += fmt::format("{}{} {}{}", names.empty() ? "" : "  ", j, p.name,
                                 slot == TabType::body && p.turnOffNeck ? "*" : "");
        }
        row.caption = names + (slot == TabType::body ? "   (*collar)" : "");
        row.card = CardOf(i);
        rows.push_back(std::move(row));
    }
    BuildSheet(rows, Layout{});
    shot.StepSeconds(0.5);
}

PG_SHOT("sheet-characters", [](eng::ShotContext& shot) {
    std::vector<Row> rows;
    const auto& looks = BaseCharacterCatalog::All();
    std::string names;
    for (size_t c = 0; c < looks.size(); ++c) names += (c ? "   " : "") + fmt::format("{} {}", c, looks[c].name);
    Row front{{}, names + " (front)", 0xFFF4DE}, side{{}, names + " (side)", 0xFFE9D6}, back{{}, names + " (back)", 0xFFF4DE};
    for (int c = 0; c < int(looks.size()); ++c) {
        front.figures.push_back({{0, 0, 0, c}, 0.0f});
        side.figures.push_back({{0, 0, 0, c}, 90.0f});
        back.figures.push_back({{0, 0, 0, c}, 180.0f});
    }
    rows = {front, side, back};
    BuildSheet(rows, Layout{});
    shot.StepSeconds(0.5);
});

PG_SHOT("sheet-heads-1", [](eng::ShotContext& shot) { HeadSheet(shot, 0); });
PG_SHOT("sheet-heads-2", [](eng::ShotContext& shot) { HeadSheet(shot, 6); });
PG_SHOT("sheet-heads-3", [](eng::ShotContext& shot) { HeadSheet(shot, 12); });
PG_SHOT("sheet-bodies-1", [](eng::ShotContext& shot) { PieceSheet(shot, TabType::body, 0); });
PG_SHOT("sheet-bodies-2", [](eng::ShotContext& shot) { PieceSheet(shot, TabType::body, 9); });
PG_SHOT("sheet-legs-1", [](eng::ShotContext& shot) { PieceSheet(shot, TabType::legs, 0); });
PG_SHOT("sheet-legs-2", [](eng::ShotContext& shot) { PieceSheet(shot, TabType::legs, 9); });

}  // namespace
}  // namespace game
