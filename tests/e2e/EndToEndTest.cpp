// The end-to-end test of the shipped game: the real `partygame` binary started as a player starts
// it (scene 0, the publisher splash, the game splash, the main menu) with --autoplay, one row per
// path. Each run's data folder is then read back: the profile store, the analytics log, the audio
// record autoplay writes and the log, which must hold no error.
//
// Adding a path (a mini-game that became playable, a screen that joined the front end) means adding
// a row to kPaths below: its name, the arguments, whether it starts on a fresh folder or on the one
// the row before it left, and the mini-game it plays ("" for the seed's choice). A mini-game's row
// needs nothing else: its tournaments are checked against the same store, analytics and audio rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/prefs/SqlitePrefStore.h"
#include "game/profile/XpManager.h"
#include "game/scenes/AutoplayScreens.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out;  // stdout and stderr
};

// Runs the game with these arguments (no shell: each argument is passed as it is).
GameRun RunGame(const std::vector<std::string>& args, const std::string& prefix = "") {
    std::string command = prefix + "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(PG_GAME_BINARY) + "'";
    for (const auto& a : args) {
        std::string quoted = "'";
        for (char c : a) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
        command += " " + quoted + "'";
    }
    command += " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TournamentLine {
    int index = 0, of = 0;
    std::string game;
    int rounds = 0;
    std::vector<int> wins;
    std::string winner;
    int cash = 0, diamonds = 0, xp = 0, rank = 0, balance = 0;
};

std::vector<TournamentLine> ParseLines(const std::string& out) {
    std::vector<TournamentLine> lines;
    std::istringstream in(out);
    std::string text;
    while (std::getline(in, text)) {
        if (text.rfind("tournament ", 0) != 0) continue;
        TournamentLine t;
        char game[64] = {}, wins[64] = {}, winner[64] = {};
        int consumed = 0;
        const int n = std::sscanf(text.c_str(),
                                  "tournament %d/%d %63s rounds=%d wins=%63s winner=%63s cash=%d diamonds=%d xp=%d rank=%d "
                                  "balance=%d%n",
                                  &t.index, &t.of, game, &t.rounds, wins, winner, &t.cash, &t.diamonds, &t.xp, &t.rank,
                                  &t.balance, &consumed);
        if (n != 11 || consumed != static_cast<int>(text.size())) continue;
        t.game = game;
        t.winner = winner;
        std::stringstream list{std::string(wins)};
        for (std::string w; std::getline(list, w, ',');) t.wins.push_back(std::stoi(w));
        lines.push_back(t);
    }
    return lines;
}

