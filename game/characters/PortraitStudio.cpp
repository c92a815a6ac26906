/*
 * Paints contestant portraits into cells of shared texture pages and gives out one sprite per
 * cell. Request finds or assigns a cell, paints its backdrop at once and queues it. OnRender later
 * bakes the queue: one model wears each costume in turn, is rendered over black and over white to
 * recover its transparency, and Compose lays the result over the backdrop. The cell index ties
 * together the cell list, the key map and the queue, so a cell keeps its index and sprite even
 * when its picture is replaced.
 */
#include "game/characters/PortraitStudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiTexture.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterRig.h"

namespace game {
namespace {

constexpr int kCell = PortraitStudio::kCellSize;
constexpr int kPageWidth = kCell * PortraitStudio::kColumns;
constexpr int kPageHeight = kCell * PortraitStudio::kRows;
constexpr int kCellsPerPage = PortraitStudio::kColumns * PortraitStudio::kRows;
constexpr int kSuper = 2;  // the character is rendered at twice the cell size and filtered down

// The backdrop circle in cell pixels (top-down).
constexpr float kDiscX = 128.0f, kDiscY = 138.0f, kDiscR = 112.0f, kRing = 7.0f, kEdge = 3.0f;
// Where the model is built while portraits are taken: far below any arena.
constexpr glm::vec3 kStudioSpot{0.0f, -500.0f, 0.0f};
// Framing in the model's own heights: shoulders at the bottom, the top of the head (or hat) at the top.
constexpr float kFrameBottom = 0.80f, kFrameSpan = 1.24f;
// Room above the highest mesh: its outline (2 % of the character's height) and a little air.
constexpr float kTopMargin = 0.09f;

// Packs the colour into 32 bits, red highest: (1, 0.5, 0, 1) gives 0xFF8000FF. Colours that round
// to the same bytes count as equal and share a portrait.
uint32_t ColorKey(glm::vec4 c) {
    auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// A smooth step from 0 at edge0 to 1 at edge1, flat at both ends. The edges must differ, since
// their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The soft round backdrop at a pixel: premultiplied RGBA.
glm::vec4 Backdrop(glm::vec4 color, float x, float y) {
    const float dx = x - kDiscX, dy = y - kDiscY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Fades over 1.5 pixels, from distance 111 to 112.5, which smooths the circle's border.
    const float coverage = 1.0f - Smooth(kDiscR - 1.0f, kDiscR + 0.5f, d);
    if (coverage <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 base(color);
    const glm::vec3 light = glm::mix(base, glm::vec3(1.0f), 0.5f);
    // A soft glow high in the circle fading to the full colour at the rim.
    const float gx = x - kDiscX, gy = y - (kDiscY - kDiscR * 0.35f);
    // The glow is centred 39.2 pixels above the circle's middle (112 * 0.35) and dies out 140
    // pixels from there.
    const float glow = 1.0f - Smooth(0.0f, kDiscR * 1.25f, std::sqrt(gx * gx + gy * gy));
    glm::vec3 c = glm::mix(base * 0.92f, light, glow * 0.8f);
    // A pale ring inside a thin navy edge.
    const float ring = Smooth(kDiscR - kEdge - kRing - 1.0f, kDiscR - kEdge - kRing, d);
    // The ring begins at distance 102 (112 - 3 - 7). The navy edge is mixed in after it and covers
    // it from 109 outwards, so the order of the two matters.
    c = glm::mix(c, glm::mix(base, glm::vec3(1.0f), 0.78f), ring);
    const float edge = Smooth(kDiscR - kEdge - 1.0f, kDiscR - kEdge, d);
    c = glm::mix(c, glm::vec3(eng::Color::outline), edge);
    return glm::vec4(c * coverage, coverage);
}

// How much of the character shows at a pixel: everything above the circle's centre (the head
// may rise out of it), inside the circle below it (the shoulders end at its rim).
float CharacterMask(float x, float y) {
    // y grows downwards here, so a smaller y is higher up.
    if (y < kDiscY) return 1.0f;
    const float dx = x - kDiscX, dy = y - kDiscY;
    // Fades out between 107.5 and 109, just where the navy edge reaches full strength, so the
    // shoulders never cover that edge.
    return 1.0f - Smooth(kDiscR - kEdge - 1.5f, kDiscR - kEdge, std::sqrt(dx * dx + dy * dy));
}

}  // namespace

PortraitStudio::PortraitStudio(eng::Engine&) {}
PortraitStudio::~PortraitStudio() = default;

PortraitStudio& PortraitStudio::Get() { return eng::Engine::Current().Service<PortraitStudio>(); }

void PortraitStudio::OnRender() {
    if (!pending_.empty()) Bake();
}

// Returns the cell for a character, head, body and colour. Legs are not part of the key, so
// costumes that differ only there share a picture.
int PortraitStudio::Request(const OutFitAndCharacterIDs& ids, glm::vec4 color) {
    const Key key{ids.characterID, ids.head, ids.body, ColorKey(color)};
    // Serves as a clock: a larger lastRequest means asked for more recently.
    ++requests_;
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        cells_[size_t(it->second)].lastRequest = requests_;
        return it->second;
    }
    // Every page full: the picture nobody shows and nobody asked for longest makes room, so a long
    // session's ever-new opponents never add pages; a page is added only when every cell shows.
    int cell = cellCount();
    // A multiple of the page size means no page has a free place left. With no cells at all the
    // search finds nothing and the first page is made.
    if (cell % kCellsPerPage == 0) {
        int freeCell = -1;
        for (int i = 0; i < cellCount(); ++i) {
            const Cell& c = cells_[size_t(i)];
            // A use count above 1 means someone besides the cell holds the sprite. Queued cells
            // are passed over too, because Bake has yet to paint them.
            if (c.sprite.use_count() > 1 || std::find(pending_.begin(), pending_.end(), i) != pending_.end()) continue;
            if (freeCell < 0 || c.lastRequest < cells_[size_t(freeCell)].lastRequest) freeCell = i;
        }
        if (freeCell >= 0) cell = freeCell;
    }
    if (cell == cellCount()) {
        EnsurePage(cell / kCellsPerPage);
        const int slot = cell % kCellsPerPage;
        const int col = slot % kColumns, row = slot / kColumns;
        Cell c;
        c.sprite = std::make_shared<eng::UiSprite>();
        c.sprite->texture = pages_[size_t(cell / kCellsPerPage)];
        // The rect is measured from the bottom of the page while rows count from the top: row 0
        // starts at kPageHeight - kCell.
        c.sprite->rect = eng::Rect{float(col * kCell), float(kPageHeight - (row + 1) * kCell), float(kCell), float(kCell)};
        cells_.push_back(std::move(c));
    } else {
        // The old key has to go, or a request for the former costume would be answered with this
        // cell's new picture.
        std::erase_if(byKey_, [cell](const auto& entry) { return entry.second == cell; });
        ++recycled_;
    }
    // Taken only now, since the push_back above may have moved the cells in memory.
    Cell& c = cells_[size_t(cell)];
    c.ids = {ids.head, ids.body, 0, ids.characterID};
    c.color = color;
    c.rendered = false;
    c.lastRequest = requests_;
    byKey_[key] = cell;
    // Paints the backdrop alone, so the sprite has something to show until the bake and a recycled
    // cell loses its old picture.
    Compose(cell, nullptr);
    pending_.push_back(cell);
    return cell;
}

// While a caller holds the returned pointer, Request will not recycle the cell. An index out of
// range gives null.
std::shared_ptr<eng::UiSprite> PortraitStudio::Sprite(int cell) const {
    if (cell < 0 || cell >= cellCount()) return nullptr;
    return cells_[size_t(cell)].sprite;
}

// Stays false for a cell that has only its backdrop.
bool PortraitStudio::IsRendered(int cell) const { return cell >= 0 && cell < cellCount() && cells_[size_t(cell)].rendered; }

void PortraitStudio::EnsurePage(int page) {
    // New pages start fully transparent, so cells not yet used show nothing.
    while (pageCount() <= page) {
        std::vector<uint8_t> clear(size_t(kPageWidth) * kPageHeight * 4, 0);
        pages_.push_back(eng::UiTexture::FromPixels(kPageWidth, kPageHeight, eng::UiTexture::Format::RGBA8, std::move(clear)));
    }
}

// character is null for the backdrop alone; otherwise it holds kCell * kCell premultiplied RGBA
// floats, top row first.
void PortraitStudio::Compose(int cell, const std::vector<float>* character) {
    const Cell& c = cells_[size_t(cell)];
    const int slot = cell % kCellsPerPage;
    const int col = slot % kColumns, row = slot / kColumns;
    auto& texture = *pages_[size_t(cell / kCellsPerPage)];
    std::vector<uint8_t>& px = texture.mutablePixels();
    for (int y = 0; y < kCell; ++y) {
        // Page rows are stored bottom-up.
        const int pageRow = kPageHeight - 1 - (row * kCell + y);
        uint8_t* out = px.data() + (size_t(pageRow) * kPageWidth + size_t(col * kCell)) * 4;
        for (int x = 0; x < kCell; ++x) {
            // Samples at the pixel's centre, so the circle's fade is not shifted by half a pixel.
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            glm::vec4 result = Backdrop(c.color, fx, fy);
            if (character) {
                const float* s = character->data() + (size_t(y) * kCell + size_t(x)) * 4;
                const float m = CharacterMask(fx, fy);
                // The mask scales colour and alpha alike, as premultiplied values require.
                const glm::vec4 top(s[0] * m, s[1] * m, s[2] * m, s[3] * m);
                // Lays the character over the backdrop: where its alpha is 0.25, three quarters of
                // the backdrop remain.
                result = top + (1.0f - top.a) * result;
            }
            const float a = std::clamp(result.a, 0.0f, 1.0f);
            // The page stores plain, not premultiplied, colour, so alpha is divided out again; the
            // test avoids dividing by zero outside the circle.
            const glm::vec3 rgb = a > 0.0f ? glm::vec3(result) / a : glm::vec3(0.0f);
            for (int k = 0; k < 3; ++k) out[x * 4 + k] = uint8_t(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            out[x * 4 + 3] = uint8_t(std::lround(a * 255.0f));
        }
    }
    texture.MarkDirty();
}

void PortraitStudio::Bake() {
    if (pending_.empty()) return;
    const std::vector<int> work = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before new
    // requests are queued in it.
    pending_.clear();

    CharacterModelOptions options;
    // An AI character is not dressed from the saved profile; WearCostume below sets each outfit.
    options.playerType = PlayerType::aI;
    options.layer = kPortraitLayer;
    options.idle = false;
    options.sparkle = false;
    options.shadow = false;
    CharacterHandler& model = CharacterModel::Build("PortraitModel", nullptr, options);
    // Half a turn plus 8 degrees, for a slightly angled view from the camera on the -z side.
    model.transform().SetPositionAndRotation(kStudioSpot, glm::quat(glm::radians(glm::vec3(0.0f, 188.0f, 0.0f))));
    const CharacterRig* rig = model.GetComponent<CharacterRig>();

    eng::GameObject& cameraObject = eng::GameObject::CreateInactive("PortraitCamera");
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.orthographic = true;
    camera.clearFlags = eng::CameraClearFlags::SolidColor;
    camera.cullingMask = 1u << kPortraitLayer;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 20.0f;
    camera.targetTexture = std::make_shared<eng::RenderTexture>(kCell * kSuper, kCell * kSuper);

    // One buffer serves all the cells, since each bake overwrites every pixel of it.
    std::vector<float> layer(size_t(kCell) * kCell * 4);
    for (int cell : work) {
        Cell& c = cells_[size_t(cell)];
        // Must come before the framing, which measures the meshes now worn.
        model.WearCostume(c.ids);

        // Frame the shoulders and the top of whatever the head wears.
        float top = kFrameBottom + kFrameSpan;
        // Without a rig there is no head bone to measure, and the default framing is used.
        const eng::Transform* headBone = rig ? rig->bone(CharacterBone::Head) : nullptr;
        for (auto* r : model.GetComponentsInChildren<eng::MeshRenderer>())
            if (headBone && r->transform().IsChildOf(*headBone)) top = std::max(top, r->worldBounds().max().y - kStudioSpot.y + kTopMargin);
        // The bottom stays at 0.80 and only the top grows: a hat reaching 2.20 gives top 2.29 and
        // span 1.49, so the half-height is 0.745.
        const float span = std::max(kFrameSpan, top - kFrameBottom);
        camera.orthographicSize = span * 0.5f;
        const glm::vec3 centre = kStudioSpot + glm::vec3(0.0f, kFrameBottom + span * 0.5f, 0.0f);
        cameraObject.transform().SetPosition(centre + glm::vec3(0.0f, 0.0f, -6.0f));
        cameraObject.transform().LookAt(centre);

        camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        camera.Render();
        const eng::Image onBlack = camera.targetTexture->ReadPixels();
        camera.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
        camera.Render();
        const eng::Image onWhite = camera.targetTexture->ReadPixels();
        if (onBlack.empty() || onWhite.empty()) continue;  // no graphics context: the backdrop stays alone

        // Over black a pixel is its premultiplied colour; the difference to white is what shows through.
        const int w = onBlack.width();
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                glm::vec4 sum(0.0f);
                for (int sy = 0; sy < kSuper; ++sy)
                    for (int sx = 0; sx < kSuper; ++sx) {
                        // Finds one of the four rendered pixels behind a cell pixel; both images
                        // share this layout.
                        const size_t i = (size_t(y * kSuper + sy) * size_t(w) + size_t(x * kSuper + sx)) * 4;
                        const uint8_t* b = onBlack.data().data() + i;
                        const uint8_t* wt = onWhite.data().data() + i;
                        float through = 0.0f;
                        // A half-covered red pixel reads (128, 0, 0) over black and (255, 127,
                        // 127) over white. Each channel differs by 127, so about 0.498 shows
                        // through and alpha is about 0.502.
                        for (int k = 0; k < 3; ++k) through += float(int(wt[k]) - int(b[k])) / 255.0f;
                        const float alpha = std::clamp(1.0f - through / 3.0f, 0.0f, 1.0f);
                        sum += glm::vec4(float(b[0]) / 255.0f, float(b[1]) / 255.0f, float(b[2]) / 255.0f, alpha);
                    }
                // Averaging premultiplied values weights each sample by its coverage, so empty
                // samples do not darken the edges once alpha is divided out.
                sum /= float(kSuper * kSuper);
                // Keeps each colour channel at or below alpha, as premultiplied colour must be;
                // otherwise dividing by alpha would give values above 1.
                sum = glm::vec4(glm::min(glm::vec3(sum), glm::vec3(sum.a)), sum.a);
                std::memcpy(layer.data() + (size_t(y) * kCell + size_t(x)) * 4, &sum, sizeof(float) * 4);
            }
        Compose(cell, &layer);
        c.rendered = true;
    }

    // The model and camera leave the scene at once (nothing else draws them this frame).
    model.gameObject().SetActive(false);
    eng::Destroy(model.gameObject());
    eng::Destroy(cameraObject);
}

// Copies one cell out with its top row first, turning round the page's bottom-up rows. An index
// out of range gives an empty image.
eng::Image PortraitStudio::CellImage(int cell) const {
    if (cell < 0 || cell >= cellCount()) return {};
    eng::Image out(kCell, kCell);
    const int slot = cell % kCellsPerPage;
    const int col = slot % kColumns, row = slot / kColumns;
    const auto& px = pages_[size_t(cell / kCellsPerPage)]->pixels();
    for (int y = 0; y < kCell; ++y) {
        const int pageRow = kPageHeight - 1 - (row * kCell + y);
        std::memcpy(out.mutableData().data() + size_t(y) * kCell * 4,
                    px.data() + (size_t(pageRow) * kPageWidth + size_t(col * kCell)) * 4, size_t(kCell) * 4);
    }
    return out;
}

// The same flip for a whole page: the image's row 0 is the last row stored.
eng::Image PortraitStudio::PageImage(int page) const {
    if (page < 0 || page >= pageCount()) return {};
    eng::Image out(kPageWidth, kPageHeight);
    const auto& px = pages_[size_t(page)]->pixels();
    for (int y = 0; y < kPageHeight; ++y)
        std::memcpy(out.mutableData().data() + size_t(y) * kPageWidth * 4, px.data() + size_t(kPageHeight - 1 - y) * kPageWidth * 4,
                    size_t(kPageWidth) * 4);
    return out;
}

}  // namespace game
