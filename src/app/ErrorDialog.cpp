/*
 * Shows an SDL error box without a parent window; zero from SDL means success.
 */
#include "app/ErrorDialog.h"

#include <SDL2/SDL.h>

namespace app {

bool ErrorDialog::show(const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sniper: Agent Missions", message.c_str(), nullptr) == 0;
}

}  // namespace app