std::vector<std::string> AnalyticsEvents(const fs::path& dir) {
    std::vector<std::string> events;
    std::istringstream in(ReadFile(dir / "analytics_events.jsonl"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    return events;
}

struct AudioEntry {
    int frame = 0;
    std::string kind, source, clip;
};

std::vector<AudioEntry> AudioRecord(const fs::path& dir) {
    std::vector<AudioEntry> entries;
    std::istringstream in(ReadFile(dir / game::AutoplayScreens::kAudioRecordFile));
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        AudioEntry e;
        std::string frame, loop;
        std::getline(cells, frame, '\t');
        std::getline(cells, e.kind, '\t');
        std::getline(cells, e.source, '\t');
        std::getline(cells, e.clip, '\t');
        e.frame = std::stoi(frame);
        entries.push_back(e);
    }
    return entries;
}

// The music each mini-game plays, by its id.
std::string MusicOf(const std::string& game) {
    if (game == "RozeriZirod") return "soccerBG";
    if (game == "VurizoDoroz") return "pinataPanicBG";
    if (game == "DuveroVev") return "deadlySeaBG";
    return "painttheworldBG";
}

// ---- The paths ----

struct Path {
    const char* name;
    bool freshFolder;        // false: the folder the previous row left
    uint64_t seed;
    int tournaments;
    const char* minigame;    // "" for the seed's choice among playable cards
};

const Path kPaths[] = {
    {"FirstLaunch", true, 7, 2, "RozeriZirod"},
    {"SecondLaunch", false, 8, 1, "RozeriZirod"},
    // One row per playable mini-game (each mini-game's issue adds its own):
    {"RozeriZirodTournament", true, 21, 1, "RozeriZirod"},
    {"DuveroVevTournament", true, 31, 1, "DuveroVev"},
    {"VurizoDorozTournaments", true, 41, 3, "VurizoDoroz"},
    {"DudurEdeZadirTournaments", true, 61, 3, "DudurEdeZadir"},
};

class EndToEnd : public ::testing::TestWithParam<size_t> {};

fs::path FolderFor(size_t row) {
    size_t first = row;
    while (first > 0 && !kPaths[first].freshFolder) --first;
    return fs::path(::testing::TempDir()) / ("e2e-" + std::to_string(getpid()) + "-" + kPaths[first].name);
}

TEST_P(EndToEnd, PlaysFromSceneZeroAndLeavesAConsistentProfile) {
    const size_t row = GetParam();
    const Path& path = kPaths[row];
    const fs::path dir = FolderFor(row);
    if (path.freshFolder) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    } else if (!fs::exists(dir / "prefs.db")) {
        // The row this one continues from did not run in this process (a filtered run): play it first.
        size_t first = row;
        while (first > 0 && !kPaths[first].freshFolder) --first;
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (size_t r = first; r < row; ++r)
            ASSERT_EQ(RunGame({"--headless", "--autoplay", "--seed", std::to_string(kPaths[r].seed), "--data-dir", dir.string(),
                               "--tournaments", std::to_string(kPaths[r].tournaments), "--minigame", kPaths[r].minigame})
                          .exitCode,
                      0);
    }
    int32_t cashBefore = 500, diamondsBefore = 10, xpBefore = 0, rankBefore = 1, launchesBefore = 0;
    std::string nameBefore;
    if (!path.freshFolder) {
        auto store = eng::SqlitePrefStore::Open((dir / "prefs.db").string());
        ASSERT_TRUE(store);
        cashBefore = store->GetInt("Currency");
        diamondsBefore = store->GetInt("Diamonds");
        xpBefore = store->GetInt("XP");
        rankBefore = store->GetInt("Rank");
        launchesBefore = store->GetInt("LaunchedCount");
        nameBefore = store->GetString("PlayerName");
    }
    const size_t eventsBefore = path.freshFolder ? 0 : AnalyticsEvents(dir).size();
    const fs::path log = dir / ("log-" + std::string(path.name) + ".txt");
    std::vector<std::string> args = {"--headless", "--autoplay", "--seed", std::to_string(path.seed), "--data-dir", dir.string(),
                                     "--tournaments", std::to_string(path.tournaments), "--log", log.string()};
    if (*path.minigame) {
        args.push_back("--minigame");
        args.push_back(path.minigame);
    }
    const GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);

    // ---- One line per tournament ----
    const std::vector<TournamentLine> lines = ParseLines(run.out);
    ASSERT_EQ(lines.size(), static_cast<size_t>(path.tournaments)) << run.out;
    int cash = 0, diamonds = 0, xp = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TournamentLine& t = lines[i];
        EXPECT_EQ(t.index, static_cast<int>(i) + 1);
        EXPECT_EQ(t.of, path.tournaments);
        if (*path.minigame) {
            EXPECT_EQ(t.game, path.minigame);
        }
        int sum = 0, best = 0;
        for (int w : t.wins) {
            sum += w;
            best = std::max(best, w);
        }
        EXPECT_EQ(sum, t.rounds);
        EXPECT_EQ(best, 2) << "a tournament ends at two round wins";
        cash += t.cash;
        diamonds += t.diamonds;
        xp += t.xp;
        EXPECT_GT(t.xp, 0) << "a finished tournament grants XP";
    }

    // ---- The profile store ----
    auto store = eng::SqlitePrefStore::Open((dir / "prefs.db").string());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasKey("Initiated"));
    const std::string expectedName = path.freshFolder ? game::AutoplayScreens::NameForSeed(path.seed) : nameBefore;
    EXPECT_EQ(store->GetString("PlayerName"), expectedName) << "the name typed through the field on the first launch";
    EXPECT_TRUE(store->HasKey("Mute"));
    EXPECT_EQ(store->GetInt("Mute", -1), 0);
    for (const char* tab : {"Unlocked_head", "Unlocked_body", "Unlocked_legs"}) EXPECT_EQ(store->GetString(tab), "0") << tab;
    EXPECT_EQ(store->GetInt("LaunchedCount"), launchesBefore + 1);
    EXPECT_TRUE(store->HasKey("ADSPERSONALIZATIONRESPONDED"));
    EXPECT_EQ(store->GetInt("Currency"), cashBefore + cash);
    EXPECT_EQ(store->GetInt("Diamonds"), diamondsBefore + diamonds);
    EXPECT_EQ(store->GetInt("Currency"), lines.back().balance);
    // XP and rank grown by the tournaments' XP, one rank at most per gain.
    const std::vector<int32_t> needs = game::XpManager::DefaultXpRequirementPerRank();
    int32_t expectXp = xpBefore, expectRank = rankBefore;
    for (const auto& t : lines) {
        expectXp += t.xp;
        const int32_t need = needs[static_cast<size_t>(std::min<int32_t>(expectRank, static_cast<int32_t>(needs.size()) - 1))];
        if (expectXp > need) {
            expectXp -= need;
            ++expectRank;
        }
        EXPECT_EQ(t.rank, expectRank);
    }
    EXPECT_EQ(store->GetInt("XP"), expectXp);
    EXPECT_EQ(store->GetInt("Rank"), expectRank);

    // ---- The analytics log: this run's events of the vocabulary, in order ----
    std::vector<std::string> events = AnalyticsEvents(dir);
    ASSERT_GE(events.size(), eventsBefore);
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(eventsBefore));
    const bool selectionOpened = std::find(events.begin(), events.end(), "CharacterSelectionMenuOpened") != events.end();
    EXPECT_FALSE(selectionOpened) << "only a later launch that opens character selection sends it";
    size_t at = 0;
    auto next = [&](const std::string& a, const std::string& b = "") -> std::string {
        while (at < events.size() && events[at] != a && (b.empty() || events[at] != b)) ++at;
        return at < events.size() ? events[at++] : std::string();
    };
    for (const auto& t : lines) {
        SCOPED_TRACE("tournament " + std::to_string(t.index));
        int won = 0;
        for (int r = 0; r < t.rounds; ++r) {
            EXPECT_EQ(next("MinigameRoundDuration"), "MinigameRoundDuration");
            const size_t roundAt = at;
            EXPECT_EQ(next("CashCollected"), "CashCollected");
            at = roundAt;
            const std::string outcome = next("RoundsWon_" + t.game, "RoundsLost_" + t.game);
            EXPECT_FALSE(outcome.empty()) << "round " << r;
            won += outcome == "RoundsWon_" + t.game;
        }
        EXPECT_EQ(won, t.wins.front()) << "the player's round wins";
        const std::string end = t.wins.front() == 2 ? "GamesWon_" + t.game : "GamesLost_" + t.game;
        EXPECT_EQ(next("GamesWon_" + t.game, "GamesLost_" + t.game), end);
    }

    // ---- What played: the menu music from the game splash into the menu, then the mini-game's ----
    const std::vector<AudioEntry> audio = AudioRecord(dir);
    std::vector<AudioEntry> music;
    for (const auto& e : audio)
        if (e.kind == "play" && e.source.rfind("MusicSource", 0) == 0) music.push_back(e);
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[0].clip, "mainMenuBG") << "the menu music starts at the game splash";
    EXPECT_EQ(music[1].clip, MusicOf(lines.front().game)) << "and plays on into the menu until a mini-game starts";
    auto played = [&](const std::string& prefix) {
        return std::count_if(audio.begin(), audio.end(),
                             [&](const AudioEntry& e) { return e.kind == "oneshot" && e.clip.rfind(prefix, 0) == 0; });
    };
    int rounds = 0;
    for (const auto& t : lines) rounds += t.rounds;
    EXPECT_GE(played("startRound_"), rounds) << "a voice line at every round's start";
    EXPECT_GE(played("startCountdown"), rounds);
    EXPECT_GE(played("genericTap"), 1);

    // ---- The log holds no error ----
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Seed " + std::to_string(path.seed)), std::string::npos);
    std::istringstream logLines(text);
    for (std::string line; std::getline(logLines, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Paths, EndToEnd, ::testing::Range<size_t>(0, std::size(kPaths)),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(kPaths[info.param].name); });

