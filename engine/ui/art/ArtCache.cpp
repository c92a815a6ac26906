#include "engine/ui/art/ArtCache.h"

#include <link.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng::art {
namespace {

namespace fs = std::filesystem;

struct Entry {
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<uint8_t>> pixels;  // held by the cache (blobs, memory-only, recently used)
    std::vector<float> notes;
    std::weak_ptr<const std::vector<uint8_t>> shown;  // while anything else still holds the pixels
    bool onDisk = false;                              // a later request can read them again
    std::list<std::string>::iterator recent;          // place in State::recent while held for reuse
    bool inRecent = false;
};

struct State {
    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<const void*, std::string> keyOf;  // live pixel buffers -> their recipe
    std::list<std::string> recent;                       // pictures held for reuse, most recent first
    size_t recentBytes = 0;
    ArtCache::Stats stats;
    std::string recording;                           // the name being recorded, or empty
    std::vector<std::string> recorded;               // its recipes in the order first asked for
    std::vector<bool> recordedPixels;                // ... and whether their pixels were read
    std::unordered_map<std::string, size_t> recordedAt;
#ifdef PG_ART_CACHE_DIR
    std::string dir = PG_ART_CACHE_DIR;
#else
    std::string dir;
#endif
};

State& S() {
    static State s;
    return s;
}

void Record(State& s, const std::string& key, bool pixels) {
    if (s.recording.empty()) return;
    const auto [it, added] = s.recordedAt.emplace(key, s.recorded.size());
    if (added) {
        s.recorded.push_back(key);
        s.recordedPixels.push_back(pixels);
    } else if (pixels) {
        s.recordedPixels[it->second] = true;
    }
}

uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The program's identity: its GNU build id, else the executable's size and time. Art drawn by
// another build may differ, so it never serves this one.
const std::string& BuildId() {
    static const std::string id = [] {
        std::string out;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) -> int {
                auto& found = *static_cast<std::string*>(data);
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                    if (ph.p_type != PT_NOTE) continue;
                    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                    const char* end = p + ph.p_memsz;
                    while (p + sizeof(ElfW(Nhdr)) <= end) {
                        const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
                        const char* name = p + sizeof(ElfW(Nhdr));
                        const char* desc = name + ((note->n_namesz + 3) & ~3u);
                        if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                            char hex[3];
                            for (unsigned k = 0; k < note->n_descsz; ++k) {
                                std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[k]));
                                found += hex;
                            }
                            return 1;
                        }
                        p = desc + ((note->n_descsz + 3) & ~3u);
                    }
                }
                return 1;  // only the main program
            },
            &out);
        if (out.empty()) {
            std::error_code ec;
            const auto exe = fs::read_symlink("/proc/self/exe", ec);
            const auto size = fs::file_size(exe, ec);
            const auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
            out = std::to_string(size) + "-" + std::to_string(static_cast<long long>(time));
        }
        return out;
    }();
    return id;
}

// File layout: magic, key length, key, width, height, note count, notes, byte count, bytes
// (pictures: straight RGBA8, rows top-down; blobs: width and height 0).
constexpr char kMagic[8] = {'P', 'G', 'A', 'R', 'T', '0', '0', '3'};

fs::path FileFor(const std::string& key) {
    const std::string full = BuildId() + "\n" + key;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.art", static_cast<unsigned long long>(Fnv(full.data(), full.size())));
    return fs::path(S().dir) / name;
}

