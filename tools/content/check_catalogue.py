#!/usr/bin/env python3
"""Checks the catalogue (assets/res_core/brevanta_config.json) for what the game relies on:

- the dialect: an object of arrays of flat objects whose values are all strings;
- every key the game reads is present on every entry of the groups that read it;
- the kinds the game's rules name exist (runway lengths with their towers, terminal 2 -> 3,
  power stations 2 (animated) and 3 (coal), commercial 15, passenger buildings 11-19 and
  21-29, decoration 40, fuel and oil storage, name boards, emergency buildings, trucks 1, 2,
  4, 5, 6 and 11-19, nine airlines, the resources, the shop pages 31 and 36, settings, tips,
  languages, the six missions, a week of daily rewards);
- geometry: gates inside the footprint and as many as "numGates", entrances and exits just
  outside it, plane buildings on the taxiway network (requiresroadsnetwork 1);
- upgrade chains: the next level exists in the same group, and keeps footprint, entrance and
  exit (and, for hangars, the gates), because an upgraded building keeps them while a reload
  builds the next type's;
- every airplane type can be served by some building of each kind, and its smallest terminal
  can hold a plane-load; airline thresholds stay below 100, the reputation an airline starts a
  contract with;
- assets/res_core/picture_names.txt lists exactly the pictures the catalogue names;
- no trap a player can fall into (check_traps, which build.py runs as well): every power
  station's fuel can be bought in the shop by the level at which the player can first own that
  station, by buying it or by upgrading a station bought earlier (upgrades are not gated by
  level); the kinds the move and remove rules refuse (rail stations, passengers 21-29, and the
  old oak, decoration 40) are placed by the level and never sold; gold (resource 16) is never
  priced in gold.
"""

import json
import os
import sys

from checks import BUILDING_GROUPS, Checker, atof, atoi, by_id, is_plane, pair

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "res_core")

GROUP_IDS = {"airplane": 22, "runways": 25, "powerStations": 27, "commercial": 28,
             "terminals": 29, "hangars": 30, "resources": 31, "decorations": 32,
             "fuelstations": 33, "other": 34, "towers": 35, "passengers": 37, "truck": 38,
             "airlines": 39}
BUILDING_KEYS = ["id", "name", "numRows", "numCols", "buildTime", "repairTime", "damageTime",
                 "upgradable", "power", "requiresResources", "requiresroadsnetwork", "cost",
                 "repaircost", "basefile", "offsetX", "offsetY", "upgradefile",
                 "upgradeOffsetX", "upgradeOffsetY"]
SHOP_KEYS = ["showInShop", "basefile", "id", "cost", "name", "descript", "level", "isnew",
             "ingold"]
GROUP_KEYS = {
    "runways": ["towertype", "runwayNumoffsetX", "runwayNumoffsetY"],
    "powerStations": ["powerSupply", "basefile2", "basefile3", "basefile4"],
    "commercial": ["earnings"],
    "terminals": ["passengerCapacity", "offloadRate"],
    "hangars": ["planeRepairRate", "topfile", "bottomfile"],
    "decorations": ["anim", "animFolder"],
    "fuelstations": ["fuelRate"],
    "towers": ["thumbnail"],
    "passengers": ["passengers"],
}
PLANE_KEYS = ["exit", "gates", "numGates", "entrance"]
AIRPLANE_KEYS = ["id", "name", "fuelCapacity", "passengerCapacity", "taxSpeed", "accel", "oil",
                 "minRunway", "minHangar", "minFuelStation", "minParking", "minTerminal", "xp",
                 "earnings", "removaltime", "healthpacks", "basefile", "offsetX", "offsetY",
                 "basefileFolder", "animation", "animFolder", "shadowFolder"]
TRUCK_KEYS = ["id", "name", "taxSpeed", "accel", "basefile", "offsetX", "offsetY",
              "basefileFolder", "animation", "animFolder"]
AIRLINE_KEYS = ["id", "name", "threshold", "planes", "numPlanes", "rateMin", "rateMax", "logo",
                "aircraftFolder", "unblacklistCost", "unWithdrewCost", "unRejectCost",
                "revokeCost"]
RESOURCE_KEYS = ["id", "name", "descript", "basefile", "quantity", "cost", "showInInventory"]
DIRECTIONS = ["dl", "dr", "tl", "tr"]


def gate_list(e):
    text = e.get("gates", "")
    return [pair(p) for p in text.split("|")] if text else []