// ---- The command line ----

struct BadArgs {
    const char* name;
    std::vector<std::string> args;
};

TEST(EndToEndCommandLine, EveryBadArgumentPrintsTheUsageAndExitsTwo) {
    const std::vector<BadArgs> cases = {
        {"NaNFrameTime", {"--headless", "--frame-dt", "nan"}},
        {"InfiniteFrameTime", {"--headless", "--frame-dt", "inf"}},
        {"NegativeFrameTime", {"--headless", "--frame-dt", "-0.01"}},
        {"GarbageFrames", {"--headless", "--frames", "ten"}},
        {"NegativeSeed", {"--headless", "--seed", "-3"}},
        {"FractionalSeed", {"--headless", "--seed", "1.5"}},
        {"ZeroTournaments", {"--headless", "--autoplay", "--tournaments", "0"}},
        {"TournamentsWithoutAutoplay", {"--headless", "--tournaments", "2"}},
        {"UnknownMiniGame", {"--headless", "--autoplay", "--minigame", "Chess"}},
        {"UnknownOption", {"--headless", "--bogus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.out;
        EXPECT_NE(run.out.find("--tournaments"), std::string::npos) << "the usage lists the options";
    }
}

TEST(EndToEndCommandLine, WithoutASeedTheRunDrawsOneFromTheClockAndSaysIt) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("e2e-clock-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const GameRun run = RunGame({"--headless", "--frames", "3", "--data-dir", dir.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("(from the clock; --seed replays this run)"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

// The plain autoplay a player or a bot starts, with a frame limit and no tournament count: it
// finishes a tournament, returns to the main menu and logs neither an error nor a warning.
TEST(EndToEndCommandLine, AnOpenEndedAutoplayReturnsToTheMenuWithACleanLog) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the rows above play the same road under the sanitizers; 12000 frames run in the release build";
#endif
    const fs::path dir = fs::path(::testing::TempDir()) / ("e2e-open-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const GameRun run = RunGame({"--headless", "--autoplay", "--frames", "12000", "--seed", "11", "--data-dir", dir.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\ntournament 1 "), std::string::npos) << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
    fs::remove_all(dir);
}

TEST(EndToEndCommandLine, AHeadlessRunStopsCleanlyOnSigterm) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("e2e-sigterm-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No frame limit: only the signal ends it (and `timeout` kills it 20 s later if it is ignored).
    const GameRun run = RunGame({"--headless", "--seed", "3", "--data-dir", dir.string()},
                                "timeout --preserve-status -k 20 -s TERM 3 ");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("Stopped by signal"), std::string::npos) << run.out;
    fs::remove_all(dir);
}

}  // namespace
