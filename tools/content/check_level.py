#!/usr/bin/env python3
"""Checks the starting level (assets/res_core/gamedata.json) against the catalogue, with the
game's own placement, road and taxiway rules:

- the document is the save dialect: thirteen members in order, arrays of flat objects, strings;
- every building's footprint lies on buildable tiles (column and row 1 to 31), no two overlap,
  and the map marks each footprint with the building's group id (9012 next to a plane
  building's entrance, exactly where the game puts it);
- entrances lie just outside their footprint: taxiway for plane buildings, road otherwise;
- the road graph (road and taxiway tiles, crossing between them at a high cost) joins the two
  road entries to every building that needs a road, by road alone for shops, stops and fire
  stations; each fire station's truck starts on a road tile;
- the taxiway graph joins every plane building's exit to every other plane building's
  entrance, so any visit (runway, terminal, hangar, fuel station, plane park, back) can taxi;
- no taxiway corner a plane passes lies within collision distance of the touch-down or the
  take-off point of a runway;
- each runway gets a tower, power covers demand, the fuel and oil tanks hold stock, the
  airlines that offer at reputation 0 can be signed, and the tutorial's first purchase fits at
  the spot the shop puts it.

Usage: tools/content/check_level.py [--map]   (--map also prints the layout)
"""

import heapq
import json
import math
import os
import sys

from checks import Checker, atof, atoi, by_id, is_plane, pair

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "res_core")

GROUPS = {22: "airplane", 25: "runways", 27: "powerStations", 28: "commercial",
          29: "terminals", 30: "hangars", 32: "decorations", 33: "fuelstations", 34: "other",
          35: "towers", 37: "passengers"}
MEMBERS = ["map", "buildings", "airlines", "airplanes", "missions", "inventory", "settings",
           "atcsettings", "atcairplanes", "collectable", "trucks", "achievements", "engineer"]
GROUND, ROAD, TAXIWAY, RAIL, INNER_GATE = 345, 400, 500, 900, 9012
ROAD_ENTRIES = [(10, 28), (24, 28)]
TUTORIAL_SPOT = (16, 16)
COLLISION = 43  # planes closer than this (whole units) crash


def load(name, ck, ordered_members=None):
    with open(os.path.join(RES, name), encoding="utf-8") as f:
        pairs = json.load(f, object_pairs_hook=lambda p: p)
    top = [k for k, _ in pairs]
    if ordered_members is not None:
        ck.expect(top == ordered_members, "%s: members are %s, want %s" % (name, top,
                                                                          ordered_members))
    doc = {}
    for key, arr in pairs:
        if not isinstance(arr, list):
            ck.fail("%s: %s is not an array" % (name, key))
            continue
        doc[key] = []
        for i, el in enumerate(arr):
            if not isinstance(el, list):
                ck.fail("%s: %s[%d] is not an object" % (name, key, i))
                continue
            for k, v in el:
                if not isinstance(v, str):
                    ck.fail("%s: %s[%d].%s is not a string" % (name, key, i, k))
            doc[key].append(dict(el))
    return doc


class Building:
    def __init__(self, el, cat):
        self.num = atoi(el["buildingnum"])
        self.group_id = atoi(el["typeId"])
        self.group = GROUPS.get(self.group_id, "?")
        self.type = atoi(el["type"])
        self.col, self.row = atoi(el["col"]), atoi(el["row"])
        self.e = by_id(cat, self.group, self.type)
        self.el = el
        e = self.e or {}
        self.cols, self.rows = atoi(e.get("numCols", "0")), atoi(e.get("numRows", "0"))
        self.needs_road = atoi(e.get("requiresroadsnetwork", "0")) != 0
        ec, er = pair(e.get("entrance")) if self.needs_road else (0, 0)
        self.entrance = (self.col + ec, self.row + er)
        self.plane = is_plane(self.group, self.type)
        xc, xr = pair(e.get("exit"))
        self.exit = (self.col + xc, self.row + xr)
        self.tiles = [(c, r) for r in range(self.row, self.row + self.rows)
                      for c in range(self.col, self.col + self.cols)]

    def label(self):
        return "%s %d at (%d, %d)" % (self.group, self.type, self.col, self.row)

    def adjacent(self, tile):
        return any(abs(c - tile[0]) + abs(r - tile[1]) == 1 for (c, r) in self.tiles)


