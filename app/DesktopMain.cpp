// dunmere-desktop: dunmere with its desktop front-end, the window (--window) and the offscreen
// picture (--screenshot); dunmere hands such runs over to it. Headless runs go as in dunmere.
#include "app/Game.h"
#include "app/Window.h"

int main(int argc, char** argv) { return Corvane::App::Main(argc, argv, &Corvane::App::MakeFrontEnd); }
