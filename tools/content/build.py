#!/usr/bin/env python3
"""Writes the game's hand-made data from the tables in this folder:

  assets/res_core/brevanta_config.json     the catalogue (catalogue.py)
  assets/res_core/gamedata.json            the starting level (level.py), a save document
  assets/res_core/languages/*.xml          English and German texts (texts.py)
  assets/res_core/languages/keys.txt       the language keys the game's code asks for
  assets/res_core/picture_names.txt        every sprite-frame name the catalogue uses

Picture offsets: buildings get the offset that stands their footprint's bottom corner on the
picture's bottom edge; vehicles a guess. When tools/content/offsets.txt exists (the offset hints
the art generator writes to generated/res/picture_offsets.txt, one "picture offsetX offsetY"
line each), its values replace these for the pictures it names (an airplane by its picture in
the first airline's folder); a "<runway basefile>#number x y" line places that runway's number.

Usage: tools/content/build.py [--check]   (--check: fail if a written file would change)

Either way the catalogue the tables make is first checked for the traps of check_catalogue.py's
check_traps (a fuel a station needs but the shop does not yet sell, an unmovable kind on sale,
gold sold for gold); tables with a trap are not written and fail the check.
"""

import json
import os
import sys
from xml.sax.saxutils import escape

import catalogue
import level
import texts

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "res_core")


