// Where the program goes when a section is done: the main menu again, or
// the quit path (the closing screen). A section returns its next step; only
// F10 and Ctrl-C, raised inside a key read, leave by the quit request.
#pragma once

namespace ui {

enum class NextStep { kMainMenu, kQuit };

}  // namespace ui
