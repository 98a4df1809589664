#pragma once
// Tells the player something went wrong in a plain window of the desktop's own, so the message
// shows even when the game's renderer is not running.
#include <string>

namespace app {

class ErrorDialog {
public:
    // Blocks until the player closes it; false when no dialog could be shown (no display).
    static bool show(const std::string& message);
};

}  // namespace app
