// voicebank: speaks each voice-over line of content/voice/voicelines.json with espeak-ng, shapes it
// into a cheerful announcer line with our synth and writes DIR/<type>_<variant>.wav, then a stamp.
//   voicebank --lines FILE --out DIR [--espeak PROGRAM]
// espeak-ng is started directly with an argument vector (no shell), so the text of a line can
// never be read as a command.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/synth/VoiceShaper.h"
#include "engine/audio/synth/WavFile.h"

// POSIX leaves the declaration of this variable to the program; Speak hands it to the child so
// that it inherits our environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the speech program once and blocks until it ends. Returns true only for a normal exit with
// status 0; otherwise error holds a message for the caller to print.
bool Speak(const std::string& espeak, const std::string& voice, int speed, int pitch, const std::string& text,
           const std::string& wavPath, std::string& error) {
    // The "--" ends option parsing, so a text such as "-5 points" is spoken instead of being taken
    // for a flag.
    std::vector<std::string> args = {
        espeak, "-v",    voice, "-s", std::to_string(speed), "-p", std::to_string(pitch),
        "-w",   wavPath, "--",  text};
    // These pointers reach into the strings of args, so args must stay alive and unchanged until
    // the spawn call returns. The closing null marks the end of the vector.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot start " + espeak;
        return false;
    }
    int status = 0;
    // Waiting also reaps the child. WIFEXITED comes first because the exit status means nothing
    // when a signal ended the process.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = espeak + " failed on \"" + text + "\"";
        return false;
    }
    return true;
}

// Type names become file names: keep them to letters and digits.
bool SafeName(const std::string& s) {
    // With no dots, slashes or underscores allowed, a type cannot lead out of the output
    // directory, and the "_" before the index stays the only one in the file name.
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string linesPath, outDir, espeak = "espeak-ng";
    // Arguments are read as flag and value pairs. For "--lines a --out", argc is 4, so the loop
    // stops at i = 3, outDir stays empty and the usage text appears.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--lines")
            linesPath = argv[i + 1];
        else if (a == "--out")
            outDir = argv[i + 1];
        else if (a == "--espeak")
            espeak = argv[i + 1];
    }
    if (linesPath.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: voicebank --lines FILE --out DIR [--espeak PROGRAM]\n");
        return 2;
    }
    std::ifstream in(linesPath);
    // The last two arguments turn parse exceptions off and allow comments in the JSON. An
    // unreadable file or bad syntax therefore gives a discarded value, tested below before any
    // lookup.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_discarded() || !doc.contains("lines") || !doc["lines"].is_array()) {
        std::fprintf(stderr, "error: %s is not a voice-line list\n", linesPath.c_str());
        return 1;
    }
    const std::string voice = doc.value("voice", std::string("en-us"));
    const int speed = doc.value("speed", 160), pitch = doc.value("pitch", 55);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // Scratch file overwritten for each text. Its name has no underscore, so it cannot clash with
    // a finished clip.
    const fs::path raw = fs::path(outDir) / "raw.wav";
    int written = 0;
    for (const auto& line : doc["lines"]) {
        const std::string type = line.value("type", std::string());
        if (!SafeName(type) || !line.contains("texts") || !line["texts"].is_array()) {
            std::fprintf(stderr, "error: a line needs a plain \"type\" and \"texts\"\n");
            return 1;
        }
        // Numbering restarts for each entry: type "goal" with two texts gives goal_0.wav and
        // goal_1.wav.
        int index = 0;
        for (const auto& t : line["texts"]) {
            const std::string text = t.is_string() ? t.get<std::string>() : std::string();
            std::string error;
            // An empty or non-string text skips Speak and leaves error empty, which selects the
            // "an empty text" message.
            if (text.empty() || !Speak(espeak, voice, speed, pitch, text, raw.string(), error)) {
                std::fprintf(stderr, "error: %s\n", error.empty() ? "an empty text" : error.c_str());
                return 1;
            }
            auto speech = eng::WavFile::Read(raw.string());
            if (!speech.ok()) {
                std::fprintf(stderr, "error: %s\n", speech.error.c_str());
                return 1;
            }
            const eng::PcmBuffer shaped = eng::VoiceShaper::Shape(speech.value);
            const fs::path out = fs::path(outDir) / (type + "_" + std::to_string(index) + ".wav");
            const auto ok = eng::WavFile::Write(out.string(), shaped);
            if (!ok.ok()) {
                std::fprintf(stderr, "error: %s\n", ok.error.c_str());
                return 1;
            }
            std::printf("%-34s %5.2f s  peak %5.1f dBFS  \"%s\"\n", out.filename().string().c_str(),
                        shaped.Duration(), shaped.PeakDb(), text.c_str());
            ++index, ++written;
        }
    }
    // Reached only once every text has been written, since each failure above returns early
    // without touching the stamp.
    fs::remove(raw, ec);
    std::ofstream(fs::path(outDir) / "voicebank.stamp") << written << " lines\n";
    return 0;
}
