// truckgame: the one executable for players (a window) and for tests and
// demos (--headless --script FILE).
#include "platform/app/Application.h"

int main(int argc, char** argv) { return platform::Application::main(argc, argv); }