def load(ck):
    with open(os.path.join(RES, "brevanta_config.json"), encoding="utf-8") as f:
        doc = json.load(f)
    ck.expect(isinstance(doc, dict), "the catalogue is not an object")
    for group, entries in doc.items():
        if not ck.expect(isinstance(entries, list), "%s is not an array" % group):
            continue
        for i, e in enumerate(entries):
            if not ck.expect(isinstance(e, dict), "%s[%d] is not an object" % (group, i)):
                continue
            for k, v in e.items():
                ck.expect(isinstance(v, str), "%s[%d].%s is not a string" % (group, i, k))
    return doc


def ids(doc, group):
    return [atoi(e.get("id")) for e in doc.get(group, [])]


def has_keys(ck, group, e, keys):
    missing = [k for k in keys if k not in e]
    ck.expect(not missing, "%s %s lacks %s" % (group, e.get("id"), ", ".join(missing)))


def footprint_adjacent(tile, cols, rows):
    c, r = tile
    inside = 0 <= c < cols and 0 <= r < rows
    touches = any(abs(c - x) + abs(r - y) == 1 for x in range(cols) for y in range(rows))
    return not inside and touches


def check_buildings(ck, doc):
    for group in BUILDING_GROUPS:
        entries = doc.get(group, [])
        ck.expect(entries, "group %s is missing" % group)
        seen = ids(doc, group)
        ck.expect(len(seen) == len(set(seen)), "%s: duplicate ids" % group)
        for e in entries:
            t = atoi(e.get("id"))
            label = "%s %d" % (group, t)
            has_keys(ck, group, e, BUILDING_KEYS + SHOP_KEYS + GROUP_KEYS.get(group, []))
            cols, rows = atoi(e.get("numCols")), atoi(e.get("numRows"))
            ck.expect(cols >= 1 and rows >= 1, "%s: empty footprint" % label)
            ck.expect(atoi(e.get("damageTime")) != 0, "%s: damageTime 0 wears it out in 1 s" %
                      label)
            ck.expect(atoi(e.get("buildTime")) > 0 and atoi(e.get("repairTime")) > 0,
                      "%s: build and repair times must be positive" % label)
            if group == "other":
                ck.expect(t % 10 != 0 and 1 <= t <= 49, "%s: no class for this id" % label)
            roads = atoi(e.get("requiresroadsnetwork")) != 0
            if roads:
                ck.expect(footprint_adjacent(pair(e.get("entrance")), cols, rows),
                          "%s: entrance %s is not just outside the footprint" % (
                              label, e.get("entrance")))
            if is_plane(group, t):
                has_keys(ck, group, e, PLANE_KEYS)
                ck.expect(roads, "%s: a plane building needs requiresroadsnetwork 1 for its "
                                 "entrance to be read" % label)
                ck.expect(footprint_adjacent(pair(e.get("exit")), cols, rows),
                          "%s: exit %s is not just outside the footprint" % (label,
                                                                              e.get("exit")))
                gates = gate_list(e)
                ck.expect(len(gates) == atoi(e.get("numGates")), "%s: numGates %s but %d gates"
                          % (label, e.get("numGates"), len(gates)))
                for (x, z) in gates:
                    ck.expect(0 <= x <= cols * 64 and 0 <= z <= rows * 64,
                              "%s: gate (%d, %d) outside the footprint" % (label, x, z))
                if group != "runways":
                    ck.expect(gates, "%s: no gate" % label)
            if group == "other" and 11 <= t <= 29:
                has_keys(ck, group, e, ["resourceCapacity", "resourceID"])
                ck.expect(atoi(e.get("resourceCapacity")) > 0, "%s: no capacity" % label)
            if group == "other" and 41 <= t <= 49:
                has_keys(ck, group, e, ["maxTimeToCleanCrash", "basefileWitVehicle",
                                        "entrance"])
                ck.expect(pair(e.get("entrance")) == (-1, 0),
                          "%s: a fire station's entrance is the tile its truck starts from, "
                          "(-1, 0)" % label)
            if group == "commercial":
                ck.expect(atof(e.get("earnings")) > 0 and roads, "%s: earns nothing" % label)
            if group == "passengers":
                ck.expect(atof(e.get("passengers")) > 0 and roads, "%s: brings nobody" % label)
            check_chain(ck, doc, group, e)


