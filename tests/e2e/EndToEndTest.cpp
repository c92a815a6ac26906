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

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/prefs/SqlitePrefStore.h"
#include "game/core/TournamentEconomy.h"
#include "game/profile/XpManager.h"
#include "game/scenes/AutoplayScreens.h"
#include "tools/soak/TournamentLine.h"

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
    bool quit = false;  // left through the quit confirmation ("... RozeriZirod quit rounds=1 ..."; no winner, no XP)
};

// Read by the fields' keys (soak's reader), so a winner whose name holds a space is kept; a line
// missing one of the fields the checks use is left out (and the count of lines then fails).
std::vector<TournamentLine> ParseLines(const std::string& out) {
    std::vector<TournamentLine> lines;
    for (const soak::TournamentLine& line : soak::TournamentLines(out)) {
        const bool quit = line.HasFlag("quit");
        bool complete = line.of > 0 && !line.wins.empty() && (quit || !line.winner.empty());
        constexpr int kUnread = std::numeric_limits<int>::min();
        for (const char* key : {"rounds", "cash", "diamonds", "rank", "balance"})
            complete = complete && line.Number(key, kUnread) != kUnread;
        if (!quit) complete = complete && line.Number("xp", kUnread) != kUnread;
        if (!complete) continue;
        TournamentLine t;
        t.quit = quit;
        t.index = line.index;
        t.of = line.of;
        t.game = line.game;
        t.rounds = line.rounds;
        t.wins = line.wins;
        t.winner = line.winner;
        t.cash = line.Number("cash");
        t.diamonds = line.Number("diamonds");
        t.xp = line.Number("xp");
        t.rank = line.Number("rank");
        t.balance = line.Number("balance");
        lines.push_back(t);
    }
    return lines;
}

// What autoplay did in the outfits shop between tournaments, and what each tournament's player wore.
struct ShopVisits {
    struct Purchase {
        std::string tab;
        int outfit = 0, price = 0, balance = 0;  // balance: cash after it (diamonds for an epic one)
        int after = 0;  // tournaments finished before it
        bool epic = false;  // unlocked on the epic page, paid in diamonds
    };
    std::vector<Purchase> purchases;  // in the order made
    int skipped = 0, videoCash = 0, spent = 0;
    int epicSkipped = 0, diamondsSpent = 0;
    std::vector<std::string> wearing;  // "head-body-legs" of each tournament, in order
    struct Character {
        int chosen = 0, was = 0;
    };
    std::vector<Character> characters;  // character selection opened from the shop
};

ShopVisits ParseShop(const std::string& out) {
    ShopVisits visits;
    std::istringstream in(out);
    int finished = 0;
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("tournament ", 0) == 0) ++finished;
        char tab[16] = {}, costume[32] = {};
        ShopVisits::Purchase p;
        int tournament = 0, cash = 0, balance = 0;
        ShopVisits::Character character;
        if (std::sscanf(text.c_str(), "shop tab=%15s epic outfit=%d price=%d diamonds=%d", tab, &p.outfit, &p.price, &p.balance) == 4) {
            p.tab = tab;
            p.after = finished;
            p.epic = true;
            visits.diamondsSpent += p.price;
            visits.purchases.push_back(p);
        } else if (std::sscanf(text.c_str(), "shop tab=%15s epic skipped price=%d diamonds=%d", tab, &cash, &balance) == 3) {
            ++visits.epicSkipped;
            EXPECT_LT(balance, cash) << "an epic outfit is skipped only when the diamonds fall short: " << text;
        } else if (std::sscanf(text.c_str(), "shop tab=%15s", tab) == 1 && text == "shop tab=" + std::string(tab) + " epic none") {
            ++visits.epicSkipped;
        } else if (std::sscanf(text.c_str(), "character chosen=%d was=%d", &character.chosen, &character.was) == 2) {
            visits.characters.push_back(character);
        } else if (std::sscanf(text.c_str(), "shop tab=%15s outfit=%d price=%d balance=%d", tab, &p.outfit, &p.price, &p.balance) == 4) {
            p.tab = tab;
            p.after = finished;
            visits.spent += p.price;
            visits.purchases.push_back(p);
        } else if (std::sscanf(text.c_str(), "shop tab=%15s video cash=%d balance=%d", tab, &cash, &balance) == 3) {
            visits.videoCash += cash;
        } else if (std::sscanf(text.c_str(), "shop tab=%15s skipped price=%d balance=%d", tab, &cash, &balance) == 3) {
            ++visits.skipped;
        } else if (std::sscanf(text.c_str(), "wearing tournament=%d costume=%31s", &tournament, costume) == 2) {
            visits.wearing.push_back(costume);
        }
    }
    return visits;
}

