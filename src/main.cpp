// truckgame: the one executable for players (a window) and for tests and
// demos (--headless --script FILE).
#include "platform/app/Application.h"
#include "play/StartupSettings.h"

int main(int argc, char** argv) {
    game::installStartup();
    return platform::Application::main(argc, argv);
}