def check_chain(ck, doc, group, e):
    up = atoi(e.get("upgradable"))
    if not up:
        return
    t = atoi(e.get("id"))
    nxt = by_id(doc, group, up)
    label = "%s %d -> %d" % (group, t, up)
    if not ck.expect(nxt is not None and up > t, "%s: no such next level" % label):
        return
    for k in ("numCols", "numRows", "requiresroadsnetwork", "entrance", "exit"):
        ck.expect(e.get(k) == nxt.get(k), "%s: %s changes (%s -> %s)" % (label, k, e.get(k),
                                                                          nxt.get(k)))
    if group == "hangars":
        ck.expect(e.get("gates") == nxt.get("gates"), "%s: a hangar keeps its gates" % label)
    if group == "other":
        ck.expect(t // 10 == up // 10, "%s: the next level is another kind" % label)
    ck.expect(atof(nxt.get("cost")) > atof(e.get("cost")), "%s: the upgrade costs nothing" %
              label)


def check_kinds(ck, doc):
    runways = doc.get("runways", [])
    lengths = {atoi(e["numCols"]) for e in runways}
    ck.expect(len(lengths) >= 3, "want runways of at least three lengths")
    towers = ids(doc, "towers")
    for e in runways:
        ck.expect(any(t >= atoi(e.get("towertype")) for t in towers),
                  "runway %s: no tower serves its tower type" % e.get("id"))
    t2 = by_id(doc, "terminals", 2)
    ck.expect(t2 is not None and t2.get("upgradable") == "3", "terminal 2 must upgrade to 3")
    ck.expect(any(e.get("upgradable") == "2" for e in doc.get("terminals", [])),
              "some terminal must upgrade to 2 (achievement 5)")
    p2, p3 = by_id(doc, "powerStations", 2), by_id(doc, "powerStations", 3)
    ck.expect(p2 is not None and len({p2.get("basefile%s" % k) for k in ("", "2", "3", "4")})
              == 4, "power station 2 needs four animation pictures")
    ck.expect(p3 is not None and p3.get("requiresResources") == "3",
              "power station 3 burns coal (resource 3)")
    ck.expect(by_id(doc, "commercial", 15) is not None and
              any(e.get("upgradable") == "15" for e in doc.get("commercial", [])),
              "commercial 15 must exist and be an upgrade (achievement 11)")
    pax = set(ids(doc, "passengers"))
    ck.expect(set(range(11, 20)) <= pax and set(range(21, 30)) <= pax,
              "want passenger buildings 11-19 and 21-29")
    ck.expect(by_id(doc, "decorations", 40) is not None, "want decoration 40")
    other = doc.get("other", [])
    res_stored = {atoi(e.get("resourceID")) for e in other if 11 <= atoi(e.get("id")) <= 29}
    ck.expect({1, 2} <= res_stored, "want fuel and oil storage")
    ck.expect(any(31 <= atoi(e.get("id")) <= 39 for e in other), "want a name board")
    ck.expect(any(41 <= atoi(e.get("id")) <= 49 for e in other), "want an emergency building")
    ck.expect(any(1 <= atoi(e.get("id")) <= 9 for e in other), "want a plane park")
    for group, need in (("runways", 3), ("terminals", 4), ("fuelstations", 3), ("hangars", 3)):
        ck.expect(max(ids(doc, group) or [0]) >= need,
                  "the rating's star for %s needs type %d" % (group, need))


def check_vehicles(ck, doc):
    planes = doc.get("airplane", [])
    ck.expect(planes, "no airplanes")
    plane_ids = ids(doc, "airplane")
    ck.expect(any(t <= 3 for t in plane_ids) and any(t > 5 for t in plane_ids),
              "want propeller types 1-3 and jets above 5")
    parks = [atoi(e.get("id")) for e in doc.get("other", []) if 1 <= atoi(e.get("id")) <= 9]
    kinds = {"minRunway": ids(doc, "runways"), "minHangar": ids(doc, "hangars"),
             "minFuelStation": ids(doc, "fuelstations"), "minParking": parks,
             "minTerminal": ids(doc, "terminals")}
    for p in planes:
        has_keys(ck, "airplane", p, AIRPLANE_KEYS)
        t = atoi(p.get("id"))
        for key, have in kinds.items():
            ck.expect(any(h >= atoi(p.get(key)) for h in have),
                      "airplane %d: no building serves %s %s" % (t, key, p.get(key)))
        terms = [e for e in doc.get("terminals", []) if atoi(e["id"]) >= atoi(p["minTerminal"])]
        if terms:
            smallest = min(terms, key=lambda e: atoi(e["id"]))
            ck.expect(atoi(smallest["passengerCapacity"]) >= atoi(p["passengerCapacity"]),
                      "airplane %d: terminal %s cannot hold a plane-load" % (t, smallest["id"]))
        ck.expect(atoi(p.get("fuelCapacity")) > 20 and atoi(p.get("passengerCapacity")) > 0,
                  "airplane %d: fuel and seats must be positive" % t)
        ck.expect(atoi(p.get("xp")) > 0 and atof(p.get("earnings")) > 0,
                  "airplane %d: pays nothing" % t)
    trucks = set(ids(doc, "truck"))
    ck.expect({1, 2, 4, 5, 6} | set(range(11, 20)) <= trucks, "want trucks 1, 2, 4, 5, 6, 11-19")
    for e in doc.get("truck", []):
        has_keys(ck, "truck", e, TRUCK_KEYS)
    airlines = doc.get("airlines", [])
    ck.expect(sorted(ids(doc, "airlines")) == list(range(1, 10)), "want airlines 1 to 9")
    for a in airlines:
        has_keys(ck, "airlines", a, AIRLINE_KEYS)
        fleet = [atoi(x) for x in a.get("planes", "").split(",") if x]
        ck.expect(len(fleet) == atoi(a.get("numPlanes")), "airline %s: numPlanes" % a.get("id"))
        ck.expect(all(t in plane_ids for t in fleet), "airline %s flies unknown types" %
                  a.get("id"))
        ck.expect(0 <= atof(a.get("threshold")) < 100,
                  "airline %s: a threshold of 100 or more ends the contract at once" %
                  a.get("id"))
        ck.expect(atoi(a.get("rateMin")) <= atoi(a.get("rateMax")), "airline %s: rates" %
                  a.get("id"))
    ck.expect(any(atof(a.get("threshold")) == 0 for a in airlines),
              "the first airline must offer at reputation 0")


def check_lists(ck, doc):
    res = doc.get("resources", [])
    for e in res:
        has_keys(ck, "resources", e, RESOURCE_KEYS + SHOP_KEYS)
    need = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}
    ck.expect(need <= set(ids(doc, "resources")), "resources lack %s" % sorted(
        need - set(ids(doc, "resources"))))
    money = by_id(doc, "resources", 5)
    ck.expect(money is not None and atof(money.get("quantity")) > 0,
              "resource 5 needs a positive quantity: the gold rate")
    headers = doc.get("shopHeaders", [])
    pages = {atoi(h.get("groupID")): h.get("id") for h in headers}
    ck.expect(pages.get(31) == "resources" and 36 in pages, "want shop pages 31 and 36")
    for h in headers:
        has_keys(ck, "shopHeaders", h, ["id", "groupID", "name", "basefile"])
        key, gid = h.get("id"), atoi(h.get("groupID"))
        ck.expect(key in doc, "shop page %s lists no group" % key)
        if gid != 36:
            ck.expect(GROUP_IDS.get(key) == gid, "shop page %s has group id %d" % (key, gid))
        for e in doc.get(key, []):
            has_keys(ck, key, e, SHOP_KEYS)
    tools = pages.get(36)
    ck.expect(sorted(ids(doc, tools or "")) == [1, 2, 3], "the map-tools page needs items 1-3")
    settings = doc.get("settings", [])
    ck.expect(len(settings) == 1, "settings: want one entry")
    for s in settings:
        has_keys(ck, "settings", s, ["movingCost", "clickTouchOffset", "backgroundX",
                                     "backgroundY", "backgroundWidth"])
    ck.expect(doc.get("tips") and all("tip" in t for t in doc["tips"]), "want tips")
    langs = doc.get("languages", [])
    ck.expect(len(langs) >= 2, "want at least two languages")
    for lang in langs:
        has_keys(ck, "languages", lang, ["id", "name", "file", "supported"])
        ck.expect(os.path.exists(os.path.join(RES, "languages", lang.get("file", "?"))),
                  "language file %s is missing" % lang.get("file"))
    ck.expect(sorted(ids(doc, "missions")) == list(range(1, 7)), "want missions 1 to 6")
    for m in doc.get("missions", []):
        has_keys(ck, "missions", m, ["id", "name", "descript"])
    daily = doc.get("dailyrewards", [])
    ck.expect(len(daily) >= 7, "want a week of daily rewards")
    for d in daily:
        ck.expect(atoi(d.get("rewardID")) in ids(doc, "resources") and atoi(d.get("quantity"))
                  > 0, "daily reward %s: unknown resource or nothing given" % d)


