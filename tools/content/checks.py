"""What the content checks (check_catalogue.py, check_level.py, check_keys.py) share: the
game's reading of the documents' text values, its plane-building rule, lookup by id, and the
list of problems a check collects.
"""

BUILDING_GROUPS = ["runways", "powerStations", "commercial", "terminals", "hangars",
                   "decorations", "fuelstations", "other", "towers", "passengers"]


def atoi(text):
    """An integer by the atoi rule: leading digits, the rest ignored; empty or missing is 0."""
    digits = ""
    for i, ch in enumerate((text or "").strip()):
        if ch.isdigit() or (i == 0 and ch in "+-"):
            digits += ch
        else:
            break
    try:
        return int(digits)
    except ValueError:
        return 0


def atof(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return 0.0


def pair(text):
    """"a,b" as a pair of integers; a missing number reads as 0."""
    parts = (text or "").split(",")
    return (atoi(parts[0]) if parts else 0, atoi(parts[1]) if len(parts) > 1 else 0)


def is_plane(group, type_id):
    """Whether the game makes a plane building (gates, an exit) of that kind."""
    return group in ("runways", "terminals", "hangars", "fuelstations") or (
        group == "other" and 0 <= type_id <= 9)


def by_id(doc, group, type_id):
    """The first entry of the group whose "id" reads as type_id, or None."""
    for e in doc.get(group, []):
        if atoi(e.get("id")) == type_id:
            return e
    return None


class Checker:
    def __init__(self):
        self.errors = []

    def fail(self, msg):
        self.errors.append(msg)

    def expect(self, cond, msg):
        if not cond:
            self.fail(msg)
        return cond
