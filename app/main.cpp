// dunmere: the game, headless. Starts on the loading scene, composes the framework and runs its
// start-up against the stand-ins, loads the main scene and fades the loading screen out,
// printing every framework log line and analytics event with its frame and game time.
// --window and --screenshot hand the run over to dunmere-desktop, so no window library is
// loaded here.
#include "app/Game.h"

int main(int argc, char** argv) { return Corvane::App::Main(argc, argv, nullptr); }
