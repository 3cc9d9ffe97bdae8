#!/usr/bin/env python3
"""Estimates how a new game progresses with the catalogue's numbers: the experience curve,
when each airline can be signed, and game hours to each level.

The model of a competent player, visit by visit:
- arrivals come at the mean delay of the wave kind the traffic rules choose for the level,
  with the reputation gained in a wave at a share K of what it could have been (the player
  serves well and finishes a construction every few visits, which pushes it up);
- each arrival is a random type of a random contracted airline; a served visit pays six
  times the type's "xp" and "earnings" (landing, four services, departure) and gives +0.3
  reputation; the scenario's share is what of that a good but imperfect player gets (delays halve
  the pay, a plane that leaves half-empty costs reputation);
- the player builds one thing every BUILD_EVERY visits (+10 XP, +0.9 reputation), and signs an
  airline as soon as the reputation reaches its threshold and the level unlocks the buildings
  its fleet needs (the player is assumed to afford them; money is printed alongside);
- each level-up pays the bonus of its figures (5 per landing and take-off).

Usage: tools/content/progression.py [hours]
"""

import math
import sys

import catalogue as cat

SCENARIOS = [
    # name, share of the pay a visit earns, most visits the player handles per hour
    ("competent (autopilot)", 0.8, 1000),
    ("casual human", 0.65, 30),
]
BUILD_EVERY = 8
K = 0.75  # reputation gained in a wave / reputation that could have been gained


def xp_required(level_before):
    return int((50 if level_before == 0 else 0) + math.pow(level_before, 0.4) * 150)


def wave_kind(level, k=K):
    p = 1.0
    d = k * p
    a = 0.0
    if d <= -0.1:
        b = 0.0
    elif d <= p / 2:
        b = (d + 0.1) / (p / 2 + 0.1)
    else:
        b = (p - d) / (p - p / 2)
    c = 0.0 if d <= p / 3 else 1.0 if d >= p else (d - p / 3) / (p - p / 3)
    dd = 1.0 if level <= 0 else 0.0 if level >= 10 else 1 - level / 10
    e = 0.0 if level <= 5 else (level / 10 - 0.5) if level < 15 else 1.0 if level <= 20 \
        else 5 - level / 5
    f = 0.0 if level <= 20 else 1.0 if level >= 30 else level / 10 - 2
    r1 = max(min(a, dd), min(b, dd), min(a, e))
    r2 = max(min(c, dd), min(b, e), min(a, f))
    r3 = max(min(c, e), min(c, f), min(b, f))
    if r3 >= r1 and r3 >= r2:
        return 1
    return 2 if r2 >= r1 else 3


MEAN_DELAY = {1: 52.5, 2: 90.0, 3: 135.0}  # seconds between arrivals, by wave kind


def unlock_level(group, type_id):
    rows = {"runways": cat.RUNWAYS, "terminals": cat.TERMINALS, "hangars": cat.HANGARS,
            "fuelstations": cat.FUELSTATIONS, "other": cat.PLANEPARKS}[group]
    for row in rows:
        if row[0] >= type_id:
            return row[4]
    return 99


def fleet_level(planes):
    """The level at which the shop sells everything these plane types need."""
    need = 0
    for t in planes:
        p = next(a for a in cat.AIRPLANES if a[0] == t)
        for group, minimum in (("runways", p[7]), ("hangars", p[8]), ("fuelstations", p[9]),
                               ("other", p[10]), ("terminals", p[11])):
            need = max(need, unlock_level(group, minimum))
    return need


def simulate(hours, efficiency, cap):
    planes = {a[0]: a for a in cat.AIRPLANES}
    t = level = xp = visits = landings = 0
    rep = money = 0.0
    need = 50
    signed = []
    events = []
    level_times = {}
    while t < hours * 3600:
        for a in cat.AIRLINES:
            if a[0] not in signed and rep >= a[2] and level >= fleet_level(a[3]):
                signed.append(a[0])
                events.append((t, "sign airline %d (%s)" % (a[0], a[1])))
        if not signed:
            break
        t += max(MEAN_DELAY[wave_kind(level)], 3600.0 / cap)
        # expected visit over the contracted airlines and their fleets
        vxp = vmoney = 0.0
        for a_id in signed:
            fleet = next(a for a in cat.AIRLINES if a[0] == a_id)[3]
            for ty in fleet:
                vxp += 6 * planes[ty][12] / len(fleet) / len(signed)
                vmoney += 6 * planes[ty][13] / len(fleet) / len(signed)
        visits += 1
        xp += vxp * efficiency
        money += vmoney * efficiency + 10
        rep += 0.3 * efficiency
        if visits % BUILD_EVERY == 0:
            xp += 10
            rep += 0.9
        while xp >= need:
            xp -= need  # the real game drops the surplus; it is small per visit
            need = xp_required(level)
            level += 1
            level_times[level] = t
    return level_times, events, money, rep, visits


def main():
    hours = float(sys.argv[1]) if len(sys.argv) > 1 else 48
    total = 0
    print("level  xp to reach  total xp")
    for lv in range(1, 41):
        need = 50 if lv == 1 else xp_required(lv - 2)  # leaving level L sets level L + 2's
        total += need
        if lv <= 10 or lv % 5 == 0:
            print("%5d  %11d  %8d" % (lv, need, total))
    for name, efficiency, cap in SCENARIOS:
        level_times, events, money, rep, visits = simulate(hours, efficiency, cap)
        print("\n%s player, %.0f%% of the pay, at most %d visits an hour:" % (
            name, efficiency * 100, cap))
        marks = [1, 2, 3, 5, 8, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100]
        print("  hours to level: " + ", ".join(
            "%d: %.1f" % (lv, level_times[lv] / 3600) for lv in marks if lv in level_times))
        print("  airlines signed: " + ", ".join(
            "%s at %.1f h" % (what.split()[2], t / 3600) for t, what in events))
        print("  after %.0f h: %d visits, reputation %.0f, money earned %.0f" % (
            hours, visits, rep, money))


if __name__ == "__main__":
    main()
