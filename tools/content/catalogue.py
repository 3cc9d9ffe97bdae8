"""The game's configuration catalogue ("res_core/brevanta_config.json") as Python tables.

build.py writes the JSON from here; edit the tables, not the JSON. Every value ends up as a
string. The balance behind the numbers is in assets/BALANCE.md.

Geometry conventions (tile offsets are (column, row) from a building's origin tile; gate
offsets are world units, 64 per tile, from the origin tile's corner):
- every building faces -z ("down-right" on screen): a building that needs a road or a taxiway
  has its entrance on the tile just in front of its first row, (k, -1), k the middle column;
- plane buildings leave by the same tile they enter (exit = entrance), except runways, which
  are entered at the right end (colSpan, 1) and left at the left end (-1, 1), next to the
  touch-down point;
- fire stations have their entrance at (-1, 0), the tile their fire truck starts from;
- the levels of one upgrade chain ("upgradable") share footprint, entrance and exit, because an
  upgrade keeps the building's footprint while a reload builds the new type's.
"""

R = 100  # money per gold: "quantity" of resource 5

GROUP_IDS = {
    "airplane": 22, "runways": 25, "powerStations": 27, "commercial": 28, "terminals": 29,
    "hangars": 30, "resources": 31, "decorations": 32, "fuelstations": 33, "other": 34,
    "towers": 35, "tools": 36, "passengers": 37, "truck": 38, "airlines": 39,
}
PLANE_GROUPS = ["runways", "terminals", "hangars", "fuelstations"]  # and "other" 0-9


def is_plane_building(group, type_id):
    return group in PLANE_GROUPS or (group == "other" and 0 <= type_id <= 9)


def picture(group, type_id, suffix=""):
    return "buildings/%s/%d%s.png" % (group, type_id, suffix)


def picture_offset(cols, rows):
    """Offset that puts the bottom corner of the footprint on the picture's bottom edge."""
    return 32 * (cols - rows), 16 * (cols + rows) - 32


def spread_gates(cols, n, z):
    """n gates spread evenly along x across `cols` tiles, at depth z (world units)."""
    width = cols * 64
    return [(int(round((i + 0.5) * width / n)), z) for i in range(n)]