def road_costs(grid, sources):
    """Dijkstra over the game's road graph: road and taxiway tiles, 4-neighbours, cost 1
    between tiles of one type and 10001 between a road and a taxiway."""
    dist = {}
    heap = []
    for s in sources:
        if grid.get(s) in (ROAD, TAXIWAY):
            dist[s] = 0
            heap.append((0, s))
    heapq.heapify(heap)
    while heap:
        d, (c, r) = heapq.heappop(heap)
        if d > dist.get((c, r), math.inf):
            continue
        for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            t = grid.get(n)
            if t not in (ROAD, TAXIWAY):
                continue
            nd = d + (1 if t == grid[(c, r)] else 10001)
            if nd < dist.get(n, math.inf):
                dist[n] = nd
                heapq.heappush(heap, (nd, n))
    return dist


def taxi_reachable(grid, start):
    seen = {start} if grid.get(start) == TAXIWAY else set()
    todo = list(seen)
    while todo:
        c, r = todo.pop()
        for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if n not in seen and grid.get(n) == TAXIWAY:
                seen.add(n)
                todo.append(n)
    return seen


def check(ck, show_map):
    cat = load("brevanta_config.json", ck)
    lvl = load("gamedata.json", ck, MEMBERS)

    # Map: every tile once, row by row.
    grid = {}
    order = []
    for el in lvl["map"]:
        c, r, t = atoi(el["col"]), atoi(el["row"]), atoi(el["type"])
        order.append((r, c))
        ck.expect((c, r) not in grid, "map: tile (%d, %d) twice" % (c, r))
        grid[(c, r)] = t
    ck.expect(len(grid) == 1024 and all(0 <= c < 32 and 0 <= r < 32 for (c, r) in grid),
              "map: want the 32 x 32 tiles, got %d" % len(grid))
    ck.expect(order == sorted(order), "map: tiles not written row by row")

    buildings = [Building(el, cat) for el in lvl["buildings"]]
    nums = [b.num for b in buildings]
    ck.expect(nums == list(range(1, len(buildings) + 1)), "buildings: numbers are not 1..n")
    owner = {}
    for b in buildings:
        if not ck.expect(b.e is not None, "no catalogue entry for %s" % b.label()):
            continue
        ck.expect(b.el.get("active") == "1", "%s is not active" % b.label())
        ck.expect(atoi(b.el["posX"]) == b.col * 64 and atoi(b.el["posZ"]) == b.row * 64,
                  "%s: position does not match its tile" % b.label())
        ck.expect(atof(b.el.get("repairTime", "0")) == atof(b.e["repairTime"]),
                  "%s: repairTime differs from the catalogue" % b.label())
        for (c, r) in b.tiles:
            if not ck.expect(1 <= c < 32 and 1 <= r < 32,
                             "%s: footprint tile (%d, %d) is not buildable" % (b.label(), c, r)):
                continue
            if (c, r) in owner:
                ck.fail("%s overlaps %s at (%d, %d)" % (b.label(), owner[(c, r)].label(), c, r))
            owner[(c, r)] = b
        if b.plane:
            gates = atoi(b.e.get("numGates", "0")) + (9 if b.group == "runways" else 0)
            ck.expect(atoi(b.el.get("gatesNum", "0")) == gates,
                      "%s: gatesNum %s, want %d" % (b.label(), b.el.get("gatesNum"), gates))
            ck.expect(b.el.get("planesdata", "") == ",".join(["0"] * gates),
                      "%s: planesdata should list %d empty gates" % (b.label(), gates))

    # Footprint marks: the group id, or 9012 on a plane building's tiles next to its entrance.
    for (c, r), b in owner.items():
        want = b.group_id
        if b.plane and abs(c - b.entrance[0]) + abs(r - b.entrance[1]) == 1:
            want = INNER_GATE
        ck.expect(grid.get((c, r)) == want, "map (%d, %d) is %s, want %d under %s" % (
            c, r, grid.get((c, r)), want, b.label()))
    for (c, r), t in grid.items():
        if (c, r) in owner:
            continue
        ck.expect(t in (GROUND, ROAD, TAXIWAY, RAIL) or 700 <= t < 900,
                  "map (%d, %d): type %d outside any footprint" % (c, r, t))

    # Entrances and exits.
    for b in buildings:
        if not b.e:
            continue
        if b.needs_road:
            ck.expect(b.entrance not in b.tiles and b.adjacent(b.entrance),
                      "%s: entrance %s is not just outside its footprint" % (b.label(),
                                                                             b.entrance))
            want = TAXIWAY if b.plane else ROAD
            ck.expect(grid.get(b.entrance) == want, "%s: entrance %s is type %s, want %d" % (
                b.label(), b.entrance, grid.get(b.entrance), want))
        if b.plane:
            ck.expect(b.needs_road, "%s: a plane building needs requiresroadsnetwork" %
                      b.label())
            ck.expect(grid.get(b.exit) == TAXIWAY and b.adjacent(b.exit),
                      "%s: exit %s is not a taxiway tile beside it" % (b.label(), b.exit))
    entrances = [b.entrance for b in buildings if b.plane]
    ck.expect(len(entrances) == len(set(entrances)), "two plane buildings share an entrance")

    # Roads.
    for t in ROAD_ENTRIES:
        ck.expect(grid.get(t) == ROAD, "road entry %s is not a road" % (t,))
    costs = road_costs(grid, ROAD_ENTRIES)
    for b in buildings:
        if not (b.e and b.needs_road):
            continue
        cost = costs.get(b.entrance, math.inf)
        if b.plane:
            ck.expect(cost < math.inf, "%s: its taxiway entrance is not joined to the roads" %
                      b.label())
        else:
            ck.expect(cost < 10001, "%s: no road-only path from the entries to %s" % (
                b.label(), b.entrance))
        if b.group == "other" and 41 <= b.type <= 49:
            start = (b.col - 1, b.row)
            ck.expect(grid.get(start) == ROAD and costs.get(start, math.inf) < 10001,
                      "%s: its truck's start tile %s is not a connected road" % (b.label(),
                                                                                 start))

    # Taxiways between every pair of plane buildings, and clear of runway action points.
    planes = [b for b in buildings if b.plane and b.e]
    for a in planes:
        reach = taxi_reachable(grid, a.exit)
        for b in planes:
            if a is b:
                continue
            ck.expect(b.entrance in reach and b.entrance != a.exit,
                      "no taxiway from %s to %s" % (a.label(), b.label()))
    taxi_tiles = [t for t, v in grid.items() if v == TAXIWAY]
    for rw in [b for b in planes if b.group == "runways"]:
        touchdown = (rw.col * 64, (rw.row + 1) * 64)
        takeoff = ((rw.col + rw.cols - 1) * 64, (rw.row + 1) * 64)
        for (c, r) in taxi_tiles:
            corner = (c * 64, r * 64)
            for name, p in (("touch-down", touchdown), ("take-off", takeoff)):
                d = int(math.dist(corner, p))
                ck.expect(d > COLLISION, "taxiway corner %s is %d units from %s's %s point" % (
                    (c, r), d, rw.label(), name))
        ck.expect(rw.exit[0] * 64 < touchdown[0], "%s: exit is not behind the touch-down" %
                  rw.label())

    # Towers: each runway takes the tower of its type, else the last bigger one.
    towers = [b for b in buildings if b.group == "towers"]
    free = list(towers)
    for rw in [b for b in planes if b.group == "runways"]:
        need = atoi(rw.e["towertype"])
        chosen = None
        for t in free:
            if t.type == need:
                chosen = t
                break
            if t.type > need:
                chosen = t
        if ck.expect(chosen is not None, "%s has no tower" % rw.label()):
            free.remove(chosen)

    # Power.
    demand = sum(atoi(b.e["power"]) for b in buildings if b.e)
    supply = sum(atoi(b.e["powerSupply"]) for b in buildings
                 if b.e and b.group == "powerStations" and atoi(b.e["requiresResources"]) == 0)
    ck.expect(supply >= demand, "power: demand %d above supply %d" % (demand, supply))

    # Stock, passengers, money.
    inv = {atoi(el["type"]): atof(el["quantity"]) for el in lvl["inventory"]}
    for res, name in ((1, "fuel"), (2, "oil")):
        stores = [b for b in buildings if b.group == "other" and 11 <= b.type <= 29 and b.e
                  and atoi(b.e["resourceID"]) == res]
        ck.expect(stores and all(atof(s.el["resourseQuantity"]) > 0 for s in stores),
                  "no %s tank with %s in it" % (name, name))

    # Airlines that offer at once can be signed: every type has buildings valid for it.
    def best(group, cond=lambda b: True):
        return max([b.type for b in buildings if b.group == group and cond(b)] or [0])
    have = {"minRunway": best("runways"), "minTerminal": best("terminals"),
            "minHangar": best("hangars"), "minFuelStation": best("fuelstations"),
            "minParking": best("other", lambda b: b.type <= 9)}
    terminal_cap = sum(atoi(b.e["passengerCapacity"]) for b in buildings
                       if b.group == "terminals")
    signable = [a for a in cat["airlines"] if atof(a["threshold"]) <= 0]
    ck.expect(signable, "no airline offers a contract at reputation 0")
    for a in signable:
        types = [atoi(p) for p in a["planes"].split(",")]
        for t in types:
            p = by_id(cat, "airplane", t)
            if not ck.expect(p is not None, "airline %s flies unknown type %d" % (a["id"], t)):
                continue
            for key, level in have.items():
                ck.expect(level >= atoi(p[key]), "airline %s type %d needs %s %s, have %d" % (
                    a["id"], t, key, p[key], level))
            cap = atoi(p["passengerCapacity"])
            ck.expect(cap <= terminal_cap, "type %d seats more than the terminals hold" % t)
            ck.expect(inv.get(10, 0) >= cap, "not enough waiting passengers to board type %d"
                      % t)
    ck.expect(any(b.group == "passengers" for b in buildings), "no passenger building")

    # The tutorial's first purchase: the commercial page's first entry at the shop's spot.
    first = cat["commercial"][0]
    spot = TUTORIAL_SPOT
    cols, rows = atoi(first["numCols"]), atoi(first["numRows"])
    tiles = [(c, r) for r in range(spot[1], spot[1] + rows) for c in range(spot[0], spot[0] + cols)]
    ck.expect(all(grid.get(t) == GROUND and t not in owner for t in tiles),
              "the tutorial spot %s is not free bare ground" % (spot,))
    ec, er = pair(first["entrance"])
    ck.expect(grid.get((spot[0] + ec, spot[1] + er)) == ROAD,
              "a %s at the tutorial spot would have no road" % first["name"])
    settings = lvl["settings"][0]
    ck.expect(atoi(first["level"]) <= atoi(settings["level"]) and atoi(first["showInShop"]),
              "the tutorial's first purchase is locked")
    ck.expect(atof(first["cost"]) <= inv.get(5, 0), "the tutorial's first purchase is too dear")

    # Records.
    ck.expect(settings.get("lastsavetime") == "0", "lastsavetime must be 0: no catch-up")
    ck.expect(atoi(settings["xpRequired"]) > 0, "xpRequired must be positive")
    m = lvl["missions"]
    ck.expect(len(m) == 1 and 1 <= atoi(m[0]["id"]) <= 6 and
              atoi(m[0]["quantity"]) == atoi(m[0]["init_quantity"]) > 0,
              "missions: want one fresh mission of a kind 1..6")
    ck.expect(len(lvl["achievements"]) == 11, "achievements: want 11 elements")
    ck.expect(len(lvl["engineer"]) >= 1 and all(e["buildinNum"] == "0" for e in
                                                lvl["engineer"]), "want a free engineer")
    ck.expect(sorted(atoi(a["airlineID"]) for a in lvl["airlines"]) == list(range(1, 10)),
              "airlines: want ids 1 to 9")
    ck.expect(len(lvl["atcsettings"]) == 1 and atof(lvl["atcsettings"][0]["waveDelay"]) > 0,
              "atcsettings: want one record with a wave delay")

    if show_map:
        print_map(grid, owner)
        print("power %d/%d, terminals hold %d, money %d, gold %d" % (
            demand, supply, terminal_cap, inv.get(5, 0), inv.get(16, 0)))


