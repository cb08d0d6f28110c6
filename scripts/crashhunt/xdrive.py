#!/usr/bin/env python3
"""A keyboard player outside the game: drives level 1 with real X key events.

The game runs in a window with a script that does the menus and then prints
the truck's telemetry every two frames (`truck print`, `print rotation`).
This program reads that telemetry from the game's output and answers with
real key presses and mouse clicks through xdotool (XTEST), as a person at
the keyboard would: E to start, W/S/A/D along a recorded drive of the
level (a list of points with their speeds), FILL and CLOSE on the petrol
page, EAT on the restaurant page — and then leaves the page alone while the
meal bar fills and long after, with the telemetry still printing.

    scripts/crashhunt/xdrive.py record LOG TRAJECTORY.json
        turns the telemetry of a `truck autodrive keys` run into the drive to follow
    scripts/crashhunt/xdrive.py drive DISPLAY WORKDIR TRAJECTORY.json -- GAME ARGS...
        starts GAME ARGS on DISPLAY (its output in WORKDIR/game.log, what the
        player did in WORKDIR/player.log) and plays; exits with the game's code

With XDRIVE_FOCUS=S in the environment the player, once it waits on the
restaurant page, gives the keyboard focus to another window (an xmessage
it opens) every S seconds of real time, takes it back two seconds later
and presses Escape to leave the pause page that the focus loss opened.

Page buttons are clicked where a 1280x720 window shows them.
"""
import json
import math
import os
import re
import select
import subprocess
import sys
import time

SPEED = re.compile(r'truck speed (\S+) km/h at \((\S+), (\S+), (\S+)\)')
ROTATION = re.compile(r'rotation /Truck0 = "\((\S+), (\S+), (\S+)\)"')


def record(log_path, out_path):
    """Points a metre or more apart: x, z, speed (km/h), yaw (degrees)."""
    pos, yaw = [], []
    with open(log_path, errors='replace') as f:
        for line in f:
            m = SPEED.search(line)
            if m:
                pos.append((float(m[1]), float(m[2]), float(m[4])))
                continue
            m = ROTATION.search(line)
            if m:
                yaw.append(float(m[2]))
    points = []
    for (speed, x, z), y in zip(pos, yaw):
        if not points or math.hypot(x - points[-1][0], z - points[-1][1]) > 1.0:
            points.append((x, z, speed, y))
    if len(points) < 100:
        sys.exit(f'xdrive: only {len(points)} points in {log_path}: the recorded drive did not move')
    with open(out_path, 'w') as f:
        json.dump(points, f)
    print(f'xdrive: {len(points)} points recorded')