def front_entrance(cols):
    return ((cols - 1) // 2, -1)


# One row per building type. Columns common to all groups:
#   id, name key, cols (numCols), rows (numRows), level (shop unlock), cost, buildTime (s),
#   repairTime (s, 0 -> 100 health), repaircost, damageTime (s, 100 -> 0 health; -1 no wear),
#   power (use), upgradable (next type id, 0 none)
# followed by the group's own values.

RUNWAYS = [
    # id name            cols rows lvl  cost  build repT repC  damage pwr up  tower
    (1, "runway_short",   10, 2,   0,  1500,  120, 300, 150, 72000, 2, 0, 1),
    (2, "runway_medium",  13, 2,   8,  6000,  600, 360, 400, 86400, 4, 0, 2),
    (3, "runway_long",    16, 2,  20, 15000, 1200, 420, 900, 100800, 6, 4, 3),
    (4, "runway_heavy",   16, 2,  45, 30000, 1800, 480, 1500, 129600, 8, 0, 4),
]

TOWERS = [
    # id name            cols rows lvl  cost  build repT repC damage pwr up
    (1, "tower_hut",      1, 1,   0,   400,   60, 120,  60, 36000, 2, 0),
    (2, "tower_control",  2, 2,   8,  2500,  300, 180, 200, 43200, 3, 3),
    (3, "tower_radar",    2, 2,  20,  7000,  900, 240, 500, 50400, 4, 4),
    (4, "tower_atc",      2, 2,  45, 15000, 1800, 300, 900, 57600, 6, 0),
]

TERMINALS = [
    # id name                  cols rows lvl  cost build repT repC damage pwr up capacity rate gates
    (1, "terminal_small",         4, 3,   0,   400,   60, 240,  80, 28800,  5, 2,  60, 2, 2),
    (2, "terminal_regional",      4, 3,   3,  1000,  240, 300, 150, 32400,  8, 3, 120, 3, 3),
    (3, "terminal_city",          4, 3,  12,  2500,  600, 360, 300, 36000, 12, 4, 220, 4, 3),
    (4, "terminal_international", 4, 3,  28,  6000, 1200, 420, 600, 43200, 18, 5, 360, 6, 4),
    (5, "terminal_hub",           4, 3,  55, 15000, 2400, 480, 1200, 50400, 26, 0, 600, 8, 4),
]

HANGARS = [
    # id name                cols rows lvl  cost build repT repC damage pwr up rate
    (1, "hangar_shed",          3, 3,   0,   500,   60, 240,  80, 28800,  4, 2, 1.5),
    (2, "hangar_workshop",      3, 3,   7,  1800,  300, 300, 200, 32400,  6, 3, 2.5),
    (3, "hangar_maintenance",   3, 3,  18,  5000,  900, 360, 450, 36000,  9, 4, 4.0),
    (4, "hangar_heavy",         3, 3,  42, 12000, 1800, 420, 900, 43200, 13, 0, 6.0),
]

FUELSTATIONS = [
    # id name                 cols rows lvl  cost build repT repC damage pwr up rate gates
    (1, "fuelstation_pump",      3, 2,   0,   400,   60, 180,  60, 28800,  3, 2,  4, 1),
    (2, "fuelstation_small",     3, 2,   6,  1500,  300, 240, 150, 32400,  5, 3,  6, 2),
    (3, "fuelstation_large",     3, 2,  16,  4500,  900, 300, 400, 36000,  7, 4,  9, 3),
    (4, "fuelstation_hydrant",   3, 2,  40, 11000, 1800, 360, 800, 43200, 10, 0, 14, 3),
]

PLANEPARKS = [
    # id name          cols rows lvl cost build repT repC damage pwr up gates
    (1, "park_apron",     3, 2,   0,  200,   30, 120,  40, 43200, 1, 2, 4),
    (2, "park_stands",    3, 2,   6,  900,  240, 180, 100, 50400, 2, 3, 5),
    (3, "park_remote",    3, 2,  18, 3000,  600, 240, 250, 57600, 3, 0, 6),
]

POWERSTATIONS = [
    # id name            cols rows lvl  cost build repT repC damage pwr up supply fuel
    (1, "power_generator",  2, 2,   0,   600,   60, 240, 120, 43200, 0, 0,  40, 0),
    (2, "power_wind",       2, 2,   3,  1400,  300, 300, 200, 57600, 0, 0,  55, 0),
    (3, "power_coal",       3, 3,  14,  5000,  900, 420, 500, 50400, 0, 0, 160, 3),
    (4, "power_nuclear",    3, 3,  50, 20000, 3600, 600, 2000, 72000, 0, 0, 400, 7),
    (5, "power_solar",      3, 2,  30,  9000, 1200, 360, 600, 86400, 0, 0, 120, 0),
]

COMMERCIAL = [
    # id name              cols rows lvl  cost build repT repC damage pwr up earnings
    (1, "com_newsstand",      1, 1,   0,   200,   20, 120,  30, 21600,  1,  2,   6),
    (2, "com_coffee",         1, 1,   2,   450,  120, 150,  50, 25200,  1,  3,  11),
    (3, "com_snackbar",       1, 1,   6,   900,  300, 180,  90, 28800,  2,  0,  18),
    (4, "com_cafe",           2, 2,   4,  1200,  240, 180, 110, 25200,  3,  5,  28),
    (5, "com_giftshop",       2, 2,  10,  2200,  480, 240, 200, 28800,  4,  6,  45),
    (6, "com_restaurant",     2, 2,  16,  3800,  900, 300, 350, 32400,  5,  7,  70),
    (7, "com_dutyfree",       2, 2,  24,  6000, 1500, 360, 550, 36000,  6,  0, 100),
    (8, "com_carrental",      3, 2,  12,  3000,  600, 240, 280, 28800,  4,  9,  60),
    (9, "com_bank",           3, 2,  20,  5500, 1200, 300, 500, 32400,  6, 10, 100),
    (10, "com_lounge",        3, 2,  32,  9000, 1800, 360, 800, 36000,  8,  0, 150),
    (11, "com_hotel",         3, 3,  22,  8000, 1500, 360, 700, 32400,  8, 12, 140),
    (12, "com_grandhotel",    3, 3,  35, 14000, 2400, 420, 1200, 36000, 12, 13, 230),
    (13, "com_conference",    3, 3,  48, 22000, 3600, 480, 1800, 43200, 16,  0, 340),
    (14, "com_mall",          4, 3,  40, 18000, 3000, 480, 1500, 36000, 14, 15, 300),
    (15, "com_megamall",      4, 3,  65, 36000, 5400, 600, 3000, 43200, 22,  0, 560),
]

PASSENGERS = [
    # id name                 cols rows lvl  cost build repT repC damage pwr up passengers
    (11, "pax_busstop",          1, 1,   0,   150,   20, 120,  30, 28800,  1, 12,  20),
    (12, "pax_busshelter",       1, 1,   2,   350,  120, 150,  50, 32400,  1, 13,  30),
    (13, "pax_busplatform",      1, 1,   5,   700,  300, 180,  80, 36000,  2,  0,  42),
    (14, "pax_busstation",       2, 2,   4,  1400,  300, 180, 130, 32400,  3, 15,  55),
    (15, "pax_busdepot",         2, 2,  10,  2600,  600, 240, 240, 36000,  4, 16,  75),
    (16, "pax_businterchange",   2, 2,  18,  4500, 1200, 300, 400, 43200,  5,  0, 100),
    (17, "pax_coachterminal",    3, 2,  20,  6000, 1200, 300, 550, 36000,  6, 18, 130),
    (18, "pax_coachhub",         3, 2,  30,  9000, 1800, 360, 800, 43200,  8, 19, 170),
    (19, "pax_coachgrand",       3, 2,  42, 13000, 2700, 420, 1200, 50400, 10, 0, 220),
    (21, "pax_railhalt",         3, 2,  14,  5000,  900, 300, 450, 43200,  8, 22, 120),
    (22, "pax_railstop",         3, 2,  22,  8000, 1500, 360, 700, 50400, 10, 23, 170),
    (23, "pax_railstation",      3, 2,  32, 12000, 2400, 420, 1100, 57600, 12, 0, 230),
    (24, "pax_expressstation",   4, 2,  26, 15000, 2400, 420, 1400, 50400, 12, 25, 260),
    (25, "pax_airportexpress",   4, 2,  38, 22000, 3600, 480, 2000, 57600, 15, 26, 340),
    (26, "pax_railhub",          4, 2,  52, 30000, 4800, 540, 2800, 64800, 18, 0, 440),
    (27, "pax_centralstation",   5, 3,  50, 40000, 5400, 600, 3600, 57600, 20, 28, 500),
    (28, "pax_grandcentral",     5, 3,  62, 55000, 7200, 660, 5000, 64800, 25, 29, 650),
    (29, "pax_railterminal",     5, 3,  75, 75000, 9000, 720, 7000, 72000, 30, 0, 850),
]

# "other": plane parks (ids 1-3, above), storages (11-29), name boards (31-39), emergency
# buildings (41-49).
STORAGES = [
    # id name                 cols rows lvl cost build repT repC damage pwr up capacity resource
    (11, "store_fuel_small",     2, 2,   0,  300,   30, 120,  40, -1, 0, 12,  60, 1),
    (12, "store_fuel_medium",    2, 2,   8, 1200,  300, 180, 120, -1, 0, 13, 150, 1),
    (13, "store_fuel_large",     2, 2,  22, 3500,  900, 240, 300, -1, 0,  0, 320, 1),
    (21, "store_oil_small",      2, 2,   0,  250,   30, 120,  40, -1, 0, 22,  30, 2),
    (22, "store_oil_medium",     2, 2,   8, 1000,  300, 180, 100, -1, 0, 23,  80, 2),
    (23, "store_oil_large",      2, 2,  22, 3000,  900, 240, 250, -1, 0,  0, 180, 2),
]
NAMEBOARDS = [
    # id name           cols rows lvl cost build repT repC damage pwr up
    (31, "board_small",    2, 1,   0,  100,   20,  60,  20, -1, 1, 0),
    (32, "board_large",    3, 1,   8,  400,  120,  90,  40, -1, 1, 0),
    (33, "board_giant",    4, 1,  25, 1200,  300, 120,  80, -1, 2, 0),
]
EMERGENCY = [
    # id name                 cols rows lvl cost build repT repC damage pwr up cleanTime
    (41, "fire_station_small",   2, 2,   0,  800,   60, 180,  80, 43200, 2, 42, 60),
    (42, "fire_station",         2, 2,   10, 2500,  600, 240, 200, 50400, 3, 43, 45),
    (43, "fire_station_large",   2, 2,  30, 6000, 1200, 300, 450, 57600, 4,  0, 30),
]

DECORATIONS = [
    # id name           cols rows lvl cost gold build anim folder
    (1, "deco_flowerbed",  1, 1,   0,  120, 0,  60, None),
    (2, "deco_bench",      1, 1,   0,  150, 0,  60, None),
    (3, "deco_fountain",   1, 1,   5,  400, 0, 180, "fountain"),
    (4, "deco_flags",      1, 1,   1,  200, 0, 120, "flags"),
    (5, "deco_statue",     1, 1,  12,    6, 1, 300, None),
    (6, "deco_palms",      1, 1,   3,  250, 0, 120, None),
    (7, "deco_windsock",   1, 1,   0,  180, 0,  90, "windsock"),
    (8, "deco_radar",      2, 2,  25, 1800, 0, 600, "radar"),
    (9, "deco_topiary",    2, 2,  15, 1000, 0, 480, None),
    (40, "deco_oak",       2, 2,  99,    0, 0,   1, None),  # the unmovable old oak
]

AIRPLANES = [
    # id name             pax  fuel taxi accel oil  rwy hng fuel park term  xp earn removal packs anim
    (1, "Skylark 12",      12,  180, 60, 0.6,  1,   1,  1,  1,   1,   1,    3,  10,  60, 1, 1),
    (2, "Otter Twin",      24,  260, 60, 0.6,  1,   1,  1,  1,   1,   1,    4,  14,  90, 1, 1),
    (3, "Dash 40",         40,  360, 70, 0.7,  2,   1,  1,  1,   1,   1,    6,  22, 120, 2, 1),
    (4, "Falcon 60",       60,  480, 80, 0.8,  3,   2,  1,  2,   1,   2,    7,  32, 150, 2, 0),
    (5, "Aero 100",       100,  640, 85, 0.8,  4,   2,  2,  2,   2,   2,    9,  46, 180, 3, 0),
    (6, "Meridian 150",   150, 1000, 90, 0.9,  6,   3,  2,  3,   2,   3,   11,  64, 240, 4, 0),
    (7, "Skyliner 220",   220, 1300, 95, 1.0,  8,   3,  3,  3,   3,   4,   14,  88, 300, 5, 0),
    (8, "Titan 300",      300, 1600, 100, 1.0, 10,  4,  4,  4,   3,   4,   18, 120, 360, 6, 0),
]

TRUCKS = [
    # id name            taxSpeed accel
    (1, "Fire engine",      120, 1.0),
    (2, "Mail van",          80, 0.8),
    (4, "Airport bus",       60, 0.6),
    (5, "Airport express",  200, 1.0),
    (6, "Freight train",    150, 0.8),
    (11, "Car",              90, 1.0),
    (12, "Van",              80, 0.9),
    (13, "Taxi",            100, 1.0),
    (14, "Pick-up",          85, 0.9),
    (15, "Tanker",           60, 0.6),
    (16, "Hatchback",        95, 1.0),
    (17, "SUV",              90, 1.0),
    (18, "Catering truck",   70, 0.7),
    (19, "Baggage tug",      50, 0.6),
]

AIRLINES = [
    # id name             threshold planes  rateMin rateMax unblacklist unWithdrew unReject revoke
    (1, "Orvalis Air",        0, [1, 2],     60, 200,  6,  3,  3,  200),
    (2, "Rivex",              4, [1, 2],     60, 200,  6,  3,  3,  300),
    (3, "SunJet",            10, [2, 3],     60, 200,  8,  4,  4,  400),
    (4, "Greenline",         20, [3, 4],     60, 180,  8,  4,  4,  600),
    (5, "Violet Pacific",    30, [4, 5],     60, 180, 10,  5,  5,  800),
    (6, "Foxair",            42, [5, 6],     50, 160, 12,  6,  6, 1200),
    (7, "Bluesky",           55, [6, 7],     50, 160, 14,  7,  7, 1600),
    (8, "Nordmark",          70, [7, 8],     45, 150, 16,  8,  8, 2000),
    (9, "Teal Kite",         85, [4, 6, 8],  45, 150, 20, 10, 10, 2500),
]

RESOURCES = [
    # id name key          picture          quantity cost gold lvl shop inventory
    (1, "res_fuel",         "fuel",             25,  100, 0,  0, 1, 0),
    (2, "res_oil",          "oil",              15,  100, 0,  0, 1, 0),
    (3, "res_coal",         "coal",             10,  250, 0, 14, 1, 1),
    (5, "res_money",        "money",             R,    0, 0,  0, 0, 0),
    (6, "res_engine_part",  "engine_part",       2,  150, 0,  1, 1, 1),
    (7, "res_uranium",      "uranium",          20, 1200, 0, 50, 1, 1),
    (8, "res_tyre",         "tyre",              2,  120, 0,  1, 1, 1),
    (9, "res_avionics",     "avionics",          2,  300, 0,  8, 1, 1),
    (10, "res_passengers",  "passengers",       30,  200, 0,  2, 1, 1),
    (11, "res_engineer",    "engineer",          1,  600, 0,  0, 1, 0),
    (13, "res_shield",      "shield",            2,    3, 1,  2, 1, 1),
    (14, "res_instant",     "instant",           3,    2, 1,  2, 1, 1),
    (15, "res_turbine_part", "turbine_part",     2,  400, 0,  8, 1, 1),
    (16, "res_gold",        "gold",              5, 1500, 0,  5, 1, 0),
    (17, "res_sunshine",    "sunshine",          1,    8, 1,  4, 1, 1),
]

TOOLS = [
    # id name key     cost per tile  (1 clears grass, 2 lays taxiway, 3 lays road)
    (1, "tool_grass",   5),
    (2, "tool_taxiway", 20),
    (3, "tool_road",    10),
]

SHOP_HEADERS = ["runways", "terminals", "hangars", "fuelstations", "other", "towers",
                "powerStations", "commercial", "passengers", "decorations", "resources", "tools"]

MISSIONS = 6
TIPS = 12

DAILY_REWARDS = [(5, 250), (1, 20), (16, 2), (14, 3), (13, 2), (5, 1000), (16, 8)]

LANGUAGES = [(1, "English", "english.xml", 1), (2, "Deutsch", "german.xml", 1)]

SETTINGS = {
    "movingCost": 2,          # gold per building move
    "clickTouchOffset": 20,   # points a touch may travel in the shop and still be a tap
    "backgroundX": -956,      # centre of the first background piece, map layer units
    "backgroundY": 960,
    "backgroundWidth": 2040,  # distance between the two pieces' centres
}


def num(value):
    """A number as catalogue text: integers without a fraction, decimals as written."""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def shop_keys(entry, show, name, level, cost, gold=0, new=0):
    entry.update({"showInShop": show, "descript": name + "_descript", "level": level,
                  "isnew": new, "ingold": gold, "cost": cost})


def building_entry(group, row):
    (type_id, name, cols, rows, level, cost, build, rep_t, rep_c, damage, power,
     upgradable) = row[:12]
    ox, oy = picture_offset(cols, rows)
    e = {"id": type_id, "name": name, "numRows": rows, "numCols": cols, "buildTime": build,
         "repairTime": rep_t, "damageTime": damage, "upgradable": upgradable, "power": power,
         "requiresResources": 0, "requiresroadsnetwork": 0, "repaircost": rep_c,
         "basefile": picture(group, type_id), "offsetX": ox, "offsetY": oy,
         "upgradefile": picture(group, type_id, "_upgrade"), "upgradeOffsetX": ox,
         "upgradeOffsetY": oy}
    shop_keys(e, 1, name, level, cost, new=1 if level in (1, 2, 3) else 0)
    return e


def add_road(e, entrance):
    e["requiresroadsnetwork"] = 1
    e["entrance"] = "%d,%d" % entrance


def add_gates(e, entrance, exit_tile, gates):
    add_road(e, entrance)
    e["exit"] = "%d,%d" % exit_tile
    e["numGates"] = len(gates)
    e["gates"] = "|".join("%d,%d" % g for g in gates)


def runways():
    out = []
    for row in RUNWAYS:
        e = building_entry("runways", row)
        cols = row[2]
        e["towertype"] = row[12]
        add_gates(e, (cols, 1), (-1, 1), [])
        # The number sits on the clear patch the art draws 66 units from the x = 0 end, on the
        # centre line; from the picture's centre that is (66 - 32 cols, 33 - 16 cols) for a
        # strip two rows deep (offsets.txt, when present, says the same).
        e["runwayNumoffsetX"] = 66 - 32 * cols
        e["runwayNumoffsetY"] = 33 - 16 * cols
        out.append(e)
    return out


def towers():
    out = []
    for row in TOWERS:
        e = building_entry("towers", row)
        e["thumbnail"] = picture("towers", row[0], "_thumb")
        out.append(e)
    return out


def terminals():
    out = []
    for row in TERMINALS:
        e = building_entry("terminals", row)
        e["passengerCapacity"], e["offloadRate"] = row[12], row[13]
        entrance = front_entrance(row[2])
        add_gates(e, entrance, entrance, spread_gates(row[2], row[14], 20))
        out.append(e)
    return out


def hangars():
    out = []
    for row in HANGARS:
        e = building_entry("hangars", row)
        e["planeRepairRate"] = row[12]
        e["topfile"] = picture("hangars", row[0], "_top")
        e["bottomfile"] = picture("hangars", row[0], "_bottom")
        entrance = front_entrance(row[2])
        add_gates(e, entrance, entrance, [(96, 96)])  # one bay, the hangar draws its plane
        out.append(e)
    return out


def fuelstations():
    out = []
    for row in FUELSTATIONS:
        e = building_entry("fuelstations", row)
        e["fuelRate"] = row[12]
        entrance = front_entrance(row[2])
        add_gates(e, entrance, entrance, spread_gates(row[2], row[13], 32))
        out.append(e)
    return out


def power_stations():
    out = []
    for row in POWERSTATIONS:
        e = building_entry("powerStations", row)
        type_id = row[0]
        e["powerSupply"], e["requiresResources"] = row[12], row[13]
        for k in (2, 3, 4):
            # only the wind farm (type 2) animates; the others repeat their picture
            e["basefile%d" % k] = picture("powerStations", type_id,
                                          "_%d" % k if type_id == 2 else "")
        out.append(e)
    return out


def commercial():
    out = []
    for row in COMMERCIAL:
        e = building_entry("commercial", row)
        e["earnings"] = row[12]
        add_road(e, front_entrance(row[2]))
        out.append(e)
    return out


# Kinds the game never lets the player move or remove (the rail stations, which the level lays
# beside its railway, and the old oak): the level places them, the shop never sells them.
UNMOVABLE = {"passengers": set(range(21, 30)), "decorations": {40}}


def passengers():
    out = []
    for row in PASSENGERS:
        e = building_entry("passengers", row)
        e["passengers"] = row[12]
        add_road(e, front_entrance(row[2]))
        if row[0] in UNMOVABLE["passengers"]:
            e["showInShop"] = 0
        out.append(e)
    return out


def other():
    out = []
    for row in PLANEPARKS:
        e = building_entry("other", row)
        entrance = front_entrance(row[2])
        gates = {4: [(32, 32), (160, 32), (32, 96), (160, 96)],
                 5: [(32, 32), (96, 32), (160, 32), (64, 96), (128, 96)],
                 6: [(32, 32), (96, 32), (160, 32), (32, 96), (96, 96), (160, 96)]}[row[12]]
        add_gates(e, entrance, entrance, gates)
        out.append(e)
    for row in STORAGES:
        e = building_entry("other", row)
        e["resourceCapacity"], e["resourceID"] = row[12], row[13]
        out.append(e)
    for row in NAMEBOARDS:
        out.append(building_entry("other", row))
    for row in EMERGENCY:
        e = building_entry("other", row)
        e["maxTimeToCleanCrash"] = row[12]
        e["basefileWitVehicle"] = picture("other", row[0], "_vehicle")
        add_road(e, (-1, 0))
        out.append(e)
    return out


def decorations():
    out = []
    for (type_id, name, cols, rows, level, cost, gold, build, anim) in DECORATIONS:
        row = (type_id, name, cols, rows, level, cost, build, 60, 0, -1, 0, 0)
        e = building_entry("decorations", row)
        e["anim"] = 1 if anim else 0
        e["animFolder"] = "decorations/%s/" % anim if anim else ""
        e["ingold"] = gold
        if type_id in UNMOVABLE["decorations"]:
            e["showInShop"] = 0
        out.append(e)
    return out


def airplanes():
    out = []
    for (type_id, name, pax, fuel, taxi, accel, oil, rwy, hng, fst, park, term, xp, earn,
         removal, packs, anim) in AIRPLANES:
        folder = "plane%d/" % type_id
        out.append({"id": type_id, "name": name, "fuelCapacity": fuel, "passengerCapacity": pax,
                    "taxSpeed": taxi, "accel": accel, "oil": oil, "minRunway": rwy,
                    "minHangar": hng, "minFuelStation": fst, "minParking": park,
                    "minTerminal": term, "xp": xp, "earnings": earn, "removaltime": removal,
                    "healthpacks": packs, "basefile": folder + "dl.png", "offsetX": 0,
                    "offsetY": -24, "basefileFolder": folder, "animation": anim,
                    "animFolder": folder + "anim/" if anim else "", "shadowFolder": folder})
    return out


def trucks():
    out = []
    for (type_id, name, speed, accel) in TRUCKS:
        folder = "trucks/truck%d/" % type_id
        out.append({"id": type_id, "name": name, "taxSpeed": speed, "accel": accel,
                    "basefile": folder + "dl.png", "offsetX": 0, "offsetY": -24,
                    "basefileFolder": folder, "animation": 0, "animFolder": ""})
    return out


def airlines():
    out = []
    for (type_id, name, threshold, planes, rate_min, rate_max, unblack, unwithdrew, unreject,
         revoke) in AIRLINES:
        out.append({"id": type_id, "name": name, "threshold": threshold,
                    "planes": ",".join(str(p) for p in planes), "numPlanes": len(planes),
                    "rateMin": rate_min, "rateMax": rate_max,
                    "logo": "logos/airline%d.png" % type_id,
                    "aircraftFolder": "airline%d/" % type_id, "unblacklistCost": unblack,
                    "unWithdrewCost": unwithdrew, "unRejectCost": unreject,
                    "revokeCost": revoke})
    return out


def resources():
    out = []
    for (type_id, name, pic, quantity, cost, gold, level, shop, inventory) in RESOURCES:
        e = {"id": type_id, "name": name, "basefile": "resources/%s.png" % pic,
             "quantity": quantity, "showInInventory": inventory}
        shop_keys(e, shop, name, level, cost, gold)
        out.append(e)
    return out


def tools():
    out = []
    for (type_id, name, cost) in TOOLS:
        e = {"id": type_id, "name": name, "basefile": "shop/%s.png" % name}
        shop_keys(e, 1, name, 0, cost)
        out.append(e)
    return out


def shop_headers():
    return [{"id": key, "groupID": GROUP_IDS[key], "name": "shop_" + key,
             "basefile": "shop/%s.png" % key} for key in SHOP_HEADERS]


def catalogue():
    """The whole catalogue, groups in a fixed order, every value still a Python value."""
    return {
        "runways": runways(),
        "towers": towers(),
        "terminals": terminals(),
        "hangars": hangars(),
        "fuelstations": fuelstations(),
        "other": other(),
        "powerStations": power_stations(),
        "commercial": commercial(),
        "passengers": passengers(),
        "decorations": decorations(),
        "airplane": airplanes(),
        "truck": trucks(),
        "airlines": airlines(),
        "resources": resources(),
        "tools": tools(),
        "shopHeaders": shop_headers(),
        "settings": [dict(SETTINGS)],
        "tips": [{"tip": "tip%d" % i} for i in range(1, TIPS + 1)],
        "languages": [{"id": i, "name": n, "file": f, "supported": s}
                      for (i, n, f, s) in LANGUAGES],
        "missions": [{"id": i, "name": "mission%d" % i, "descript": "mission%d_descript" % i}
                     for i in range(1, MISSIONS + 1)],
        "dailyrewards": [{"rewardID": r, "quantity": q} for (r, q) in DAILY_REWARDS],
    }


def as_strings(doc):
    return {group: [{k: num(v) for k, v in entry.items()} for entry in entries]
            for group, entries in doc.items()}


def picture_names(doc):
    """Every sprite-frame name the catalogue makes the game ask for, sorted."""
    names = set()
    keys = ("basefile", "upgradefile", "topfile", "bottomfile", "basefile2", "basefile3",
            "basefile4", "basefileWitVehicle", "thumbnail", "logo")
    for group, entries in doc.items():
        for e in entries:
            for k in keys:
                if e.get(k) and group not in ("airplane",):
                    names.add(str(e[k]))
            if group == "decorations" and int(e.get("anim", 0)):
                for f in range(4):
                    names.add("%s%d.png" % (e["animFolder"], f))
            if group == "truck":
                for d in ("dl", "dr", "tl", "tr"):
                    names.add("%s%s.png" % (e["basefileFolder"], d))
    planes = doc["airplane"]
    for airline in doc["airlines"]:
        folder = airline["aircraftFolder"]
        for p in planes:
            names.add(folder + p["basefile"])
            for d in ("dl", "dr", "tl", "tr"):
                names.add("%s%s%s.png" % (folder, p["basefileFolder"], d))
                if int(p["animation"]):
                    for k in range(4):
                        names.add("%s%s%s/%d.png" % (folder, p["animFolder"], d, k))
    for p in planes:
        for d in ("dl", "dr", "tl", "tr"):
            names.add("shadows/%s%s.png" % (p["shadowFolder"], d))
    return sorted(names)
