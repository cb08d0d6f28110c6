#!/usr/bin/env python3
# The scene-switching monkey: rapid loads of every game scene, pauses,
# restarts, focus losses, random input between; a script for the runner
# (scripts/scene-switch-monkey).   make_script.py SEED STEPS > FILE
import random, sys
seed = int(sys.argv[1]); steps = int(sys.argv[2])
rnd = random.Random(seed)
scenes = ["0_MenuScene", "0_LevelSelection", "0_Upgrade", "0_Showroom", "0_LevelComplete", "0_LevelFail", "0_PreLoader", "1_PlayArea"]
out = ["load 0_PreLoader", "wait 1.5s"]
for i in range(steps):
    r = rnd.random()
    if r < 0.35:
        s = rnd.choice(scenes + ["1_PlayArea"] * 3)
        if s == "1_PlayArea":
            out += [f"setvalue level {rnd.randint(1, 5)}", f"setvalue truck {rnd.randint(1, 3)}"]
        out.append(f"load {s}")
        if s == "1_PlayArea" and rnd.random() < 0.4:
            out += ["timescale 1", "wait 0.5s", "truck autodrive keys", f"wait {rnd.randint(10, 150)} frames", "truck autodrive stop"]
    elif r < 0.55:
        out.append(f"wait {rnd.randint(0, 25)} frames")
    elif r < 0.72:
        out += ["timescale 1", f"monkey {rnd.choice([0.5, 1, 2, 3])}"]
    elif r < 0.80:
        out.append("key tap escape")
    elif r < 0.86:
        out += ["window focus lost", f"wait {rnd.randint(1, 10)} frames", "window focus gained"]
    elif r < 0.92:
        out += ["restart", f"wait {rnd.randint(0, 30)} frames"]
    else:
        out.append(f"timescale {rnd.choice([0, 0.5, 1, 1, 2])}")
    if i % 50 == 49:
        out += ["timescale 1", "print rss"]
out += ["timescale 1", "print rss", "echo \"switch monkey done\"", "expect noerrors"]
print("\n".join(out))