class Player:
    # The panel's left button (FILL, EAT) and its centre one (CLOSE) at 1280x720:
    # the canvas is 1920x1080 scaled by 2/3, the buttons 320x100 at 40 from the panel's foot.
    LEFT_BUTTON = (520, 480)
    CENTRE_BUTTON = (640, 480)
    # EAT is clicked only this many frames after the restaurant's trigger: the
    # bar takes 667 frames, so a late click can never land on its CLOSE.
    EAT_WINDOW_FRAMES = 400

    def __init__(self, display, work, trajectory):
        self.env = dict(os.environ, DISPLAY=display)
        self.log = open(os.path.join(work, 'player.log'), 'w')
        self.path = trajectory
        self.held = set()
        self.state = 'menus'
        self.since = time.time()
        self.last_click = 0.0
        self.frames = 0
        self.trigger_frame = 0
        self.tank_full = False
        self.close_clicks = 0
        self.eat_clicks = 0
        self.idx = 0
        self.pos = None
        self.speed = 0.0
        self.focus_every = float(os.environ.get('XDRIVE_FOCUS', '0') or 0)
        self.focus_away = False
        self.focus_changes = 0
        self.last_focus = 0.0
        self.game_window = None
        self.other_window = None
        self.other = None
        self.pid = None

    def say(self, *words):
        print(time.strftime('%H:%M:%S'), *words, file=self.log, flush=True)

    def xdo(self, *args):
        subprocess.run(['xdotool', *args], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def key(self, k, down):
        if down and k not in self.held:
            self.held.add(k)
            self.xdo('keydown', k)
        elif not down and k in self.held:
            self.held.discard(k)
            self.xdo('keyup', k)

    def release_all(self):
        for k in list(self.held):
            self.key(k, False)

    def tap(self, k):
        self.xdo('keydown', k)
        time.sleep(0.15)
        self.xdo('keyup', k)

    def click(self, at):
        self.xdo('mousemove', str(at[0]), str(at[1]))
        time.sleep(0.05)
        self.xdo('click', '1')
        self.xdo('mousemove', '5', '5')

    def xdo_out(self, *args):
        r = subprocess.run(['xdotool', *args], env=self.env, capture_output=True, text=True)
        return r.stdout.split()

    def window_of(self, pid):
        found = self.xdo_out('search', '--pid', str(pid))
        return found[-1] if found else None

    def open_other_window(self):
        """A second client on the display to hand the keyboard focus to."""
        self.other = subprocess.Popen(['xmessage', '-geometry', '200x60+0+0', 'qa focus thief'], env=self.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(20):
            self.other_window = self.window_of(self.other.pid)
            if self.other_window:
                return
            time.sleep(0.2)
        found = self.xdo_out('search', '--name', 'xmessage')
        self.other_window = found[-1] if found else None

    def change_focus(self, now):
        if not self.game_window:
            self.game_window = self.window_of(self.pid)
        if not self.other_window:
            self.open_other_window()
        if not self.game_window or not self.other_window:
            self.say('focus change skipped: no window found', self.game_window, self.other_window)
            self.focus_every = 0
            return
        self.last_focus = now
        if not self.focus_away:
            self.xdo('windowfocus', self.other_window)
            self.focus_away = True
            self.focus_changes += 1
            self.say(f'focus given to another window ({self.focus_changes})')
        else:
            self.xdo('windowfocus', self.game_window)
            time.sleep(0.3)
            self.tap('Escape')  # RESUME on the pause page the loss opened
            self.focus_away = False
            self.say('focus back on the game; Escape')

    def ahead(self, metres):
        j, run = self.idx, 0.0
        while j + 1 < len(self.path) and run < metres:
            run += math.hypot(self.path[j + 1][0] - self.path[j][0], self.path[j + 1][1] - self.path[j][1])
            j += 1
        return j

    def steer(self, yaw):
        x, z = self.pos
        best = 1e9
        for i in range(max(0, self.idx - 5), min(len(self.path), self.idx + 60)):
            d = math.hypot(self.path[i][0] - x, self.path[i][1] - z)
            if d < best:
                best, self.idx = d, i
        v = self.speed / 3.6
        tx, tz = self.path[self.ahead(5.0 + 0.8 * v)][:2]
        error = (math.degrees(math.atan2(tx - x, tz - z)) - yaw + 540) % 360 - 180
        self.key('d', error > 2.5)
        self.key('a', error < -2.5)
        # The slowest recorded speed over the stretch ahead, never below a crawl.
        target = min((p[2] for p in self.path[self.idx:self.ahead(12 + 1.5 * v) + 1]), default=10.0)
        target = max(target, 10.0)
        if self.speed < target - 2:
            self.key('s', False)
            self.key('w', True)
        elif self.speed > target + 4 and self.speed > 4:
            self.key('w', False)
            self.key('s', True)
        else:
            self.key('w', False)
            self.key('s', False)
        return best, error, target

    def line(self, text, now):
        if 'Scene loaded: 1_PlayArea' in text and self.state == 'menus':
            self.state, self.since = 'start', now
            self.say('play scene')
        m = SPEED.search(text)
        if m:
            self.speed = float(m[1])
            self.pos = (float(m[2]), float(m[4]))
            self.frames += 2
            return
        m = ROTATION.search(text)
        if m:
            if self.state == 'drive' and self.pos:
                off, error, target = self.steer(float(m[2]))
                if self.frames % 300 == 0:
                    self.say(f'at {self.idx}/{len(self.path)} ({self.pos[0]:.1f}, {self.pos[1]:.1f}) off {off:.1f} m, '
                             f'{self.speed:.1f} km/h for {target:.0f}, heading error {error:.1f}, keys {sorted(self.held)}')
            return
        if 'tank full' in text:
            self.tank_full = True
        if 'triggered to petrol pump trigger' in text and self.state == 'drive':
            self.release_all()
            self.state, self.since = 'petrol', now
            self.say('petrol page')
        if 'triggered to restaurant trigger' in text and self.state == 'drive':
            self.release_all()
            self.state, self.since, self.trigger_frame = 'restaurant', now, self.frames
            self.say('restaurant page')

    def tick(self, now):
        if self.state == 'start' and now - self.since > 4:
            self.xdo('mousemove', '640', '360')  # the pointer over the window gives it the keyboard
            self.tap('e')
            self.say('engine key')
            self.state, self.since = 'drive', now
        elif self.state == 'petrol' and now - self.since > 5 and now - self.last_click > 5:
            # The page slides in a moment after the trigger: FILL until the tank is full,
            # then CLOSE twice, then the engine again.
            self.last_click = now
            if not self.tank_full:
                self.say('click FILL')
                self.click(self.LEFT_BUTTON)
            elif self.close_clicks < 2:
                self.close_clicks += 1
                self.say('click CLOSE')
                self.click(self.CENTRE_BUTTON)
            else:
                self.tap('e')
                self.say('engine key after the petrol page')
                self.state, self.since = 'drive', now
        elif self.state == 'restaurant':
            late = self.frames - self.trigger_frame >= self.EAT_WINDOW_FRAMES
            if not late and self.eat_clicks < 4 and now - self.since > 5 and now - self.last_click > 5:
                self.last_click = now
                self.eat_clicks += 1
                self.say('click EAT')
                self.click(self.LEFT_BUTTON)
            if late or self.eat_clicks >= 4:
                self.state = 'waiting'
                self.say('on the restaurant page: no input from now on' +
                         (f' but a focus change every {self.focus_every:g} s' if self.focus_every else ''))
        elif self.state == 'waiting' and self.focus_every:
            if now - self.last_focus > (2 if self.focus_away else self.focus_every):
                self.change_focus(now)


def drive(display, work, trajectory_path, game):
    with open(trajectory_path) as f:
        player = Player(display, work, json.load(f))
    player.say('starts', ' '.join(game))
    out = open(os.path.join(work, 'game.log'), 'wb')
    proc = subprocess.Popen(game, env=player.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=work)
    player.pid = proc.pid
    with open(os.path.join(work, 'game.pid'), 'w') as f:
        f.write(str(proc.pid))
    pending = b''
    while True:
        ready, _, _ = select.select([proc.stdout], [], [], 0.2)
        now = time.time()
        if ready:
            chunk = os.read(proc.stdout.fileno(), 65536)
            if not chunk:
                break
            out.write(chunk)
            out.flush()
            lines = (pending + chunk).split(b'\n')
            pending = lines.pop()
            for raw in lines:
                player.line(raw.decode('utf-8', 'replace'), now)
        elif proc.poll() is not None:
            break
        player.tick(now)
    player.release_all()
    if player.other:
        player.other.kill()
    code = proc.wait()
    player.say('game ended with code', code, 'in state', player.state)
    return code


def main():
    if len(sys.argv) == 4 and sys.argv[1] == 'record':
        record(sys.argv[2], sys.argv[3])
        return 0
    if len(sys.argv) > 6 and sys.argv[1] == 'drive' and sys.argv[5] == '--':
        code = drive(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[6:])
        return 0 if code == 0 else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main())
