// Prints the handling table of docs/handling.md: each player truck solo and
// with level 1's loaded trailer on the test ground (tests/handling).
//   build/release/tests/handling_report
#include <cstdio>
#include <filesystem>
#include <string>

#include "handling/HandlingRig.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include <vector>

using namespace handling;

namespace {
// Drives simulated trucks through set manoeuvres and prints the figures as Markdown table rows and
// single lines. Each measurement builds its own Rig, so it starts from a new setup and not from
// where the last one ended. The first argument picks one part (--brakes, --steer or --keys);
// otherwise the fleet table, the single figures, the braking table and the keyboard tables are
// printed in that order. The steering table appears only with --steer.
std::string fig(float v, const char* fmt = "%.1f") {
    // Negative means there is no figure to show: -1 prints as "-", while 0 prints as "0.0".
    if (v < 0) return "-";
    char b[32];
    std::snprintf(b, sizeof b, fmt, double(v));
    return b;
}

// Fills one line of the main table. The order of the cells has to match the header printed in
// main.
void row(const std::string& truck, bool loaded) {
    const std::string name = truck + (loaded ? " loaded" : " solo");
    Launch l = Rig(truck, loaded).launch();
    Stop s60 = Rig(truck, loaded).brakeFrom(60);
    Stop s97 = Rig(truck, loaded).brakeFrom(96.6f);
    Corner c = Rig(truck, loaded).corner();
    float coast = Rig(truck, loaded).coastLoss(58, 4);
    std::string shifts;
    // Counts are joined without a separator, one per gear in order: 1, 1 and 2 upshifts print as
    // "112". Downshifts, if there were any, follow as " (+2 down)".
    for (int n : l.upshiftsPerGear) shifts += std::to_string(n);
    // The c_str() pointers belong to temporary strings that live until the end of this statement,
    // so they have to stay inside the call. A negative liftG means no wheel lifted, and the cell
    // then gives the highest g reached: liftG -1 with maxG 0.52 prints "none to 0.52 g".
    std::printf("| %s | %s / %s s | %s m, %s s | %s m, %s s | %s° | %s° | %s | %s | %s | %s km/h |\n", name.c_str(),
                fig(l.to50).c_str(), fig(l.to80).c_str(), fig(s60.distance).c_str(), fig(s60.time).c_str(),
                fig(s97.distance).c_str(), fig(s97.time).c_str(), fig(c.rollAt04g, "%.2f").c_str(),
                fig(s60.peakDive, "%.2f").c_str(), c.liftG < 0 ? ("none to " + fig(c.maxG, "%.2f") + " g").c_str() : (fig(c.liftG, "%.2f") + " g").c_str(),
                (shifts + (l.downshifts ? " (+" + std::to_string(l.downshifts) + " down)" : "")).c_str(),
                fig(l.clutchTakeUp).c_str(), fig(coast).c_str());
    // Flushing after each row shows finished results while the next runs are still going, even
    // when the output is piped.
    std::fflush(stdout);
}
// The keyboard's pedals: S as the brake at speed and as reverse from rest,
// and the truck left in D with no key down (on the flat and on 6 %).
void keyRows() {
    // These headers pass through printf as format strings, so a literal percent sign is written
    // twice.
    std::printf("| Rig | S 2 s from 53 km/h | S from 60 to a stop | reverse on S (6 s), revs there | rolled on after S let go | 60 s in D, no key: moved, turned | the same on 6 %% up / down |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const char* t : {"Truck0", "Truck1"}) {
        for (bool loaded : {false, true}) {
            KeyDrive b = Rig(t, loaded).keyBrake(53, 2);
            KeyDrive r = Rig(t, loaded).keyReverse(6);
            KeyDrive i = Rig(t, loaded).idleInDrive(60);
            // The third Rig argument is the slope in percent, positive for uphill; the run above
            // leaves it out for flat ground.
            KeyDrive up = Rig(t, loaded, 6).idleInDrive(60);
            KeyDrive down = Rig(t, loaded, -6).idleInDrive(60);
            std::printf("| %s %s | %.1f km/h | %.1f m | %.1f km/h, %.0f rpm | %.1f m | %.3f m, %.2f° | %.3f m, %.2f° / %.3f m, %.2f° |\n", t,
                        loaded ? "loaded" : "solo", double(b.afterBrakeKey), double(b.stopDistance), double(r.reverseTop),
                        double(r.reverseRpm), double(r.reverseRollOn), double(i.idleDistance), double(i.idleHeading), double(up.idleDistance),
                        double(up.idleHeading), double(down.idleDistance), double(down.idleHeading));
            std::fflush(stdout);
        }
    }
    // The leading newline leaves a blank line, without which Markdown would take this header as
    // another row of the table above.
    std::printf("\n| Rig | pulling away on W from the hold, 6 %%: rolled back, climbed in 4 s | the same on 10 %% |\n|---|---|---|\n");
    for (const char* t : {"Truck0", "Truck1"}) {
        for (bool loaded : {false, true}) {
            // The two slopes use separate rigs, so the start on 10 % does not depend on how the
            // one on 6 % ended.
            HillStart a = Rig(t, loaded, 6).hillStart(4), b = Rig(t, loaded, 10).hillStart(4);
            std::printf("| %s %s | %.3f m, %.1f m | %.3f m, %.1f m |\n", t, loaded ? "loaded" : "solo", double(a.rolledBack),
                        double(a.climbed), double(b.rolledBack), double(b.climbed));
            std::fflush(stdout);
        }
    }
}
// A steering key pressed once at town and country speeds, solo and with
// the loaded trailer (Truck0).
void steerRows() {
    std::printf("| Rig | km/h | D held | wheels at most | turned at key-up | turned 3 s later | yaws on after key-up | wheels straight after | off the line 3 s later |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    // Two loads, three speeds and four key times give 24 rows, each a run of its own. Here the
    // loaded rig comes first, unlike in the other tables.
    for (bool loaded : {true, false}) {
        for (float kmh : {25.0f, 30.0f, 50.0f}) {
            for (float s : {0.2f, 0.4f, 0.6f, 1.0f}) {
                KeySteer k = Rig("Truck0", loaded).keySteer(kmh, s);
                std::printf("| Truck0 %s | %.0f | %.1f s | %.1f° | %.1f° | %.1f° | %.2f s | %.2f s | %.1f m |\n", loaded ? "loaded" : "solo",
                            double(kmh), double(s), double(k.peakWheelDeg), double(k.headingAtKeyUp), double(k.headingAtEnd),
                            double(k.yawsOnFor), double(k.wheelsCentredIn), double(k.lateralAt3s));
                std::fflush(stdout);
            }
        }
    }
}
// Stopping distances solo and loaded, side by side (the load's effect).
void brakeRows() {
    std::printf("| Rig | 60->0 solo | 60->0 loaded | 96.6->0 solo | 96.6->0 loaded |\n|---|---|---|---|---|\n");
    for (const char* t : {"Truck0", "Truck1"}) {
        const float s60 = Rig(t, false).brakeFrom(60).distance, l60 = Rig(t, true).brakeFrom(60).distance;
        const float s97 = Rig(t, false).brakeFrom(96.6f).distance, l97 = Rig(t, true).brakeFrom(96.6f).distance;
        // The percentage is the extra distance over the solo stop: 20 m solo and 25 m loaded give
        // 25 / 20 - 1 = 0.25, printed as "+25 %".
        std::printf("| %s | %.1f m | %.1f m (+%.0f %%) | %.1f m | %.1f m (+%.0f %%) |\n", t, double(s60), double(l60),
                    double(100 * (l60 / s60 - 1)), double(s97), double(l97), double(100 * (l97 / s97 - 1)));
        std::fflush(stdout);
    }
}
}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is read, so --verbose cannot be combined with a part; it prints the
    // full report with the log on the console.
    platform::LogConfig::setConsole(argc > 1 && std::string(argv[1]) == "--verbose");
    if (argc > 1 && std::string(argv[1]) == "--brakes") {
        brakeRows();
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--steer") {
        steerRows();
        // Four launches follow the table: solo and then loaded, each first with W alone and then
        // with D held as well.
        for (bool loaded : {false, true}) {
            for (bool steer : {false, true}) {
                KeyLaunch k = Rig("Truck0", loaded).keyLaunch(8, steer);
                std::printf("Truck0 %s, W%s from the hold: lowest %.0f rpm at %.1f km/h (2-12 km/h), %.1f km/h after 8 s\n",
                            loaded ? "loaded" : "solo", steer ? "+D" : "", double(k.lowestRpm), double(k.lowestAtKmh), double(k.kmh));
            }
        }
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--keys") {
        keyRows();
        return 0;
    }
    std::printf("| Rig | 0-50 / 0-80 | 60->0 | 96.6->0 | roll at 0.4 g | dive 60->0 | wheel lift | upshifts per gear | clutch in | lost coasting 58 km/h, 4 s |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    // Every player truck of the fleet.
    std::vector<std::string> fleet;
    // Trucks are found by probing for prefab files from 0 upwards, and the first missing number
    // ends the list: with Truck0, Truck1 and Truck3 present, only the first two are measured. The
    // keyboard and braking tables name their trucks themselves and do not grow with this list.
    for (int i = 0; std::filesystem::exists(platform::Resources::prefabFile("Prefabs/Truck" + std::to_string(i))); ++i) {
        fleet.push_back("Truck" + std::to_string(i));
    }
    for (const std::string& t : fleet) {
        row(t, false);
        row(t, true);
    }
    for (const std::string& t : fleet) {
        Circle c = Rig(t, false).fullLock();
        std::printf("%s: outer turning radius %.1f m, %.1f km/h at full lock on full throttle\n", t.c_str(), double(c.outerRadius),
                    double(c.speedKmh));
    }
    std::printf("Truck0 hitching at 25 km/h loses %.1f km/h\n", double(Rig("Truck0", false).hitchLoss(25)));
    std::printf("Truck0 loaded, 20 s full throttle up 6 %% from 60 km/h: %.1f km/h\n", double(Rig("Truck0", true, 6).climb(60, 20)));
    // Both descents start from 40 km/h on their own rig, so the two speeds differ only by the
    // brake setting, 0 against 0.35.
    std::printf("Truck0 loaded, 10 s down 6 %% from 40 km/h: %.1f km/h coasting, %.1f km/h on 35 %% brake\n",
                double(Rig("Truck0", true, -6).descend(40, 10, 0)), double(Rig("Truck0", true, -6).descend(40, 10, 0.35f)));
    std::printf("Key held 2 s at 60 km/h, loaded Truck0 upright: %s\n", Rig("Truck0", true).keyTurnStaysUpright(60, 2) ? "yes" : "no");
    // A blank line is needed here too, so that the next header starts a table and does not join
    // the text above.
    std::printf("\n");
    brakeRows();
    std::printf("\n");
    keyRows();
    return 0;
}