// headerOnly: the size and notes only (pixels stay null), after checking the file holds all its
// pixels, so a picture known this way can be fetched later.
bool ReadFile(const std::string& key, Entry& out, bool headerOnly = false) {
    std::ifstream in(FileFor(key), std::ios::binary);
    if (!in) return false;
    char magic[8];
    uint32_t keyLen = 0;
    if (!in.read(magic, 8) || std::memcmp(magic, kMagic, 8) != 0 || !in.read(reinterpret_cast<char*>(&keyLen), 4) ||
        keyLen > 4096)
        return false;
    std::string stored(keyLen, '\0');
    int32_t w = 0, h = 0;
    if (!in.read(stored.data(), keyLen) || stored != BuildId() + "\n" + key) return false;  // a hash collision
    if (!in.read(reinterpret_cast<char*>(&w), 4) || !in.read(reinterpret_cast<char*>(&h), 4)) return false;
    if (w < 0 || h < 0 || w > 8192 || h > 8192) return false;
    uint32_t noteCount = 0;
    if (!in.read(reinterpret_cast<char*>(&noteCount), 4) || noteCount > 64) return false;
    std::vector<float> notes(noteCount);
    if (!in.read(reinterpret_cast<char*>(notes.data()), std::streamsize(noteCount * sizeof(float)))) return false;
    uint64_t byteCount = 0;
    if (!in.read(reinterpret_cast<char*>(&byteCount), 8) || byteCount > (uint64_t(1) << 28)) return false;
    if (w > 0 && byteCount != uint64_t(w) * uint64_t(h) * 4) return false;
    if (headerOnly) {
        const auto at = in.tellg();
        in.seekg(0, std::ios::end);
        if (!in || in.tellg() - at != std::streamoff(byteCount)) return false;
        out = {w, h, nullptr, std::move(notes)};
        return true;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>(size_t(byteCount));
    if (!in.read(reinterpret_cast<char*>(bytes->data()), std::streamsize(bytes->size()))) return false;
    out = {w, h, std::move(bytes), std::move(notes)};
    return true;
}

bool WriteFile(const std::string& key, const Entry& e) {
    std::error_code ec;
    fs::create_directories(S().dir, ec);
    const fs::path path = FileFor(key);
    // Written beside and renamed into place, so a reader (another process) never sees half a file.
    const fs::path tmp = path.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const std::string stored = BuildId() + "\n" + key;
        const uint32_t keyLen = uint32_t(stored.size());
        const int32_t w = e.width, h = e.height;
        out.write(kMagic, 8);
        out.write(reinterpret_cast<const char*>(&keyLen), 4);
        out.write(stored.data(), keyLen);
        out.write(reinterpret_cast<const char*>(&w), 4);
        out.write(reinterpret_cast<const char*>(&h), 4);
        const uint32_t noteCount = uint32_t(e.notes.size());
        out.write(reinterpret_cast<const char*>(&noteCount), 4);
        out.write(reinterpret_cast<const char*>(e.notes.data()), std::streamsize(noteCount * sizeof(float)));
        const uint64_t byteCount = e.pixels->size();
        out.write(reinterpret_cast<const char*>(&byteCount), 8);
        out.write(reinterpret_cast<const char*>(e.pixels->data()), std::streamsize(e.pixels->size()));
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace

namespace {

// Pictures kept in the disk cache are held in memory only while something shows them, plus the
// most recently requested ones up to this budget. A picture shown is uploaded once and held by GL
// alone, so this is a CPU copy for a later load: a round's reload reads past it from the disk
// (a few ms from the page cache), and a phone keeps the megabytes.
constexpr size_t kRecentBytes = 8u << 20;

void Forget(State& s, Entry& e) {
    if (!e.inRecent) return;
    s.recentBytes -= e.pixels ? e.pixels->size() : 0;
    s.recent.erase(e.recent);
    e.inRecent = false;
    e.pixels.reset();
}

// The entry was just requested: it joins the front of the reuse list, which sheds its oldest.
void Touch(State& s, const std::string& key, Entry& e) {
    if (!e.onDisk) return;  // memory only: always held, never read back
    if (e.inRecent) {
        s.recent.splice(s.recent.begin(), s.recent, e.recent);
    } else {
        if (!e.pixels) e.pixels = e.shown.lock();
        if (!e.pixels) return;
        s.recent.push_front(key);
        e.recent = s.recent.begin();
        e.inRecent = true;
        s.recentBytes += e.pixels->size();
    }
    while (s.recentBytes > kRecentBytes && s.recent.size() > 1) {
        auto it = s.entries.find(s.recent.back());
        if (it == s.entries.end()) {
            s.recent.pop_back();
            continue;
        }
        Forget(s, it->second);
    }
}

std::shared_ptr<const std::vector<uint8_t>> Live(const Entry& e) {
    if (e.pixels) return e.pixels;
    return e.shown.lock();
}

// The entry's file is still there with all its pixels (a cheap check before promising them).
bool FileWhole(const std::string& key, const Entry& e) {
    std::error_code ec;
    const auto size = fs::file_size(FileFor(key), ec);
    const uint64_t fixed = 8 + 4 + (BuildId().size() + 1 + key.size()) + 4 + 4 + 4 + 4 * e.notes.size() + 8;
    return !ec && size == fixed + uint64_t(e.width) * uint64_t(e.height) * 4;
}

ArtImage Deferred(const std::string& key, const Entry& e) {
    return ArtImage::Deferred(e.width, e.height, key, [key] { return ArtCache::Pixels(key); });
}

void Remember(State& s, const std::string& key, Entry& e, std::shared_ptr<const std::vector<uint8_t>> pixels) {
    e.shown = pixels;
    s.keyOf[pixels.get()] = key;
    e.pixels = std::move(pixels);  // memory only: held for the run; else until Touch decides
}

}  // namespace

ArtImage ArtCache::Get(const std::string& key, const std::function<ArtImage()>& draw) {
    return Get(key, [&](std::vector<float>&) { return draw(); }, nullptr);
}

ArtImage ArtCache::Get(const std::string& key, const std::function<ArtImage(std::vector<float>& notes)>& draw,
                       std::vector<float>* notes) {
    State& s = S();
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        Entry& e = it->second;
        if (e.onDisk) Record(s, key, false);
        if (auto live = Live(e)) {
            ++s.stats.shared;
            e.pixels = live;  // held at least until Touch decides
            Touch(s, key, e);
            if (!e.inRecent && e.onDisk) e.pixels.reset();
            if (notes) *notes = e.notes;
            return ArtImage::FromRgba8(e.width, e.height, std::move(live));
        }
        // Released since (nothing showed it and it left the reuse list): its size is known, its
        // pixels are read back from the disk when something reads them (a texture's upload).
        if (e.onDisk && FileWhole(key, e)) {
            ++s.stats.shared;
            if (notes) *notes = e.notes;
            return Deferred(key, e);
        }
        s.entries.erase(it);  // the file went away: drawn again below
    }
    Entry e;
    const bool useDisk = !s.dir.empty() && key.size() <= 2048;
    if (useDisk) Record(s, key, false);
    if (useDisk && ReadFile(key, e, /*headerOnly=*/true)) {
        // Drawn by an earlier run: known by its size now, read when its pixels are.
        ++s.stats.fromDisk;
        e.onDisk = true;
        auto& known = s.entries[key] = std::move(e);
        if (notes) *notes = known.notes;
        return Deferred(key, known);
    } else {
        std::vector<float> drawnNotes;
        const ArtImage drawn = draw(drawnNotes);
        if (drawn.empty()) {
            if (notes) *notes = drawnNotes;
            return drawn;
        }
        e = {drawn.width(), drawn.height(), std::make_shared<const std::vector<uint8_t>>(drawn.ToRgba8(false)),
             std::move(drawnNotes)};
        ++s.stats.drawn;
        if (useDisk) e.onDisk = WriteFile(key, e);
    }
    s.stats.bytes += e.pixels->size();
    auto pixels = std::move(e.pixels);
    auto& kept = s.entries[key] = std::move(e);
    Remember(s, key, kept, pixels);
    Touch(s, key, kept);
    if (kept.onDisk && !kept.inRecent) kept.pixels.reset();
    if (notes) *notes = kept.notes;
    return ArtImage::FromRgba8(kept.width, kept.height, std::move(pixels));
}

std::string ArtCache::KeyOf(const ArtImage& image) {
    const State& s = S();
    if (!image.recipe().empty()) return s.entries.count(image.recipe()) ? image.recipe() : std::string();
    if (image.deferred()) return {};
    const auto& packed = image.packed();
    if (!packed) return {};
    auto it = s.keyOf.find(packed.get());
    if (it == s.keyOf.end()) return {};
    auto entry = s.entries.find(it->second);
    if (entry == s.entries.end() || Live(entry->second) != packed) return {};  // a stale address
    return it->second;
}

std::shared_ptr<const std::vector<uint8_t>> ArtCache::Pixels(const std::string& key, Use use) {
    State& s = S();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) return nullptr;
    Entry& e = it->second;
    if (e.onDisk) Record(s, key, true);
    if (auto live = Live(e)) return live;
    Entry read;
    if (!ReadFile(key, read) || read.width != e.width || read.height != e.height) return nullptr;
    ++s.stats.fromDisk;
    auto pixels = std::move(read.pixels);
    Remember(s, key, e, pixels);
    // Read now: kept a while for the next load that reads them, unless the reader is a texture's
    // upload (the texture, kept itself, is what a later load of the picture finds again).
    if (use == Use::Read) Touch(s, key, e);
    if (!e.inRecent) e.pixels.reset();
    return pixels;
}

