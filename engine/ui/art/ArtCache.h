#pragma once
// Drawn art kept by its recipe, so each picture is painted once: the first request of a key in a
// run draws it (or reads it from the disk cache, where an earlier run of the same build left it),
// later requests share the finished 8-bit pixels. Pictures the disk cache holds stay in memory
// only while something holds them (a texture not yet uploaded) or among the most recently
// requested (a budget of 24 MB); a later request reads a released one back from the disk. A key names everything the drawing depends on
// ("PillButton|green|0|360x130|1"); the disk cache is also keyed by the program's build, so art
// changed in code is never served stale.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/art/ArtImage.h"

namespace eng::art {

class ArtCache {
public:
    // The picture of this recipe: shared pixels (ArtImage::packed) from the cache, else draw() once.
    static ArtImage Get(const std::string& key, const std::function<ArtImage()>& draw);
    // The same, with a few numbers kept beside the picture (a sliced piece's borders and margins):
    // draw() fills them when it paints, *notes receives them on every request.
    static ArtImage Get(const std::string& key, const std::function<ArtImage(std::vector<float>& notes)>& draw,
                        std::vector<float>* notes);
    // Bytes made once per key (and kept on disk like pictures): for other expensive drawn data,
    // such as a font's distance-field atlas. An empty result is not kept.
    static std::shared_ptr<const std::vector<uint8_t>> Blob(const std::string& key,
                                                           const std::function<std::vector<uint8_t>()>& make);

    // The recipe of a picture this cache gave out (while its pixels are alive); empty for other images.
    static std::string KeyOf(const ArtImage& image);
    // The pixels of a recipe requested before (from memory, else read back from the disk); nullptr
    // when they are gone. For textures that let go of their pixels once uploaded.
    static std::shared_ptr<const std::vector<uint8_t>> Pixels(const std::string& key);

    // The disk cache folder (default: the build tree's art-cache/); empty: memory only.
    static void SetDiskDir(std::string dir);
    static const std::string& diskDir();
    // Forgets every picture kept in memory (tests; the disk cache stays).
    static void Clear();

    struct Stats {
        int drawn = 0;      // pictures painted
        int fromDisk = 0;   // pictures read from the disk cache
        int shared = 0;     // requests served from memory
        size_t bytes = 0;   // pixels kept in memory
    };
    static Stats stats();
    // Bytes of pixels the cache itself holds now (the reuse list, blobs, memory-only pictures).
    static size_t heldBytes();
};

}  // namespace eng::art
