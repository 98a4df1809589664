#pragma once
// The game ends when its display goes away (the X server killed, the session closed, a remote
// connection dropped) instead of hanging on to a dead connection.
//
//   DisplayLoss::exitWhenLost();   // once SDL's video runs on X11
//
// Xlib's own reaction is exit(), whose exit handlers (SDL_Quit among them) talk to the dead
// server again and spin at full speed forever. This says what happened in one line and ends the
// process with status 1 without them. Progress is on disk already: every preference write commits.
namespace app {

class DisplayLoss {
public:
    static constexpr int kExitStatus = 1;
    static void exitWhenLost();
};

}  // namespace app
