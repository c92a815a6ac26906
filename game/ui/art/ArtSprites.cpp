#include "game/ui/art/ArtSprites.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/art/ArtCache.h"

#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace game::ui {

namespace {

// The textures of the most recently asked-for pictures stay alive a while after their last
// element goes, so a scene loaded again (every round) finds its pictures uploaded still: nothing
// is fetched or uploaded for it, and the art cache need not keep their pixels on the CPU side as
// well. Only what idle ones hold (shown by no element: GL's copy once uploaded, or pixels waiting
// for an upload) counts, against kIdleBytes, the least recently asked for let go first; a scene
// left for another (the main menu for a round) keeps only its latest pictures on the GPU.
constexpr size_t kIdleBytes = 2u << 20;

struct Kept {
    std::list<std::pair<std::string, std::shared_ptr<eng::UiTexture>>> order;  // most recent first
    std::unordered_map<std::string, decltype(order)::iterator> at;

    void Use(const std::string& key, const std::shared_ptr<eng::UiTexture>& texture) {
        if (auto it = at.find(key); it != at.end()) {
            order.splice(order.begin(), order, it->second);
        } else {
            order.emplace_front(key, texture);
            at[key] = order.begin();
        }
        size_t idle = 0;
        for (const auto& [k, t] : order) idle += Idle(t);
        for (auto it = std::prev(order.end()); idle > kIdleBytes && it != order.begin();) {
            const auto older = std::prev(it);
            if (const size_t bytes = Idle(it->second)) {
                idle -= bytes;
                at.erase(it->first);
                order.erase(it);
            }
            it = older;
        }
    }
    // What a texture nothing but this list holds keeps alive (0 for one an element shows).
    static size_t Idle(const std::shared_ptr<eng::UiTexture>& t) {
        if (t.use_count() > 1 || !(t->uploaded() || t->holdsPixels())) return 0;
        return size_t(t->width()) * size_t(t->height()) * 4;
    }
};

}  // namespace

std::shared_ptr<eng::UiSprite> ArtSprites::Sprite(const eng::art::ArtImage& image, float pixelsPerUnit) {
    std::shared_ptr<eng::UiTexture> texture;
    const std::string key = eng::art::ArtCache::KeyOf(image);
    if (!key.empty()) {
        // Cached art: one texture per recipe, shared by every element showing it while any does,
        // uploaded from the cache's own pixels, which it lets go of once uploaded (the cache can
        // give them again), so a picture on screen is held once, by GL.
        static std::unordered_map<std::string, std::weak_ptr<eng::UiTexture>> shared;
        static Kept kept;
        std::weak_ptr<eng::UiTexture>& slot = shared[key];
        texture = slot.lock();
        if (!texture) {
            // (A deferred picture's pixels are not read here: the upload fetches them.)
            texture = eng::UiTexture::FromSharedTopDown(image.width(), image.height(),
                                                        image.deferred() ? nullptr : image.packed(),
                                                        [key] {
                                                            auto pixels = eng::art::ArtCache::Pixels(key, eng::art::ArtCache::Use::Upload);
                                                            if (!pixels) eng::Log::Warning("UI art '{}' is gone from the art cache: drawn blank", key);
                                                            return pixels;
                                                        });
            slot = texture;
        }
        kept.Use(key, texture);
    } else if (const auto& packed = image.packed()) {
        texture = eng::UiTexture::FromSharedTopDown(image.width(), image.height(), packed);
    } else {
        texture = eng::UiTexture::FromPixels(image.width(), image.height(), eng::UiTexture::Format::RGBA8,
                                             image.ToRgba8(/*bottomUp=*/true));
    }
    auto sprite = eng::UiSprite::Whole(std::move(texture));
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<eng::UiSprite> ArtSprites::Sliced(const SlicedArt& art) {
    auto sprite = Sprite(art.image, art.pixelsPerUnit);
    sprite->border = art.border;
    return sprite;
}

void ArtSprites::FitAroundParent(eng::RectTransform& image, const SlicedArt& art) {
    const glm::vec4 m = art.margin / art.pixelsPerUnit;  // left, bottom, right, top
    image.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    image.SetPivot({0.5f, 0.5f});
    image.SetSizeDelta({m.x + m.z, m.y + m.w});
    image.SetAnchoredPosition({(m.z - m.x) * 0.5f, (m.w - m.y) * 0.5f});
}

}  // namespace game::ui