std::shared_ptr<const std::vector<uint8_t>> ArtCache::Blob(const std::string& key,
                                                         const std::function<std::vector<uint8_t>()>& make) {
    State& s = S();
    const std::string k = "blob:" + key;
    if (auto it = s.entries.find(k); it != s.entries.end()) {
        // Memory-only blobs are held by the cache; one on the disk only while a caller holds it.
        if (auto held = it->second.pixels ? it->second.pixels : it->second.shown.lock()) {
            ++s.stats.shared;
            return held;
        }
    }
    Entry e;
    const bool useDisk = !s.dir.empty() && k.size() <= 2048;
    if (useDisk && ReadFile(k, e) && e.width == 0) {
        ++s.stats.fromDisk;
    } else {
        e = {0, 0, std::make_shared<const std::vector<uint8_t>>(make()), {}};
        ++s.stats.drawn;
        if (e.pixels->empty()) return e.pixels;  // nothing worth keeping (a failure the maker may retry)
        if (useDisk) WriteFile(k, e);
    }
    s.stats.bytes += e.pixels->size();
    auto blob = e.pixels;
    if (useDisk) {
        // Read back from the disk when asked for again: a caller that keeps what it built from the
        // bytes (a font its atlas) need not have them held twice.
        e.shown = blob;
        e.pixels.reset();
        e.onDisk = true;
    }
    s.entries[k] = std::move(e);
    return blob;
}

