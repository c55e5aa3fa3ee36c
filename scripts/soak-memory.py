#!/usr/bin/env python3
"""The memory soak's driver (scripts/soak-memory.sh runs it): a windowed game, offscreen,
played for a number of frames through its automation interface round after round: the
main menu, the dress-up (a tile chosen, the panel closed), the settings switched, a level
played by the strong reference player to its results panel and back to the menu. The
resident memory (VmRSS) is sampled as it goes; the run fails when it grows after the
warm-up. Prints the curve as a markdown table."""
import argparse
import json
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

LAYER = "GameRoot/UI Root/Canvas/LayerWindowUI/"


class Game:
    def __init__(self, executable, data, width, height, log, headless=False):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", MESA_SHADER_CACHE_DISABLE="true")
        window = ["--headless"] if headless else ["--width", str(width), "--height", str(height)]
        self.proc = subprocess.Popen([executable, "--automation", "--data-dir", data, *window], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=log, env=env, text=True, bufsize=1)
        self.frame = 0
        self.failed = []

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the game ended (exit {self.proc.poll()}) at: {command}")
        answer = json.loads(line)
        if "frame" in answer:
            self.frame = answer["frame"]
        if not answer.get("ok"):
            self.failed.append((command, answer.get("error")))
        return answer

    def click(self, path):
        return self.send("click " + LAYER + path)

    def state(self):
        return self.send("state")

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--frames", type=int, default=30000)
    parser.add_argument("--width", type=int, default=540)
    parser.add_argument("--height", type=int, default=960)
    parser.add_argument("--warmup", type=float, default=0.2, help="share of the frames that is warm-up")
    parser.add_argument("--max-growth-mb", type=float, default=8.0)
    parser.add_argument("--headless", action="store_true", help="no window (a quicker look at the rounds)")
    parser.add_argument("--first-level", type=int, default=8, help="the player's level at the start")
    parser.add_argument("--log", default=None, help="the game's log (stderr) goes here")
    args = parser.parse_args()

    data = tempfile.mkdtemp(prefix="stoneridge-soak-memory-")
    # A player past the tutorials of the first levels, with gold: every round a level of
    # the middle of the ladder, and the game's own writes as it goes.
    store = sqlite3.connect(os.path.join(data, "PlayerData.sqlite"))
    store.execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    store.executemany("INSERT INTO kv VALUES (?, ?)", [("LocalKeyNewLevel", args.first_level),
                                                       ("LocalKeyUserGold", 2000)])
    store.commit()
    store.close()
    log = open(args.log or os.path.join(data, "stderr.log"), "w")
    game = Game(args.game, data, args.width, args.height, log, args.headless)
    samples = []  # (frame, rss MB, what)
    rounds = {"menu": 0, "dressup": 0, "settings": 0, "win": 0, "lost": 0, "home": 0}
    began = time.time()

    def sample(what):
        samples.append((game.frame, game.rss_mb(), what))

    def frames(n):
        game.send(f"frames {n}")

    def close_panel(screen):
        """Closes a panel that came over the level or the menu (an item unlocked, a hint)."""
        if screen.startswith("PanelGuide"):
            game.send("guide end")
        elif screen == "PanelPlay":
            game.click("PanelPlay/Window/BtnNext")
        else:
            for close in ("Card/Close", "BtnClose", "Card/BtnClose", "Close"):
                if game.send("find " + LAYER + screen + "/" + close).get("active"):
                    game.click(screen + "/" + close)
                    return
            game.send("key escape")

    def to_menu():
        """Back to the main menu from the results, a level, or a panel over them."""
        for _ in range(40):
            screen = game.state()["game"]["screen"]
            if screen == "menu":
                return True
            if game.send("find AdvertPlaceholder/Close").get("active"):
                game.send("click AdvertPlaceholder/Close")  # an interstitial over the results
            elif screen == "win":
                game.click("PanelWin/BtnNext")
            elif screen == "lost":
                game.click("PanelLost/BtnReplay")
            elif screen == "level":
                game.send("guide end")
                game.click("PanelGame/Top/BtnHome")
                frames(10)
                game.click("PanelGame/HomeConfirm/BtnYes")
            else:
                close_panel(screen)
            frames(30)
        return False

    try:
        frames(2)
        sample("start")
        while game.frame < args.frames:
            # The main menu.
            frames(60)
            rounds["menu"] += 1
            sample("menu")
            # The dress-up: the panel, a tile of each list, closed.
            if game.click("PanelMain/Side/BtnDressUp").get("ok"):
                frames(80)
                for tab, row in (("Tab2", "ScrollAttack/Content/ItemHead_Attack1"),
                                 ("Tab3", "ScrollDefense/Content/ItemHead_Defense1"),
                                 ("Tab1", "ScrollHead/Content/ItemHead_Head1")):
                    game.click("PanelReload/Card/" + tab)
                    frames(10)
                    game.click("PanelReload/Card/" + row)
                    frames(20)
                game.click("PanelReload/Card/Close")
                frames(80)
                rounds["dressup"] += 1
                sample("dress-up")
            # The settings: music off and on again.
            if game.send("settings open").get("ok"):
                frames(20)
                game.click("PanelSetting/RowMusic/Btn")
                game.click("PanelSetting/RowMusic/Btn")
                game.click("PanelSetting/BtnClose")
                frames(40)
                rounds["settings"] += 1
            # A level, played by the strong reference player to its end (or 180 s of it).
            if not game.click("PanelMain/Bottom/BtnStart").get("ok"):
                break
            frames(2)
            game.send("guide end")
            game.send("bot strong")
            game.send("timescale 3")  # three times the game time a frame: more levels a run
            screen = "level"
            for _ in range(36):
                frames(300)
                screen = game.state()["game"]["screen"]
                if screen in ("win", "lost"):
                    break
                if screen not in ("level", "menu"):
                    close_panel(screen)  # the battle stands still under it
            game.send("bot stop")
            game.send("timescale 1")
            sample("level end")
            if screen in ("win", "lost"):
                frames(300)  # the reveal and the coin roll
                rounds[screen] += 1
            else:
                rounds["home"] += 1
            if not to_menu():
                screen = game.state()["game"]["screen"]
                print(f"soak-memory: FAIL the menu cannot be reached from {screen}: "
                      f"{game.send('find ' + LAYER + screen + '/Card/Close')}")
                break
            sample("results left")
        game.send("quit")
        game.proc.wait(timeout=60)
    finally:
        if game.proc.poll() is None:
            game.proc.kill()
        log.close()

    seconds = time.time() - began
    warm = [s for s in samples if s[0] >= args.warmup * args.frames]
    settle = [s[1] for s in warm[: max(1, len(warm) // 8)]]
    tail = [s[1] for s in warm[-max(1, len(warm) // 8):]]
    if not warm:
        warm = samples
        settle, tail = [samples[0][1]], [samples[-1][1]]
    growth = statistics.median(tail) - statistics.median(settle)
    peak_after = max((s[1] for s in warm), default=0.0)

    print(f"| frame | VmRSS (MB) | after |")
    print(f"|---:|---:|---|")
    step = max(1, args.frames // 15)
    next_frame = 0
    for frame, rss, what in samples:
        if frame >= next_frame or (frame, rss, what) == samples[-1]:
            print(f"| {frame} | {rss:.1f} | {what} |")
            next_frame = frame + step
    print()
    print(f"soak-memory: {game.frame} frames in {seconds:.0f} s, {len(samples)} samples; rounds {rounds}")
    print(f"soak-memory: after the warm-up ({int(args.warmup * args.frames)} frames): settled "
          f"{statistics.median(settle):.1f} MB, end {statistics.median(tail):.1f} MB, growth {growth:+.1f} MB, "
          f"peak {peak_after:.1f} MB")
    failed = game.failed
    for command, error in failed[:10]:
        print(f"soak-memory: refused: {command}: {error}")
    if growth > args.max_growth_mb:
        print(f"soak-memory: FAIL resident memory grew {growth:.1f} MB after the warm-up "
              f"(at most {args.max_growth_mb} MB)")
        return 1
    if rounds["win"] + rounds["lost"] + rounds["home"] == 0:
        print("soak-memory: FAIL no level was played")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
