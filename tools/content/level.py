"""The starting level ("res_core/gamedata.json") as Python tables: the ground, the buildings,
the engineer and the first values of the airport, the air traffic and the inventory.

build.py turns it into the save document the game loads for a new game. The layout:
- airside (rows 7-14): the short runway on rows 8-9, one taxiway lane on row 10 joining the
  runway's exit (5, 9) and entrance (16, 9) to the plane park, terminal, hangar and fuel
  station, whose entrances all open onto row 10;
- landside (rows 15-19): a road along row 15 with the bus stop, the name board and room for
  shops; a service road down column 14 touches the taxiway, so fire trucks and the road
  network reach the airside;
- the two road entries (10, 28) and (24, 28) come in from the map's edge across the railway on
  row 29; rows 1-6 (future runways), the east and the back are grass, trees, rocks and a river
  that the grass tool can clear.
"""

import random

COLS = ROWS = 32
GROUND, ROAD, TAXIWAY, GRASS, RAIL, INNER_GATE = 345, 400, 500, 700, 900, 9012
ROAD_ENTRIES = [(10, 28), (24, 28)]
TUTORIAL_SPOT = (16, 16)  # where the shop first puts a bought building

# (group key, type id, column, row) in object-list order: power goes to earlier buildings
# first, so the runway, its tower and the plane buildings come before the rest.
BUILDINGS = [
    ("runways", 1, 6, 8),
    ("towers", 1, 19, 11),
    ("terminals", 1, 6, 11),
    ("hangars", 1, 11, 11),
    ("fuelstations", 1, 15, 11),
    ("other", 1, 2, 11),       # plane park
    ("powerStations", 1, 3, 16),
    ("other", 11, 19, 13),     # fuel tank, full
    ("other", 21, 21, 13),     # oil tank, full
    ("other", 41, 15, 13),     # fire station; its truck leaves from (14, 13)
    ("passengers", 11, 8, 16),  # bus stop
    ("other", 31, 11, 16),     # name board
    ("decorations", 7, 18, 8),  # windsock by the runway's end
    ("decorations", 2, 9, 16),  # bench at the bus stop
    ("decorations", 40, 6, 21),  # the old oak nobody may move
]
ENGINEERS = 1

MONEY, GOLD = 3000, 20
INVENTORY = [(5, MONEY), (16, GOLD), (10, 40), (13, 2), (14, 3), (17, 1), (6, 1), (8, 2)]
AIRPORT_NAME = "Orvalis Field"

# First wave: three arrivals 90 s apart once an airline is signed; then the waves of the
# traffic rules (quiet at level 0).
ATC = {"timeSinceLastPlane": 60, "waveDelay": 90, "waveCount": 2, "startOfWaveRating": 0,
       "lastaction": 3, "action_count": 0, "maxRep": 0}

# The first mission is always kind 1 (buy in the shop): two purchases bring 10 fuel.
MISSION = {"id": 1, "newMission": 1, "complete": 0, "quantity": 2, "init_quantity": 2,
           "progressPercentage": 0, "rewardType": 1, "rewardQuantity": 10}

TREE_TYPES = list(range(799, 818))  # groves and single trees
ROCK_TYPES = list(range(742, 750))
GRASS_VARIANTS = [795, 796, 797, 798]
RIVER_X, RIVER_Z, BEND_T, LAKE = 819, 820, 822, 825


def ground():
    """The tile types before buildings are put on: grid[row][col]."""
    rng = random.Random(7)
    grid = [[GRASS for _ in range(COLS)] for _ in range(ROWS)]

    def fill(c0, c1, r0, r1, t):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                grid[r][c] = t

    # Grass looks: a few variants scattered over the plain grass.
    for r in range(ROWS):
        for c in range(COLS):
            if rng.random() < 0.12:
                grid[r][c] = rng.choice(GRASS_VARIANTS)

    # Woods and rocks on the grass: the back of the landside, the map's rim, the east.
    def grove(c0, c1, r0, r1, density):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                if rng.random() < density:
                    grid[r][c] = rng.choice(TREE_TYPES)

    grove(0, 31, 30, 31, 0.7)
    grove(0, 31, 0, 0, 0.5)
    grove(0, 0, 0, 31, 0.5)
    grove(31, 31, 0, 31, 0.6)
    grove(1, 6, 23, 27, 0.55)
    grove(13, 17, 22, 26, 0.5)
    grove(19, 22, 21, 24, 0.45)
    grove(26, 30, 15, 27, 0.5)
    grove(1, 5, 1, 4, 0.35)
    grove(12, 18, 1, 3, 0.25)
    for (c, r) in [(2, 5), (9, 2), (27, 10), (28, 11), (26, 12), (29, 21), (12, 27),
                   (21, 27), (4, 20)]:
        grid[r][c] = rng.choice(ROCK_TYPES)

    # A river from the east edge along row 3, turning down column 23 into a small lake.
    for c in range(24, 32):
        grid[3][c] = RIVER_X
    grid[3][23] = BEND_T
    grid[4][23] = grid[5][23] = RIVER_Z
    fill(23, 24, 6, 7, LAKE)

    # Cleared ground for the airport and for the first things the player builds.
    fill(1, 22, 7, 14, GROUND)
    fill(1, 25, 15, 19, GROUND)
    fill(1, 30, 28, 28, GROUND)

    # The railway along row 29, with the two roads crossing it.
    fill(0, 31, 29, 29, RAIL)

    # Roads: the two entries from the map's edge, the landside road, the service road.
    for (c, _) in ROAD_ENTRIES:
        fill(c, c, 16, 31, ROAD)
    fill(2, 24, 15, 15, ROAD)
    fill(14, 14, 11, 14, ROAD)

    # Taxiway: the lane on row 10 and the runway's exit and entrance tiles.
    fill(3, 16, 10, 10, TAXIWAY)
    grid[9][5] = TAXIWAY
    grid[9][16] = TAXIWAY
    return grid