namespace {
// A recorded list is kept as a blob-like file (no pixels' size) holding one recipe a line, each
// after a mark: 'P' when its pixels were read (a texture showed it), 'S' when only its size was.
std::string ListKey(const std::string& name) { return "list:" + name; }

using List = std::vector<std::pair<std::string, bool>>;

List ReadList(const std::string& name) {
    Entry e;
    List list;
    if (S().dir.empty() || !ReadFile(ListKey(name), e) || e.width != 0 || !e.pixels) return list;
    std::string line;
    for (uint8_t c : *e.pixels) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        if (line.size() > 1 && (line[0] == 'P' || line[0] == 'S')) list.emplace_back(line.substr(1), line[0] == 'P');
        line.clear();
    }
    return list;
}
}  // namespace

void ArtCache::BeginRecording(const std::string& name) {
    State& s = S();
    s.recording = s.dir.empty() ? std::string() : name;
    s.recorded.clear();
    s.recordedPixels.clear();
    s.recordedAt.clear();
}

void ArtCache::EndRecording() {
    State& s = S();
    const std::string name = std::move(s.recording);
    s.recording.clear();
    List list;
    for (size_t i = 0; i < s.recorded.size(); ++i) list.emplace_back(std::move(s.recorded[i]), s.recordedPixels[i]);
    s.recorded.clear();
    s.recordedPixels.clear();
    s.recordedAt.clear();
    if (name.empty() || list.empty()) return;
    // A run that drew nothing (headless) keeps what an earlier one showed.
    const List stored = ReadList(name);
    std::unordered_set<std::string> shown;
    for (const auto& [key, pixels] : stored)
        if (pixels) shown.insert(key);
    for (auto& [key, pixels] : list) pixels = pixels || shown.count(key) > 0;
    if (list == stored) return;
    std::vector<uint8_t> bytes;
    for (const auto& [key, pixels] : list) {
        bytes.push_back(pixels ? 'P' : 'S');
        bytes.insert(bytes.end(), key.begin(), key.end());
        bytes.push_back('\n');
    }
    Entry e{0, 0, std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), {}};
    WriteFile(ListKey(name), e);
}

ArtCache::Prefetch::Prefetch(const std::string& name) {
    for (auto& [key, pixels] : ReadList(name)) keys_.push_back({std::move(key), pixels});
}

bool ArtCache::Prefetch::Step(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    State& s = S();
    while (next_ < keys_.size()) {
        const auto& [key, pixels] = keys_[next_++];
        auto it = s.entries.find(key);
        if (it == s.entries.end()) {  // known by its size, as a build's request makes it known
            Entry e;
            if (!ReadFile(key, e, /*headerOnly=*/true)) continue;  // gone or changed: the build draws it
            ++s.stats.fromDisk;
            e.onDisk = true;
            it = s.entries.emplace(key, std::move(e)).first;
        }
        if (pixels && it->second.onDisk) {  // shown at once: its pixels too
            if (auto held = Pixels(key)) held_.push_back(std::move(held));
        }
        if (Clock::now() >= until) break;
    }
    return done();
}

size_t ArtCache::Prefetch::bytes() const {
    size_t n = 0;
    for (const auto& p : held_) n += p->size();
    return n;
}

void ArtCache::SetDiskDir(std::string dir) { S().dir = std::move(dir); }
const std::string& ArtCache::diskDir() { return S().dir; }

void ArtCache::Clear() {
    S().recording.clear();
    S().recorded.clear();
    S().recordedPixels.clear();
    S().recordedAt.clear();
    S().entries.clear();
    S().keyOf.clear();
    S().recent.clear();
    S().recentBytes = 0;
    S().stats = {};
}

size_t ArtCache::heldBytes() {
    size_t n = 0;
    for (const auto& [key, e] : S().entries)
        if (e.pixels) n += e.pixels->size();
    return n;
}

ArtCache::Stats ArtCache::stats() { return S().stats; }

}  // namespace eng::art
