// The save store's open: any bytes as progress.db are opened, or moved
// aside and replaced, and the store answers reads and writes afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSetup.h"
#include "platform/store/SaveStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::engine();
    namespace fs = std::filesystem;
    // In memory where there is a RAM disk: every open syncs its file.
    static const fs::path dir = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                ("truckgame-fuzz-save-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::ofstream(dir / platform::SaveStore::kFileName, std::ios::binary) << fuzzsupport::text(data, size);
    platform::SaveStore store;
    store.open(dir.string());
    if (!store.isOpen()) __builtin_trap();  // it always answers, on a file or in memory
    (void)store.getInt("coins", 0);
    (void)store.getString("vehicle", "");
    store.setInt("coins", 12345);
    if (store.isDurable() && store.getInt("coins", 0) != 12345) __builtin_trap();
    store.close();
    return 0;
}
