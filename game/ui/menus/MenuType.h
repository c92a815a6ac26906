#pragma once
// Every menu and popup of the game, by the menu class that stands for it.
namespace game {

enum class MenuType {
    MainMenuScreen = 0,          // MainMenu
    CharacterSelection = 1,      // CharacterSelectionMenu
    SettingsScreen = 2,          // SettingsPopupMenu
    Leaderboard = 3,             // LeaderboardMenu
    ShopScreen = 4,              // no flow opens it
    Outfits = 5,                 // OutfitsMenu
    Backbutton = 7,              // BackButtonMenu: the title bar with the back button
    LevelUp = 9,                 // LevelUpMenu
    TournamentInfoScreen = 10,   // TournamentStatusMenu (mini-game scenes)
    ResultScreen = 11,           // ResultScreenUI (mini-game scenes)
    ConfirmationPopUp = 12,      // ConfirmationPopUP (mini-game scenes)
    AdsNotAvailable = 13,        // AdNotReadyPopUp (mini-game scenes)
    NotEnoughCurrency = 15,      // CurrencyStatusMenu
    LeaderboardTutorial = 16,    // LeaderboardTutorial
    PersonalisedAds = 17,        // PersonalisedAdsMenu
    WeeklyLeaderboardReset = 18, // LeaderboardWeeklyRewardMenu
    RateusPopup = 20,            // RateusMenu
    NoInternetPopup = 21,        // NoInternetMenu
    VariousStatesPopup = 22,     // VariousStatesMenu
    NewOutfitPopup = 23,         // NewOutfitsMenu
    QuitGameMenu = 24,           // QuitGameMenu
    SuperRarePopup = 25,         // SuperRarePopUp
    LegendryPopup = 26,          // LegendryPopUp
};

// The character screens (CharacterSelection and Outfits), where the main-menu camera faces the character.
constexpr bool IsCharacterScreen(MenuType type) { return (static_cast<int>(type) | 4) == 5; }

}  // namespace game
