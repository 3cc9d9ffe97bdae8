#!/usr/bin/env python3
"""Checks the language files against the keys the game looks up:

- every file of the catalogue's "languages" group parses and, read as the game reads it (the
  root element's children from the first "string" element on, attribute "name" = key), holds
  each key once with a non-empty text;
- each file holds every key of assets/res_core/languages/keys.txt (the keys the code asks
  for) and every key the catalogue names: building names and their "_descript" texts, the
  shop descriptions, resource, map-tool and shop-page names, tips, mission names and
  descriptions;
- all files hold the same keys, and each key has as many "%" and "*" placeholders in every
  language.

Usage: tools/content/check_keys.py
"""

import json
import os
import sys
import xml.etree.ElementTree as ET

from checks import BUILDING_GROUPS

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RES = os.path.join(ROOT, "assets", "res_core")


def code_keys():
    path = os.path.join(RES, "languages", "keys.txt")
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def catalogue_keys(doc):
    keys = []
    for group in BUILDING_GROUPS:
        for e in doc.get(group, []):
            keys += [e["name"], e["name"] + "_descript", e["descript"]]
    shop_groups = [h["id"] for h in doc.get("shopHeaders", [])]
    for group in shop_groups:
        for e in doc.get(group, []):
            keys += [e["name"], e["descript"]]
    keys += [h["name"] for h in doc.get("shopHeaders", [])]
    for e in doc.get("resources", []):
        keys += [e["name"], e["descript"]]
    keys += [t["tip"] for t in doc.get("tips", [])]
    for m in doc.get("missions", []):
        keys += [m["name"], m["descript"]]
    return sorted(set(keys))


def read_language(path, problems):
    """The table the game builds: later entries of a key replace earlier ones, so a repeated
    key is reported."""
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as err:
        problems.append("%s does not parse: %s" % (os.path.basename(path), err))
        return {}
    table = {}
    started = False
    for child in root:
        if child.tag == "string":
            started = True
        if not started:
            continue
        key = child.get("name")
        if key is None:
            problems.append("%s: an entry without a name" % os.path.basename(path))
            continue
        if key in table:
            problems.append("%s: key %r twice" % (os.path.basename(path), key))
        table[key] = child.text or ""
    return table


def main():
    problems = []
    with open(os.path.join(RES, "brevanta_config.json"), encoding="utf-8") as f:
        doc = json.load(f)
    wanted = code_keys() + catalogue_keys(doc)
    tables = {}
    for lang in doc.get("languages", []):
        path = os.path.join(RES, "languages", lang["file"])
        tables[lang["file"]] = read_language(path, problems)
    if len(tables) < 2:
        problems.append("want at least two languages")
    for name, table in tables.items():
        for key in wanted:
            if key not in table:
                problems.append("%s lacks %r" % (name, key))
            elif not table[key].strip():
                problems.append("%s: %r is empty" % (name, key))
    names = list(tables)
    for other in names[1:]:
        a, b = tables[names[0]], tables[other]
        for key in sorted(set(a) ^ set(b)):
            problems.append("%r is in only one of %s and %s" % (key, names[0], other))
        for key in sorted(set(a) & set(b)):
            for mark in "%*":
                if a[key].count(mark) != b[key].count(mark):
                    problems.append("%r: %s has %d %r, %s has %d" % (
                        key, names[0], a[key].count(mark), mark, other, b[key].count(mark)))
    for p in problems:
        print("languages:", p)
    print("check_keys: %d keys in %d languages, %s" % (
        len(set(wanted)), len(tables), "%d problem(s)" % len(problems) if problems else "ok"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
