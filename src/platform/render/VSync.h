#pragma once
// Whether the window's buffer swap waits for the display's refresh. On by default; the start-up
// screen switches it off, so the game's own frame cap sets the pace. The app applies the wish
// before its next swap; without a window it is only remembered.
//
//   render::VSync::set(false);
//   if (window.vsyncWanted() != render::VSync::isOn()) window.setVsync(render::VSync::isOn());
namespace render {

class VSync {
public:
    static void set(bool on);
    static bool isOn();
};

}  // namespace render