# Kinds the move and remove rules refuse; the level places them and the shop must not sell them.
UNMOVABLE = {"passengers": set(range(21, 30)), "decorations": {40}}
GOLD = 16  # the gold resource


def first_owned_levels(doc, group, placed=()):
    """The lowest airport level at which a player can own each kind of the group: level 0 for the
    kinds the starting level places, its shop level when the shop sells it, or a lower level
    reached by upgrading a kind owned earlier. Other kinds are left out."""
    entries = {atoi(e.get("id")): e for e in doc.get(group, [])}
    levels = {t: atoi(e.get("level")) for t, e in entries.items() if atoi(e.get("showInShop"))}
    for t in placed:
        if t in entries:
            levels[t] = 0
    changed = True
    while changed:
        changed = False
        for t, level in list(levels.items()):
            up = atoi(entries[t].get("upgradable"))
            if up in entries and level < levels.get(up, level + 1):
                levels[up] = level
                changed = True
    return levels


def placed_stations():
    """The power-station kinds the starting level (gamedata.json) places."""
    with open(os.path.join(RES, "gamedata.json"), encoding="utf-8") as f:
        level = json.load(f)
    return {atoi(b.get("type")) for b in level.get("buildings", [])
            if atoi(b.get("typeId")) == GROUP_IDS["powerStations"]}


