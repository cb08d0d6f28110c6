#include "platform/core/Log.h"
int main() { platform::Debug::Log("truckgame"); return 0; }
