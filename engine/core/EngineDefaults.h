#pragma once
// Process-wide settings (physics gravity, screen size, render settings, master volume) go back to
// their documented defaults whenever an Engine is made, so no engine inherits the last one's.
// A module registers its reset once, from its header:
//   inline const bool kPhysicsDefaults = eng::EngineDefaults::Add(&Physics::ResetDefaults);
namespace eng {

class EngineDefaults {
public:
    using Reset = void (*)();
    // Adds a reset (the same one twice counts once); returns true so it can initialise a constant.
    static bool Add(Reset reset);
    // Runs every reset (the Engine's constructor does this).
    static void ResetAll();
};

}  // namespace eng