def check_traps(ck, doc, placed_power_stations=()):
    """`placed_power_stations`: the power-station kinds the starting level places."""
    for station, level in sorted(first_owned_levels(doc, "powerStations",
                                                    placed_power_stations).items()):
        fuel = atoi(by_id(doc, "powerStations", station).get("requiresResources"))
        if not fuel:
            continue
        res = by_id(doc, "resources", fuel)
        ck.expect(res is not None and atoi(res.get("showInShop")) and
                  atoi(res.get("level")) <= level,
                  "power station %d can be owned at level %d but its fuel (resource %d) cannot "
                  "be bought until level %s" % (station, level, fuel,
                                                res.get("level") if res else "never"))
    for group, kinds in UNMOVABLE.items():
        for t in sorted(kinds):
            e = by_id(doc, group, t)
            ck.expect(e is None or not atoi(e.get("showInShop")),
                      "%s %d is sold in the shop, but it can never be moved or removed" % (group,
                                                                                        t))
    gold = by_id(doc, "resources", GOLD)
    ck.expect(gold is None or not atoi(gold.get("ingold")), "gold (resource 16) is sold for gold")


def picture_names(doc):
    names = set()
    keys = ("basefile", "upgradefile", "topfile", "bottomfile", "basefile2", "basefile3",
            "basefile4", "basefileWitVehicle", "thumbnail", "logo")
    for group, entries in doc.items():
        if group == "airplane" or not isinstance(entries, list):
            continue
        for e in entries:
            for k in keys:
                if e.get(k):
                    names.add(e[k])
            if group == "decorations" and atoi(e.get("anim")):
                names.update("%s%d.png" % (e["animFolder"], f) for f in range(4))
            if group == "truck":
                names.update(e["basefileFolder"] + d + ".png" for d in DIRECTIONS)
    for a in doc.get("airlines", []):
        for p in doc.get("airplane", []):
            names.add(a["aircraftFolder"] + p["basefile"])
            for d in DIRECTIONS:
                names.add(a["aircraftFolder"] + p["basefileFolder"] + d + ".png")
                if atoi(p.get("animation")):
                    names.update("%s%s%s/%d.png" % (a["aircraftFolder"], p["animFolder"], d, k)
                                 for k in range(4))
    for p in doc.get("airplane", []):
        names.update("shadows/" + p["shadowFolder"] + d + ".png" for d in DIRECTIONS)
    return names


def check_pictures(ck, doc):
    path = os.path.join(RES, "picture_names.txt")
    listed = {line.strip() for line in open(path, encoding="utf-8")
              if line.strip() and not line.startswith("#")}
    used = picture_names(doc)
    ck.expect(not (used - listed), "picture_names.txt lacks %s" % sorted(used - listed)[:10])
    ck.expect(not (listed - used), "picture_names.txt lists unused %s" %
              sorted(listed - used)[:10])


def main():
    ck = Checker()
    doc = load(ck)
    check_buildings(ck, doc)
    check_kinds(ck, doc)
    check_vehicles(ck, doc)
    check_lists(ck, doc)
    check_pictures(ck, doc)
    check_traps(ck, doc, placed_stations())
    for e in ck.errors:
        print("catalogue:", e)
    print("check_catalogue: %s" % ("%d problem(s)" % len(ck.errors) if ck.errors else "ok"))
    return 1 if ck.errors else 0


if __name__ == "__main__":
    sys.exit(main())