LETTERS = {"runways": "R", "towers": "T", "terminals": "M", "hangars": "H",
           "fuelstations": "F", "powerStations": "P", "commercial": "C", "passengers": "B",
           "decorations": "d"}


def print_map(grid, owner):
    def ch(c, r):
        b = owner.get((c, r))
        if b:
            if b.group == "other":
                return {0: "K", 1: "S", 2: "S", 3: "N", 4: "E"}[b.type // 10]
            return LETTERS[b.group]
        t = grid[(c, r)]
        return {GROUND: " ", ROAD: "=", TAXIWAY: "#", RAIL: "|"}.get(
            t, "~" if 819 <= t <= 825 else "^" if 742 <= t <= 749 else
            "t" if 799 <= t <= 817 else ".")
    print("    " + "".join(str(c // 10) for c in range(32)))
    print("    " + "".join(str(c % 10) for c in range(32)))
    for r in range(32):
        print("%3d " % r + "".join(ch(c, r) for c in range(32)))
    print("R runway  T tower  M terminal  H hangar  F fuel station  K plane park  P power\n"
          "S tank  E fire station  N name board  B bus stop  d decoration\n"
          "= road  # taxiway  | railway  ' ' ground  . grass  t trees  ^ rocks  ~ river")


def main():
    ck = Checker()
    check(ck, "--map" in sys.argv[1:])
    for e in ck.errors:
        print("gamedata:", e)
    print("check_level: %s" % ("%d problem(s)" % len(ck.errors) if ck.errors else "ok"))
    return 1 if ck.errors else 0


if __name__ == "__main__":
    sys.exit(main())
