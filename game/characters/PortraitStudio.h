#pragma once
// Portraits of costumed contestants: rendered from the same character model through a
// render-to-texture camera, framed head and shoulders over a soft round backdrop in the
// contestant's colour (the head may rise above the circle), and packed into atlas pages of
// 8 x 8 cells of 256 px. Requests made at start-up are baked before the frame is drawn.
//
// Without a graphics context (headless runs) a cell holds the backdrop alone, so screens still
// show a portrait-shaped picture.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/EngineService.h"
#include "engine/render/Image.h"
#include "engine/ui/UiSprite.h"
#include "game/characters/OutFitAndCharacterIDs.h"

namespace eng {
class Engine;
}

namespace game {

class PortraitStudio : public eng::EngineService {
public:
    static constexpr int kCellSize = 256;    // pixels per cell side
    // 8 cells to a 1024 x 512 page (2 MB, and as much again on the GPU): a tournament's
    // contestants and the player fit one page; more pages are added as needed.
    static constexpr int kColumns = 4;       // cells per page row
    static constexpr int kRows = 2;          // cell rows per page
    static constexpr int kPortraitLayer = 30;  // layer the portrait model is drawn on (no other camera needs it)

    explicit PortraitStudio(eng::Engine& engine);
    ~PortraitStudio() override;
    // Bakes pending portraits before the 3D renderer draws (order 0).
    int order() const override { return -10; }
    void OnRender() override;

    // The engine's studio.
    static PortraitStudio& Get();

    // The cell of a portrait (character, head and body of `ids`; legs never show) on a backdrop
    // of `color`; the same request gives the same cell while it is kept. The picture is baked
    // before the next draw. When every page is full, a cell whose sprite nobody holds (the one
    // asked for least recently) takes the new portrait; a page is added only when all cells show.
    int Request(const OutFitAndCharacterIDs& ids, glm::vec4 color);
    // The sprite of a cell (its atlas page and rectangle); nullptr for an unknown cell.
    std::shared_ptr<eng::UiSprite> Sprite(int cell) const;
    // Request + Sprite.
    std::shared_ptr<eng::UiSprite> Portrait(const OutFitAndCharacterIDs& ids, glm::vec4 color) {
        return Sprite(Request(ids, color));
    }
    // Renders every pending portrait now (nothing to do when none is pending).
    void Bake();

    int cellCount() const { return static_cast<int>(cells_.size()); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Cells that have taken a new portrait in place of an unused one.
    int recycledCount() const { return recycled_; }
    // True once a cell holds a rendered character (false headless).
    bool IsRendered(int cell) const;
    // A cell's pixels as an image (rows top-down), for checks and screenshots.
    eng::Image CellImage(int cell) const;
    // A whole atlas page (rows top-down).
    eng::Image PageImage(int page) const;

private:
    struct Cell {
        OutFitAndCharacterIDs ids;
        glm::vec4 color{0.0f};
        bool rendered = false;
        uint64_t lastRequest = 0;  // requests_ when it was last asked for
        std::shared_ptr<eng::UiSprite> sprite;
    };
    using Key = std::tuple<int32_t, int32_t, int32_t, uint32_t>;

    void EnsurePage(int page);
    // Writes a cell: backdrop, then the character layer (premultiplied, rows top-down) when given.
    void Compose(int cell, const std::vector<float>* character);

    std::vector<Cell> cells_;
    std::map<Key, int> byKey_;
    std::vector<int> pending_;
    std::vector<std::shared_ptr<eng::UiTexture>> pages_;
    uint64_t requests_ = 0;
    int recycled_ = 0;
};

}  // namespace game
