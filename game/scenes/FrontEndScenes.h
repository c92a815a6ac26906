#pragma once
// The front end's scenes: the start-up scene with the publisher splash (build index 0), the game
// splash that switches on the run-wide objects (1) and the main menu, "MainScene" (2).

namespace game {

struct StartupScene {
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kSceneName = "Startup";
    static constexpr float kPublisherSplashSeconds = 2.2f;
    static void Build();
};

struct GameSplashScene {
    static constexpr int kBuildIndex = 1;
    static constexpr const char* kSceneName = "GameSplash";
    static constexpr float kSplashDelay = 1.6f;
    static void Build();
};

struct MainMenuScene {
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kSceneName = "MainScene";
    static constexpr int kCards = 8;  // two of each mini-game, so the carousel wraps smoothly
    static void Build();
};

}  // namespace game
