#pragma once
// How AddForce and its relatives change a body's motion (f is the vector passed, m the mass,
// step the fixed step length).
namespace eng {

enum class ForceMode {
    Force,           // Δv = f·step/m, spread over the next step
    Acceleration,    // Δv = f·step, whatever the mass
    Impulse,         // Δv = f/m, at once
    VelocityChange,  // Δv = f, at once, whatever the mass
};

}  // namespace eng
