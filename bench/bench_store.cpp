// Cost of one durable saved-progress write followed by a read: the pattern
// of a purchase or a level unlock (set, then read back for the label).
// Target: median at most 2 ms per set+get on the developer machine.
//
// The store runs the write-ahead log (journal_mode=WAL) with
// synchronous=FULL: one append and one fsync per set, so a value is on disk
// when the call returns and survives a killed process and a power cut alike.
// The other two pairings are measured beside it on the same table to show
// what the choice costs:
//   WAL + NORMAL   no fsync per commit; safe against a killed process only;
//   DELETE + FULL  rollback journal created, synced and deleted per commit.
//
// BENCH_STORE_DIR picks the folder to measure in (the disk matters more than
// the code); the default is a fresh folder under the system temp folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        const char* base = std::getenv("BENCH_STORE_DIR");
        std::string tmpl = (fs::path(base ? base : fs::temp_directory_path().string()) / "bench-store-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_DurableSetThenGet(benchmark::State& state) {
    ScratchDir dir;
    platform::SaveStore store;
    if (dir.path().empty() || !store.open(dir.path())) {
        state.SkipWithError("cannot open a durable store");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store.setInt("coins", ++value);
        benchmark::DoNotOptimize(store.getInt("coins", 0));
    }
    if (store.getInt("coins", 0) != value) state.SkipWithError("last value not read back");
}
BENCHMARK(BM_DurableSetThenGet)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// The same upsert and select on a bare connection with a given journal mode
// and sync level.
void BM_JournalChoice(benchmark::State& state, const char* journal, const char* sync) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    std::string path = dir.path() + "/progress.db";
    std::string setup = std::string("PRAGMA journal_mode=") + journal + "; PRAGMA synchronous=" + sync +
                        "; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                        " int_value INTEGER, text_value TEXT) WITHOUT ROWID;";
    if (dir.path().empty() || sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot set up the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES (?1, 1, ?2, NULL) ON CONFLICT(key) DO UPDATE SET kind = 1, "
                       "int_value = excluded.int_value, text_value = NULL",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "coins", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        sqlite3_bind_text(select, 1, "coins", -1, SQLITE_STATIC);
        sqlite3_step(select);
        benchmark::DoNotOptimize(sqlite3_column_int(select, 1));
        sqlite3_reset(select);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_JournalChoice, wal_full, "WAL", "FULL")->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_JournalChoice, wal_normal, "WAL", "NORMAL")
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_JournalChoice, delete_full, "DELETE", "FULL")
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    platform::LogConfig::setConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
