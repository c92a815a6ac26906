#pragma once
// What the HUD asks of a mini-game manager whose play pieces must move behind the quit
// confirmation (Duvero Vev: 333.06, Dudur ede Zadir: 333): set their depth coordinate.
namespace game {

class PlayPiecesDepth {
public:
    virtual ~PlayPiecesDepth() = default;
    // Sets the z of the contestants' top objects and the mini-game's pieces, keeping x and y.
    virtual void moveposition(float depth) = 0;
};

}  // namespace game
