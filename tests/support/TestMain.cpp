// Test entry point: keeps the debug log off the console so failures stand out;
// tests read the log through a LogCapture.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::LogConfig::setConsole(false);
    return RUN_ALL_TESTS();
}
