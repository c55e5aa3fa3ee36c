#!/usr/bin/env python3
"""The storage soak's player (scripts/soak-storage.sh runs it on a full and on a read-only
data folder): starts the game headless on the folder, checks that the stored progress
shows, plays the three-town fixture to a win, a while of the menu after it, and counts how
often the game told the player that progress cannot be saved (the notice must come once).
With --prepare it only plays the win on a writable folder, to store progress."""
import argparse
import json
import subprocess
import sys

NOTICE = "GameRoot/UI Root/Canvas/Tips/ItemTip"


class Game:
    def __init__(self, executable, data, level_file, level):
        args = [executable, "--headless", "--automation", "--data-dir", data]
        if level_file:
            args += ["--level-file", level_file, "--level", str(level)]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, bufsize=1)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the game ended (exit {self.proc.poll()}) at: {command}")
        return json.loads(line)

    def finish(self):
        self.send("quit")
        self.proc.stdin.close()
        err = self.proc.stderr.read()
        return self.proc.wait(timeout=60), err


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", required=True)
    p.add_argument("--data", required=True)
    p.add_argument("--fixture", required=True)
    p.add_argument("--prepare", action="store_true")
    p.add_argument("--name", default="")
    p.add_argument("--expect", help="the progress the folder holds: a JSON file --prepare wrote")
    args = p.parse_args()
    problems = []

    # What is stored, read by a game on the folder, then the fixture played as that level.
    first = Game(args.game, args.data, None, 0)
    first.send("frames 2")
    stored = first.send("state")["game"]
    code, _ = first.finish()
    if code != 0:
        problems.append(f"the game exited {code} reading the folder")
    if args.expect:
        with open(args.expect) as f:
            held = json.load(f)
        if stored["level"] != held["level"] or stored["gold"] != held["gold"]:
            problems.append(f"the game shows level {stored['level']} gold {stored['gold']}, not the stored "
                            f"level {held['level']} gold {held['gold']}")
        stored = dict(stored, level=held["level"], gold=held["gold"])
    game = Game(args.game, args.data, args.fixture, stored["level"])
    game.send("frames 2")
    state = game.send("state")
    notices, shown = 0, False

    def look():
        nonlocal notices, shown
        now = game.send("find " + NOTICE).get("exists", False)
        if now and not shown:
            notices += 1
        shown = now

    look()
    game.send("guide end")
    game.send("link 1 2")
    game.send("link 1 3")
    for _ in range(60):
        game.send("frames 30")
        look()
        state = game.send("state")
        if state["battle"]["gameOver"]:
            break
    won = state["battle"]["result"] == "win"
    for _ in range(20):  # the reveal, the coin roll, and a while on the results
        game.send("frames 30")
        look()
    after = game.send("state")
    code, err = game.finish()

    if code != 0:
        problems.append(f"the game exited {code}")
    if not won:
        problems.append("the fixture was not won: the game did not keep playing")
    if args.prepare:
        if after["game"]["saveBlocked"]:
            problems.append("the preparing game could not save")
        with open(args.data + ".json", "w") as f:
            json.dump({"level": after["game"]["level"], "gold": after["game"]["gold"]}, f)
    else:
        if state["game"]["level"] < stored["level"] or state["game"]["gold"] < stored["gold"]:
            problems.append(f"the stored progress did not show: stored {stored}, shown {state['game']}")
        if not after["game"]["saveBlocked"]:
            problems.append("the game does not know that it cannot save")
        if notices != 1:
            problems.append(f"the player was told {notices} times that progress cannot be saved (once is right)")
        # The folder still holds what was stored before.
        again = Game(args.game, args.data, None, 0)
        again.send("frames 2")
        kept = again.send("state")["game"]
        again.finish()
        if kept["level"] < stored["level"] or kept["gold"] < stored["gold"]:
            problems.append(f"progress stored before was lost: stored {stored}, now {kept}")
    print(f"soak-storage {args.name}: stored level {stored['level']} gold {stored['gold']}; "
          f"played to a {'win' if won else state['battle']['result']}, level {after['game']['level']} "
          f"gold {after['game']['gold']} saveBlocked {after['game']['saveBlocked']}; told {notices} time(s); "
          f"log lines about the store: {sum(1 for l in err.splitlines() if 'store' in l.lower() or 'disk' in l.lower())}")
    for line in problems:
        print(f"soak-storage {args.name}: FAIL {line}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
