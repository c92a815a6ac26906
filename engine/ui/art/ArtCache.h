#pragma once
// Drawn art kept by its recipe, so each picture is painted once: the first request of a key in a
// run draws it (or reads it from the disk cache, where an earlier run of the same build left it),
// later requests share the finished 8-bit pixels. Pictures the disk cache holds stay in memory
// only while something holds them (a texture not yet uploaded) or among the most recently
// requested (a budget of 8 MB); a later request reads a released one back from the disk. A key names everything the drawing depends on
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
    // A picture an earlier run left on the disk comes back deferred (ArtImage::Deferred): its size
    // at once, its pixels read from the disk only when something reads them.
    static ArtImage Get(const std::string& key, const std::function<ArtImage()>& draw);
    // The same, with a few numbers kept beside the picture (a sliced piece's borders and margins):
    // draw() fills them when it paints, *notes receives them on every request.
    static ArtImage Get(const std::string& key, const std::function<ArtImage(std::vector<float>& notes)>& draw,
                        std::vector<float>* notes);
    // Bytes made once per key (and kept on disk like pictures): for other expensive drawn data,
    // such as a font's distance-field atlas. An empty result is not kept. With a disk cache the
    // bytes stay in memory only while a caller holds them; a later request reads them back.
    static std::shared_ptr<const std::vector<uint8_t>> Blob(const std::string& key,
                                                           const std::function<std::vector<uint8_t>()>& make);

    // The recipe of a picture this cache gave out (while its pixels are alive, or while a deferred one
    // has not fetched them); empty for other images.
    static std::string KeyOf(const ArtImage& image);
    // The pixels of a recipe requested before (from memory, else read back from the disk); nullptr
    // when they are gone. For textures that let go of their pixels once uploaded. Pixels read back
    // join the reuse list, except for an upload (Use::Upload): the texture holds the picture then.
    enum class Use { Read, Upload };
    static std::shared_ptr<const std::vector<uint8_t>> Pixels(const std::string& key, Use use = Use::Read);

    // Recording: the recipes asked for between BeginRecording(name) and EndRecording() (a
    // scene's build and its first frame), and which of them had their pixels read (shown), are
    // kept in the disk cache under that name, so a later run of the same build can read them ahead
    // with a Prefetch while it waits anyway (the start-up's splash). Nothing is recorded without a
    // disk cache; a new recording replaces the name's list (pictures an earlier run showed stay
    // marked shown while still asked for, so a run that draws nothing keeps them).
    static void BeginRecording(const std::string& name);
    static void EndRecording();

    // Reads ahead what a run recorded under a name, a slice at a time: every picture's size (the
    // build's requests then need no disk), and the pixels of those shown (the first frame's
    // uploads then need none), held while the Prefetch lives.
    class Prefetch {
    public:
        explicit Prefetch(const std::string& name);  // reads the list (empty when none is kept)
        // Reads for about `seconds` (at least one picture); true once the list is done.
        bool Step(double seconds);
        bool done() const { return next_ >= keys_.size(); }
        size_t size() const { return keys_.size(); }  // recipes on the list
        size_t bytes() const;                         // pixels held

    private:
        struct Item {
            std::string key;
            bool pixels = false;
        };
        std::vector<Item> keys_;
        size_t next_ = 0;
        std::vector<std::shared_ptr<const std::vector<uint8_t>>> held_;
    };

    // The disk cache folder (default: the build tree's art-cache/); empty: memory only.
    static void SetDiskDir(std::string dir);
    static const std::string& diskDir();
    // Forgets every picture kept in memory (tests; the disk cache stays).
    static void Clear();

    struct Stats {
        int drawn = 0;      // pictures painted
        int fromDisk = 0;   // disk cache reads (a picture's size when first asked for, its pixels when read)
        int shared = 0;     // requests served from memory (pixels, or a known picture's size)
        size_t bytes = 0;   // pixels kept in memory
    };
    static Stats stats();
    // Bytes of pixels the cache itself holds now (the reuse list, blobs, memory-only pictures).
    static size_t heldBytes();
};

}  // namespace eng::art