// The rate-us answers ("rate-us rank=4 answer=rate") and the quit confirmation's answers
// ("quit tournament=2 answer=no clock=41") autoplay printed.
struct Answer {
    int at = 0;  // the rank offered at, or the tournament quit
    std::string answer;
    int clock = 0;
};

std::vector<Answer> ParseAnswers(const std::string& out, const char* format) {
    std::vector<Answer> answers;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        Answer a;
        char answer[16] = {};
        if (std::sscanf(text.c_str(), format, &a.at, answer, &a.clock) >= 2) {
            a.answer = answer;
            answers.push_back(a);
        }
    }
    return answers;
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

// Each run's analytics events, kept per build for the vocabulary check below (one name a line).
fs::path RunEventsFile(const std::string& run) { return fs::path(PG_E2E_ANALYTICS_DIR) / (run + ".events"); }

void SaveRunEvents(const std::string& run, const std::vector<std::string>& events) {
    fs::create_directories(PG_E2E_ANALYTICS_DIR);
    std::ofstream out(RunEventsFile(run), std::ios::trunc);
    for (const auto& e : events) out << e << '\n';
}

// ---- The paths ----

struct Path {
    const char* name;
    bool freshFolder;        // false: the folder the previous row left
    uint64_t seed;
    int tournaments;
    const char* minigame;    // "" for the seed's choice among playable cards
    int quitTournament = 0;  // > 0: that tournament is left through the quit confirmation
};

std::vector<std::string> PathArgs(const Path& path, const fs::path& dir) {
    std::vector<std::string> args = {"--headless", "--autoplay", "--seed", std::to_string(path.seed), "--data-dir", dir.string(),
                                     "--tournaments", std::to_string(path.tournaments)};
    if (*path.minigame) args.insert(args.end(), {"--minigame", path.minigame});
    if (path.quitTournament > 0) args.insert(args.end(), {"--quit-tournament", std::to_string(path.quitTournament)});
    return args;
}

