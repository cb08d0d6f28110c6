// A fixed-seed drive of level 1 with its traffic is the same on every run:
// the truck's and every traffic car's pose at fixed frames read alike in
// two runs of one script. Lines the ad service writes on its own thread
// come when real time says and are left out of the comparison.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string run(const std::string& script, const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() / ("determinism-" + std::to_string(::getpid()) + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "drive.script";
    std::ofstream(file) << script;
    const std::string cmd = std::string(TRUCKGAME_EXE) + " --headless --seed 7 --fresh-data --data-dir " +
                            (dir / "data").string() + " --script " + file.string() + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

// The pose lines, in order.
std::vector<std::string> poses(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string l; std::getline(in, l);) {
        if (l.find("truck speed") != std::string::npos || l.find("poses MovingAICar = ") != std::string::npos)
            lines.push_back(l);
    }
    return lines;
}

TEST(Determinism, AFixedSeedDriveWithTrafficRepeatsPoseForPose) {
    const std::string script =
        "setvalue level 1\n"
        "setvalue truck 1\n"
        "load 1_PlayArea\n"
        "wait 0.5s\n"
        "press /Canvas/Pages/HelpPage/Panel/ContinueBtn\n"
        "press /Canvas/HUD/StartEngineBtn\n"
        "wait 1.5s\n"
        "truck print\n"
        "print poses MovingAICar\n"
        "key down w\n"
        "wait 4s\n"
        "key down d\n"
        "wait 0.5s\n"
        "key up d\n"
        "wait 3s\n"
        "key up w\n"
        "truck print\n"
        "print poses MovingAICar\n"
        "wait 4s\n"
        "truck print\n"
        "print poses MovingAICar\n";
    const std::string a = run(script, "a"), b = run(script, "b");
    ASSERT_NE(a.find("scenario passed"), std::string::npos) << a;
    ASSERT_NE(b.find("scenario passed"), std::string::npos) << b;
    const std::vector<std::string> pa = poses(a), pb = poses(b);
    ASSERT_EQ(pa.size(), 6u) << a;
    EXPECT_EQ(pa, pb);

    // The set-up does what it says: the truck drove off and the cars moved.
    EXPECT_NE(pa[0].substr(pa[0].find(" at ")), pa[2].substr(pa[2].find(" at "))) << "the truck moved";
    EXPECT_NE(pa[1].find("/Car ("), std::string::npos) << "there is traffic: " << pa[1];
    EXPECT_NE(pa[1].substr(pa[1].find('=')), pa[3].substr(pa[3].find('='))) << "the cars moved";
    EXPECT_NE(pa[3].substr(pa[3].find('=')), pa[5].substr(pa[5].find('='))) << "the cars moved";
}

}  // namespace