def dump_catalogue(doc):
    # One entry per line keeps diffs readable and the file greppable.
    lines = ["{"]
    groups = list(doc.items())
    for gi, (group, entries) in enumerate(groups):
        lines.append('  "%s": [' % group)
        for ei, entry in enumerate(entries):
            text = json.dumps(entry, ensure_ascii=False, separators=(", ", ": "))
            lines.append("    " + text + ("," if ei + 1 < len(entries) else ""))
        lines.append("  ]" + ("," if gi + 1 < len(groups) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def entry_by_id(doc, group, type_id):
    for e in doc[group]:
        if int(e["id"]) == type_id:
            return e
    raise KeyError("%s %d" % (group, type_id))


def footprint(e, col, row):
    return [(c, r) for r in range(row, row + int(e["numRows"]))
            for c in range(col, col + int(e["numCols"]))]


def offset_pair(text):
    a, b = text.split(",")
    return int(a), int(b)


def gamedata(doc):
    """The starting level in the save format: thirteen members, every value a string."""
    grid = level.ground()
    buildings, occupied = [], {}
    for number, (group, type_id, col, row) in enumerate(level.BUILDINGS, start=1):
        e = entry_by_id(doc, group, type_id)
        tiles = footprint(e, col, row)
        for t in tiles:
            if t in occupied:
                raise SystemExit("footprints overlap at %s" % (t,))
            occupied[t] = number
            grid[t[1]][t[0]] = catalogue.GROUP_IDS[group]
        plane = catalogue.is_plane_building(group, type_id)
        if plane:
            ec, er = offset_pair(e["entrance"])
            entrance = (col + ec, row + er)
            for (c, r) in tiles:
                if abs(c - entrance[0]) + abs(r - entrance[1]) == 1:
                    grid[r][c] = level.INNER_GATE
        b = {"id": number, "type": type_id, "typeId": catalogue.GROUP_IDS[group], "row": row,
             "col": col, "active": 1, "posX": col * 64, "posY": 0, "posZ": row * 64,
             "health": 100, "upgradeTime": 0, "upgrading": 0, "repairing": 0,
             "repairTime": max(1, int(e["repairTime"])), "buildingnum": number}
        if group == "powerStations":
            b["resourceQuantityTime"] = 600 if int(e["requiresResources"]) else 0
        elif group == "commercial":
            b["timeToEarnings"] = 500
        elif group == "passengers":
            b["timeToPassengers"] = 20
        elif group == "other" and 11 <= type_id <= 29:
            b["resourseQuantity"] = e["resourceCapacity"]
        elif group == "other" and 41 <= type_id <= 49:
            b["numPlanes"] = 0
        if plane:
            gates = int(e["numGates"]) + (9 if group == "runways" else 0)
            b["gatesNum"] = gates
            b["planesdata"] = ",".join(["0"] * gates)
            if group == "fuelstations":
                b["fuelRate"] = e["fuelRate"]
            if group == "hangars":
                b["oilRate"] = e["planeRepairRate"]
        buildings.append(b)

    airlines = []
    for i, a in enumerate(doc["airlines"]):
        airlines.append({"id": 100 + i, "type": a["id"], "typeId": 39, "row": 1, "col": 1,
                         "active": 1, "posX": 64, "posY": 0, "posZ": 64, "airlineID": a["id"],
                         "timeToOffer": 0, "rep": 100, "timeSinceOffer": 0,
                         "timeToNextPlane": 5, "state": 0, "lowRepWarnSent": 0,
                         "landings": 0, "delays": 0, "takeoffs": 0, "crashes": 0, "diverts": 0,
                         "session_time": 0, "gametime": 0})

    settings = {"total_earnings": 0, "landings": 0, "delays": 0, "takeoffs": 0, "crashes": 0,
                "diverts": 0, "session_time": 0, "gametime": 0, "level": 0, "currentXp": 0,
                "xpRequired": 50, "rep": 0, "minNextContractRep": 100, "rating": 0,
                "current_rank": 0, "name": level.AIRPORT_NAME, "dateCreated": 1,
                "consecutiveNumDays": 0, "lastsavetime": 0, "gameover": 0,
                "info_potholes_msg": 0}

    engineers = [{"id": 200 + i, "type": 11, "typeId": 31, "row": 1, "col": 1, "active": 1,
                  "posX": 64, "posY": 0, "posZ": 64, "buildinNum": 0}
                 for i in range(level.ENGINEERS)]

    tiles = [{"col": c, "row": r, "type": grid[r][c]}
             for r in range(level.ROWS) for c in range(level.COLS)]

    doc_out = [
        ("map", tiles),
        ("buildings", buildings),
        ("airlines", airlines),
        ("airplanes", []),
        ("missions", [level.MISSION]),
        ("inventory", [{"quantity": q, "type": t} for (t, q) in level.INVENTORY]),
        ("settings", [settings]),
        ("atcsettings", [level.ATC]),
        ("atcairplanes", []),
        ("collectable", []),
        ("trucks", []),
        ("achievements", [{"unlocked": 0, "progressPercentage": 0} for _ in range(11)]),
        ("engineer", engineers),
    ]
    lines = ["{"]
    for gi, (name, elements) in enumerate(doc_out):
        if not elements:
            lines.append('"%s":[]' % name + ("," if gi + 1 < len(doc_out) else ""))
            continue
        lines.append('"%s":[' % name)
        for ei, el in enumerate(elements):
            text = json.dumps({k: catalogue.num(v) for k, v in el.items()}, ensure_ascii=False,
                              separators=(",", ":"))
            lines.append(text + ("," if ei + 1 < len(elements) else ""))
        lines.append("]" + ("," if gi + 1 < len(doc_out) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def language_file(pairs):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<resources>"]
    for key, text in pairs:
        out.append('    <string name="%s">%s</string>' % (escape(key, {'"': "&quot;"}),
                                                         escape(text)))
    out.append("</resources>")
    return "\n".join(out) + "\n"


def apply_offset_hints(doc):
    path = os.path.join(os.path.dirname(__file__), "offsets.txt")
    if not os.path.exists(path):
        return
    hints = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#"):
                hints[parts[0]] = (parts[1], parts[2])
    folder = doc["airlines"][0]["aircraftFolder"] if doc.get("airlines") else ""
    for group, entries in doc.items():
        for e in entries:
            base = e.get("basefile")
            if group == "airplane" and base:
                base = folder + base
            if base in hints:
                e["offsetX"], e["offsetY"] = hints[base]
            if e.get("upgradefile") in hints:
                e["upgradeOffsetX"], e["upgradeOffsetY"] = hints[e["upgradefile"]]
            if group == "runways" and "%s#number" % base in hints:
                e["runwayNumoffsetX"], e["runwayNumoffsetY"] = hints["%s#number" % base]


def outputs():
    doc = catalogue.as_strings(catalogue.catalogue())
    apply_offset_hints(doc)
    all_texts = texts.CODE_TEXTS + texts.CATALOGUE_TEXTS
    keys = [k for (k, _, _) in texts.CODE_TEXTS]
    return {
        os.path.join(RES, "brevanta_config.json"): dump_catalogue(doc),
        os.path.join(RES, "gamedata.json"): gamedata(doc),
        os.path.join(RES, "languages", "english.xml"):
            language_file([(k, en) for (k, en, _) in all_texts]),
        os.path.join(RES, "languages", "german.xml"):
            language_file([(k, de) for (k, _, de) in all_texts]),
        os.path.join(RES, "languages", "keys.txt"):
            "# Language keys the game's code looks up (catalogue keys are checked separately).\n"
            + "\n".join(keys) + "\n",
        os.path.join(RES, "picture_names.txt"):
            "# Sprite-frame names the catalogue (brevanta_config.json) makes the game ask for.\n"
            + "\n".join(catalogue.picture_names(doc)) + "\n",
    }


def traps():
    """The traps check_catalogue finds in the catalogue the tables make."""
    import check_catalogue
    from checks import Checker
    ck = Checker()
    placed = [t for (group, t, _, _) in level.BUILDINGS if group == "powerStations"]
    check_catalogue.check_traps(ck, json.loads(dump_catalogue(
        catalogue.as_strings(catalogue.catalogue()))), placed)
    return ck.errors


def main():
    check = "--check" in sys.argv[1:]
    found = traps()
    for problem in found:
        print("trap:", problem)
    if found:
        print("the tables hold traps" + ("" if check else "; nothing written"))
        return 1
    stale = []
    for path, text in outputs().items():
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(path, ROOT))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, ROOT))
    if stale:
        print("out of date (run tools/content/build.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