const Path kPaths[] = {
    {"FirstLaunch", true, 7, 2, "RozeriZirod"},
    {"SecondLaunch", false, 8, 1, "RozeriZirod"},
    // One row per playable mini-game (each mini-game's issue adds its own):
    {"RozeriZirodTournament", true, 21, 1, "RozeriZirod"},
    {"DuveroVevTournament", true, 31, 1, "DuveroVev"},
    {"VurizoDorozTournaments", true, 41, 3, "VurizoDoroz"},
    {"DudurEdeZadirTournaments", true, 61, 3, "DudurEdeZadir"},
    // Rank 4 after six tournaments: the rate-us popup is offered, and seed 71 rates.
    {"RankFourRatesUs", true, 71, 6, "RozeriZirod"},
    // A later launch on that profile: the first tournament is left in its second round (the
    // confirmation answered no, then yes); the shop visit after it spends the diamonds of the six
    // tournaments before on an epic outfit and opens character selection from the shop.
    {"LaterLaunchQuitsAndSpendsDiamonds", false, 72, 2, "VurizoDoroz", 1},
    // Rank 4 on another fresh profile, and seed 76 answers the rate-us popup with "later".
    {"RankFourDeclinesRateUs", true, 76, 6, "VurizoDoroz"},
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
        for (size_t r = first; r < row; ++r) ASSERT_EQ(RunGame(PathArgs(kPaths[r], dir)).exitCode, 0);
    }
    int32_t cashBefore = 500, diamondsBefore = 10, xpBefore = 0, rankBefore = 1, launchesBefore = 0;
    std::string nameBefore;
    std::map<std::string, std::string> unlockedBefore = {{"head", "0"}, {"body", "0"}, {"legs", "0"}};
    std::string outfitBefore = "0-0-0";
    int32_t characterBefore = 0;
    if (!path.freshFolder) {
        auto store = eng::SqlitePrefStore::Open((dir / "prefs.db").string());
        ASSERT_TRUE(store);
        cashBefore = store->GetInt("Currency");
        diamondsBefore = store->GetInt("Diamonds");
        xpBefore = store->GetInt("XP");
        rankBefore = store->GetInt("Rank");
        launchesBefore = store->GetInt("LaunchedCount");
        nameBefore = store->GetString("PlayerName");
        for (auto& [tab, list] : unlockedBefore) list = store->GetString("Unlocked_" + tab);
        outfitBefore = store->GetString("CurrentOutfit");
        characterBefore = store->GetInt("CurrentCharacter", 0);
    }
    const size_t eventsBefore = path.freshFolder ? 0 : AnalyticsEvents(dir).size();
    const fs::path log = dir / ("log-" + std::string(path.name) + ".txt");
    std::vector<std::string> args = PathArgs(path, dir);
    args.insert(args.end(), {"--log", log.string()});
    const GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);

    // ---- One line per tournament ----
    const std::vector<TournamentLine> lines = ParseLines(run.out);
    ASSERT_EQ(lines.size(), static_cast<size_t>(path.tournaments)) << run.out;
    const ShopVisits shop = ParseShop(run.out);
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
        EXPECT_EQ(t.quit, t.index == path.quitTournament) << "only the tournament asked for is quit";
        if (t.quit) {
            EXPECT_GE(t.rounds, 1) << "left in its second round";
            EXPECT_LT(best, 2) << "left before anyone won it";
        } else {
            EXPECT_EQ(best, 2) << "a tournament ends at two round wins";
            EXPECT_GT(t.xp, 0) << "a finished tournament grants XP";
        }
        cash += t.cash;
        diamonds += t.diamonds;
        xp += t.xp;
    }
    // The quit confirmation: answered no (the round went on: its clock moved), then yes.
    const std::vector<Answer> quits = ParseAnswers(run.out, "quit tournament=%d answer=%15s clock=%d");
    if (path.quitTournament > 0) {
        ASSERT_EQ(quits.size(), 2u) << run.out;
        EXPECT_EQ(quits[0].answer, "no");
        EXPECT_EQ(quits[1].answer, "yes");
        for (const Answer& q : quits) EXPECT_EQ(q.at, path.quitTournament);
        EXPECT_NE(quits[0].clock, quits[1].clock) << "the round played on after no";
    } else {
        EXPECT_TRUE(quits.empty()) << run.out;
    }

    // ---- The profile store ----
    auto store = eng::SqlitePrefStore::Open((dir / "prefs.db").string());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasKey("Initiated"));
    const std::string expectedName = path.freshFolder ? game::AutoplayScreens::NameForSeed(path.seed) : nameBefore;
    EXPECT_EQ(store->GetString("PlayerName"), expectedName) << "the name typed through the field on the first launch";
    EXPECT_TRUE(store->HasKey("Mute"));
    EXPECT_EQ(store->GetInt("Mute", -1), 0);
    // ---- The outfits shop: a visit between tournaments, each purchase kept, worn and worn on ----
    const int epics = static_cast<int>(std::count_if(shop.purchases.begin(), shop.purchases.end(),
                                                     [](const ShopVisits::Purchase& p) { return p.epic; }));
    const int commons = static_cast<int>(shop.purchases.size()) - epics;
    const int visits = std::max(0, path.tournaments - 1);
    EXPECT_EQ(commons + shop.skipped, visits) << run.out;
    // A later launch also tries the epic page on each visit, and opens character selection once.
    EXPECT_EQ(epics + shop.epicSkipped, path.freshFolder ? 0 : visits) << run.out;
    ASSERT_EQ(shop.characters.size(), path.freshFolder || visits == 0 ? 0u : 1u) << run.out;
    int32_t characterNow = characterBefore;
    for (const auto& c : shop.characters) {
        EXPECT_EQ(c.was, characterNow);
        EXPECT_NE(c.chosen, c.was) << "another character is chosen";
        characterNow = c.chosen;
    }
    if (path.freshFolder && path.tournaments > 1) {
        ASSERT_FALSE(shop.purchases.empty()) << "a fresh profile's 500 and its winnings cover the first outfit";
        EXPECT_EQ(shop.purchases.front().tab, "head");
    }
    std::map<std::string, std::string> unlocked = unlockedBefore;
    std::map<std::string, int> worn = {{"head", 0}, {"body", 0}, {"legs", 0}};
    std::sscanf(outfitBefore.c_str(), "%d-%d-%d", &worn["head"], &worn["body"], &worn["legs"]);
    auto costumeNow = [&] {
        return std::to_string(worn["head"]) + "-" + std::to_string(worn["body"]) + "-" + std::to_string(worn["legs"]);
    };
    ASSERT_EQ(shop.wearing.size(), lines.size()) << run.out;
    size_t bought = 0;
    for (size_t t = 0; t < lines.size(); ++t) {
        for (; bought < shop.purchases.size() && shop.purchases[bought].after <= static_cast<int>(t); ++bought) {
            const auto& p = shop.purchases[bought];
            if (p.epic) {
                EXPECT_GE(p.outfit, 12);
                EXPECT_LE(p.outfit, 15) << "an epic outfit, never 16 while two or more remain, never the special 17";
            } else {
                EXPECT_GE(p.outfit, 1);
                EXPECT_LE(p.outfit, 4) << "a common outfit, never the page's highest while two or more remain";
            }
            unlocked[p.tab] += "_" + std::to_string(p.outfit);
            worn[p.tab] = p.outfit;
        }
        EXPECT_EQ(shop.wearing[t], costumeNow()) << "tournament " << t + 1 << "'s player wears what the shop sold before it";
    }
    EXPECT_EQ(bought, shop.purchases.size()) << "no purchase after the last tournament";
    for (const auto& [tab, list] : unlocked) EXPECT_EQ(store->GetString("Unlocked_" + tab), list) << tab;
    EXPECT_EQ(store->GetString("CurrentOutfit"), costumeNow());
    EXPECT_EQ(store->GetInt("CurrentCharacter", 0), characterNow) << "the character chosen from the shop is kept";

    EXPECT_EQ(store->GetInt("LaunchedCount"), launchesBefore + 1);
    EXPECT_TRUE(store->HasKey("ADSPERSONALIZATIONRESPONDED"));
    EXPECT_EQ(store->GetInt("Currency"), cashBefore + cash - shop.spent + shop.videoCash);
    EXPECT_EQ(store->GetInt("Diamonds"), diamondsBefore + diamonds - shop.diamondsSpent);
    EXPECT_EQ(store->GetInt("Currency"), lines.back().balance);
    // XP and rank grown by the tournaments' XP, one rank at most per gain.
    const std::vector<int32_t> needs = game::XpManager::DefaultXpRequirementPerRank();
    int32_t expectXp = xpBefore, expectRank = rankBefore;
    std::vector<int> rateUsRanks;  // the ranks a rank-up reached that offer the rate-us popup (4, 8, ...)
    for (const auto& t : lines) {
        expectXp += t.xp;
        const int32_t need = needs[static_cast<size_t>(std::min<int32_t>(expectRank, static_cast<int32_t>(needs.size()) - 1))];
        if (expectXp > need) {
            expectXp -= need;
            ++expectRank;
            if (expectRank % 4 == 0) rateUsRanks.push_back(expectRank);
        }
        EXPECT_EQ(t.rank, expectRank);
    }
    EXPECT_EQ(store->GetInt("XP"), expectXp);
    EXPECT_EQ(store->GetInt("Rank"), expectRank);

    // ---- The analytics log: this run's events of the vocabulary, in order ----
    std::vector<std::string> events = AnalyticsEvents(dir);
    ASSERT_GE(events.size(), eventsBefore);
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(eventsBefore));
    SaveRunEvents(path.name, events);
    auto count = [&](const std::string& name) { return std::count(events.begin(), events.end(), name); };
    EXPECT_EQ(count("CharacterSelectionMenuOpened"), static_cast<long>(shop.characters.size()))
        << "only a later launch that opens character selection sends it";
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
        if (t.quit) {
            EXPECT_EQ(next("TournamentQuit", "GamesWon_" + t.game), "TournamentQuit");
            continue;
        }
        const std::string end = t.wins.front() == 2 ? "GamesWon_" + t.game : "GamesLost_" + t.game;
        EXPECT_EQ(next("GamesWon_" + t.game, "GamesLost_" + t.game), end);
    }
    EXPECT_EQ(count("TournamentQuit"), path.quitTournament > 0 ? 1 : 0);
    // The rate-us popup: offered at each rank-up to 4, 8, ... and answered as the seed draws; every
    // close counts as declined, so rating logs "RateUsDeclined" and then "RateUsClicked".
    const std::vector<Answer> rateUs = ParseAnswers(run.out, "rate-us rank=%d answer=%15s");
    ASSERT_EQ(rateUs.size(), rateUsRanks.size()) << run.out;
    long rated = 0;
    for (size_t i = 0; i < rateUs.size(); ++i) {
        EXPECT_EQ(rateUs[i].at, rateUsRanks[i]);
        EXPECT_EQ(rateUs[i].answer, game::AutoplayScreens::RatesUs(path.seed, rateUs[i].at) ? "rate" : "later");
        rated += rateUs[i].answer == "rate";
    }
    EXPECT_EQ(count("RateUsDeclined"), static_cast<long>(rateUs.size()));
    EXPECT_EQ(count("RateUsClicked"), rated);
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i] != "RateUsClicked") continue;
        EXPECT_TRUE(i > 0 && events[i - 1] == "RateUsDeclined") << "rating closes the popup first";
    }
    // The settings, opened once after the first tournament: each toggle off and on again, so the
    // stored settings end as they began.
    EXPECT_EQ(count("SettingsButtonClicked"), 1);
    EXPECT_EQ(count("SoundToggled"), 2);
    EXPECT_EQ(count("VibrationToggled"), 2);
    EXPECT_EQ(store->GetInt("CanVibrate", -1), 0);
    // The shop: each visit opens it from the main menu; each purchase is logged, a common one paid
    // in cash and an epic one in diamonds.
    EXPECT_EQ(count("OutfitMenuOpened"), static_cast<long>(commons + shop.skipped));
    EXPECT_EQ(count("OutfitUnlocked"), static_cast<long>(shop.purchases.size()));
    EXPECT_GE(count("CashSpent"), static_cast<long>(commons));
    EXPECT_EQ(count("DiamondsSpent"), static_cast<long>(epics)) << "diamonds are spent only on the epic page";
    if (shop.videoCash > 0) {
        EXPECT_EQ(shop.videoCash, 250);
        EXPECT_EQ(count("RewardedVideoOutfitScreen"), 1);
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
        {"QuitTournamentWithoutAutoplay", {"--headless", "--quit-tournament", "1"}},
        {"ZeroQuitTournament", {"--headless", "--autoplay", "--quit-tournament", "0"}},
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

// ---- Marketing mode ----

// A tournament played by autoplay in marketing mode: every ad succeeds at once unseen, so every
// round reward is taken doubled (or five-fold) and the trophy is opened; the run reaches the main
// menu (the tournament's line is printed there) with a clean log.
TEST(EndToEndMarketing, ATournamentPaysEveryDoubledRewardAndReachesTheMainMenu) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("e2e-marketing-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "log.txt";
    const GameRun run = RunGame({"--headless", "--autoplay", "--marketing", "--seed", "5", "--data-dir", dir.string(),
                                 "--tournaments", "1", "--minigame", "RozeriZirod", "--log", log.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    const std::vector<TournamentLine> lines = ParseLines(run.out);
    ASSERT_EQ(lines.size(), 1u) << "the tournament's line is printed back on the main menu";

    std::vector<nlohmann::json> events;
    std::istringstream in(ReadFile(dir / "analytics_events.jsonl"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.at("event").get<std::string>());
    SaveRunEvents("Marketing", names);

    const game::TournamentEconomy& economy = game::TournamentEconomy::Get();
    int rounds = 0, doubled = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string& name = names[i];
        if (name == "MinigameRoundDuration") ++rounds;
        EXPECT_NE(name, "NoVideoResultScreen") << "no round is taken plainly";
        EXPECT_EQ(name.find("declined"), std::string::npos) << name;
        EXPECT_EQ(name.find("Declined"), std::string::npos) << name;
        if (name != "2XMultiplier" && name != "5XMultiplier") continue;
        ++doubled;
        // The payment just before it: the round's cash times the multiplier.
        const int multiplier = name == "2XMultiplier" ? 2 : 5;
        ASSERT_GE(i, 1u);
        ASSERT_EQ(names[i - 1], "CashCollected");
        const int paid = events[i - 1].at("data").at("CashCollected").get<int>();
        EXPECT_EQ(paid % multiplier, 0) << paid;
        EXPECT_GE(paid, multiplier * economy.roundCash.front());
        EXPECT_LT(paid, multiplier * economy.roundCash.back());
    }
    int played = 0;
    for (const auto& t : lines) played += t.rounds;
    EXPECT_EQ(rounds, played);
    EXPECT_EQ(doubled, played) << "every round reward is multiplied";
    const auto trophies = std::count(names.begin(), names.end(), "GoldTrophyOpened") +
                          std::count(names.begin(), names.end(), "SilverTrophyOpened");
    EXPECT_EQ(trophies, 1) << "the trophy is opened and paid";
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        if (names[i] != "GoldTrophyOpened" && names[i] != "SilverTrophyOpened") continue;
        const auto& range = names[i] == "GoldTrophyOpened" ? economy.tournamentWonCash : economy.tournamentLostCash;
        ASSERT_EQ(names[i + 1], "CashCollected");
        const int paid = events[i + 1].at("data").at("CashCollected").get<int>();
        EXPECT_GE(paid, range.front());
        EXPECT_LT(paid, range.back());
    }

    std::istringstream logLines(ReadFile(log));
    for (std::string line; std::getline(logLines, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    fs::remove_all(dir);
}

// ---- The analytics vocabulary over every run above ----

// Every event of the vocabulary is sent on some path of the runs above (the rows and the
// marketing run; ctest runs them first, see CMakeLists.txt). Names ending in "_" stand for the
// event of any mini-game. Events of parts of the game still being built are listed as pending:
// they are reported, never silently skipped, and must not already be on a path.
TEST(EndToEndAnalytics, EveryEventOfTheVocabularyIsSentOnSomePath) {
    const std::vector<std::string> vocabulary = {
        "MinigameRoundDuration", "RoundsWon_", "RoundsLost_", "NoVideoResultScreen", "AdsWatched", "2XMultiplier",
        "5XMultiplier", "RewardedVideoResultScreen", "RewardedVideoTournamentScreen", "RewardedVideoOutfitScreen",
        "GamesWon_", "GamesLost_", "GoldTrophyOpened", "SilverTrophyOpened", "GoldTrophydeclined",
        "SilverTrophyDeclined", "TournamentQuit", "CashCollected", "DiamondsCollected", "CashSpent", "DiamondsSpent",
        "PlayerLevel", "OutfitUnlocked", "CharacterSelectionMenuOpened", "SettingsButtonClicked",
        "LeaderboardButtonClicked", "OutfitMenuOpened", "TappedTheXPBar", "SoundToggled", "VibrationToggled",
        "TOSClicked", "PrivacyPolicyButtonClicked", "PrivacyButtonClicked", "RateUsClicked", "RateUsDeclined"};
    // Pending: events no autoplay path reaches yet (none today; an event of a part still being
    // built goes here until a row reaches it).
    const std::set<std::string> pending = {};

    std::vector<std::string> runs = {"Marketing"};
    for (const Path& p : kPaths) runs.emplace_back(p.name);
    std::set<std::string> sent;
    const auto binaryTime = fs::last_write_time(PG_GAME_BINARY);
    for (const std::string& run : runs) {
        const fs::path file = RunEventsFile(run);
        ASSERT_TRUE(fs::exists(file)) << run << " has not run in this build (run the e2e tests through ctest)";
        ASSERT_GE(fs::last_write_time(file), binaryTime) << run << "'s events are older than the game binary";
        std::istringstream in(ReadFile(file));
        for (std::string name; std::getline(in, name);) sent.insert(name);
    }
    auto isSent = [&](const std::string& event) {
        if (event.back() != '_') return sent.count(event) > 0;
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(event, 0) == 0; });
    };
    for (const std::string& event : vocabulary) {
        if (pending.count(event)) {
            std::printf("pending: %s (no autoplay path reaches it yet)\n", event.c_str());
            EXPECT_FALSE(isSent(event)) << event << " is sent now: take it off the pending list";
            continue;
        }
        EXPECT_TRUE(isSent(event)) << event << " is sent on no path";
    }
    for (const std::string& event : pending)
        EXPECT_NE(std::find(vocabulary.begin(), vocabulary.end(), event), vocabulary.end()) << event;
}

}  // namespace
