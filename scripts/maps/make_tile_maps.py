#!/usr/bin/env python3
"""Makes the seven authored region tile maps in assets/.

Each map is drawn as a place: one connected land mass grown from the region's centre over a
smooth noise field, mountain ranges laid as random walks that never cut the land in two,
colour fields grown from seed points, and the rest of the grid a fence that outlines the land
(edge pieces where it meets land, the middle piece inside). Where a map names `open_ways` (the
first errands of a new game: from the start cell to the first haven, and from the cell the
haven lets the player out on to the village of the first attack), one walking way for each is
cleared of fields and landmarks by trading places, so a new game can walk there. The cells the story and the havens
rely on are placed first and every count is met exactly; a fixed seed per map makes the output
the same on every run. Run it from the repository root:  python3 scripts/maps/make_tile_maps.py
"""
import os
import random
from collections import deque

SIZE = 50
OUT_DIR = os.path.join("assets", "layoutResources", "MapScreenResources")

# Map ids (the legend the region generator reads).
EMPTY, HAVEN_CELL = 0, 5
MOUNTAIN, VILLAGE, RUIN, QUEST_RUIN, TOWER, SCAVENGE = 2, 3, 4, 27, 6, 34
ELEMENT_IDS = [7, 8, 9, 10, 11, 12]  # red, yellow, blue, green, purple, orange
OUT_OFFSET = 21                     # 7 -> 28 ... 12 -> 33
FENCE_MID = 17
# Fence pieces by where the land lies around them (N is the row above: rows count upward).
FENCE_BY_SIDES = {
    ("N",): 14, ("S",): 20, ("W",): 16, ("E",): 18,
    ("N", "W"): 13, ("E", "N"): 15, ("S", "W"): 19, ("E", "S"): 21,
}
FENCE_BY_CORNER = {"NW": 22, "NE": 23, "SW": 25, "SE": 26}

MAPS = [
    dict(name="Fraust", file="FraustTileMap.map", seed=11, centre=(35, 25),
         empty=969, mountains=95, elements=(29, 16, 140, 54, 53, 12), out=19,
         villages=[(35, 26), (34, 35), (31, 43), (29, 31), (28, 5), (27, 10), (27, 45), (25, 17),
                   (25, 32), (24, 28), (24, 42), (23, 13), (22, 7), (19, 44), (16, 12)],
         ruins=15, quest_ruins=[], towers=3, scavenge=2, fence=1094,
         feature_id=36, features=[(16, 22), (16, 38), (5, 5)], feature_count=3,
         havens=[(28, 28), (16, 43), (19, 11)], shrine=None,
         open_ways=[((35, 25), (28, 28)), ((27, 28), (34, 35))]),
    dict(name="Cascaides", file="CascaidesTileMap.map", seed=23, centre=(40, 40),
         empty=1135, mountains=136, elements=(151, 32, 86, 14, 107, 11), out=53,
         villages=[(13, 37), (8, 26), (5, 32)], ruins=12, quest_ruins=[], towers=3, scavenge=3,
         fence=807, feature_id=None, features=[], feature_count=0,
         havens=[(7, 21)], shrine=(40, 40)),
    dict(name="Everflect", file="EverflectTileMap.map", seed=37, centre=(6, 42),
         empty=1156, mountains=128, elements=(2, 147, 42, 42, 3, 4), out=58,
         villages=[(22, 43)], ruins=4, quest_ruins=[(32, 27), (28, 36), (19, 20)], towers=2,
         scavenge=3, fence=919, feature_id=35, features=[], feature_count=44,
         havens=[(10, 42)], shrine=(42, 6)),
    dict(name="Fog south of Cascaides", file="FogsSouthOfCascaidesTileMap.map", seed=41,
         centre=(30, 30), empty=854, mountains=295, elements=(43, 4, 51, 21, 859, 0), out=115,
         villages=[], ruins=19, quest_ruins=[], towers=1, scavenge=1, fence=352,
         feature_id=None, features=[], feature_count=0, havens=[], shrine=None),
    dict(name="Wilds east of Everflect", file="EndwildeEastOfEverflectTileMap.map", seed=53,
         centre=(25, 25), empty=985, mountains=126, elements=(0, 40, 43, 211, 10, 0), out=42,
         villages=[], ruins=11, quest_ruins=[], towers=1, scavenge=1, fence=1072,
         feature_id=None, features=[], feature_count=0, havens=[], shrine=None),
    dict(name="Wilds south of Everflect", file="EndwildeSouthOfEverflectTileMap.map", seed=67,
         centre=(25, 25), empty=1046, mountains=31, elements=(0, 28, 38, 246, 15, 33), out=61,
         villages=[], ruins=12, quest_ruins=[], towers=1, scavenge=0, fence=1050,
         feature_id=None, features=[], feature_count=0, havens=[], shrine=None),
    dict(name="Wilds south of Fraust", file="EndwildeSouthOfFraustTileMap.map", seed=79,
         centre=(25, 25), empty=1258, mountains=137, elements=(9, 22, 69, 155, 306, 4), out=174,
         villages=[], ruins=16, quest_ruins=[], towers=2, scavenge=1, fence=521,
         feature_id=None, features=[], feature_count=0, havens=[], shrine=None),
]

DIRS4 = [(1, 0), (-1, 0), (0, 1), (0, -1)]
DIRS8 = DIRS4 + [(1, 1), (1, -1), (-1, 1), (-1, -1)]


def inside(r, c):
    return 0 <= r < SIZE and 0 <= c < SIZE


def neighbours(cell, dirs=DIRS4):
    r, c = cell
    for dr, dc in dirs:
        if inside(r + dr, c + dc):
            yield (r + dr, c + dc)


def noise_field(rng, scale):
    """Smooth value noise: a coarse random lattice, bilinearly interpolated."""
    step = max(2, SIZE // scale)
    lattice = [[rng.random() for _ in range(SIZE // step + 2)] for _ in range(SIZE // step + 2)]
    field = {}
    for r in range(SIZE):
        for c in range(SIZE):
            gr, gc = r / step, c / step
            r0, c0 = int(gr), int(gc)
            fr, fc = gr - r0, gc - c0
            top = lattice[r0][c0] * (1 - fc) + lattice[r0][c0 + 1] * fc
            bottom = lattice[r0 + 1][c0] * (1 - fc) + lattice[r0 + 1][c0 + 1] * fc
            field[(r, c)] = top * (1 - fr) + bottom * fr
    return field


def path_between(start, goal, blocked, rng):
    """A wandering 4-connected path (BFS over randomly ordered neighbours)."""
    came = {start: None}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        if cell == goal:
            break
        nbrs = list(neighbours(cell))
        rng.shuffle(nbrs)
        for n in nbrs:
            if n not in came and n not in blocked:
                came[n] = cell
                queue.append(n)
    path, cell = [], goal
    while cell is not None:
        path.append(cell)
        cell = came[cell]
    return path


def connected(cells):
    cells = set(cells)
    if not cells:
        return True
    start = next(iter(cells))
    seen, queue = {start}, deque([start])
    while queue:
        for n in neighbours(queue.popleft()):
            if n in cells and n not in seen:
                seen.add(n)
                queue.append(n)
    return len(seen) == len(cells)


# Cells a walk crosses, and those a cleared way may trade away (fields, with their out flag,
# and the scattered landmarks); mountains, villages, quest ruins and havens stay put.
WALKABLE = {EMPTY, 1, 24}
TRADEABLE = set(ELEMENT_IDS) | {i + OUT_OFFSET for i in ELEMENT_IDS} | {RUIN, TOWER, SCAVENGE}


def walk_reach(grid, start):
    seen, queue = {start}, deque([start])
    while queue:
        for n in neighbours(queue.popleft()):
            if n not in seen and grid.get(n) in WALKABLE:
                seen.add(n)
                queue.append(n)
    return seen


def cheapest_way(grid, start, goal):
    """The walk from start to a cell beside goal crossing the fewest tradeable cells."""
    ends = set(neighbours(goal))
    cost, came = {start: 0}, {start: None}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        if cell in ends:
            way = []
            while cell is not None:
                way.append(cell)
                cell = came[cell]
            return way[::-1]
        for n in sorted(neighbours(cell)):
            step = 0 if grid.get(n) in WALKABLE else 1 if grid.get(n) in TRADEABLE else None
            if step is not None and cost[cell] + step < cost.get(n, SIZE * SIZE):
                cost[n], came[n] = cost[cell] + step, cell
                (queue.appendleft if step == 0 else queue.append)(n)
    raise AssertionError("no way at all to %s" % (goal,))


def open_way(grid, start, goal, keep_clear):
    """Each tradeable cell on the cheapest way trades places with the nearest empty cell beside
    one of its own kind, off the way, whose loss closes no walkable cell off: counts stay."""
    way = cheapest_way(grid, start, goal)
    for cell in [c for c in way if grid[c] in TRADEABLE]:
        kind = grid[cell]
        grid[cell] = EMPTY
        reach = walk_reach(grid, start)
        candidates = sorted((abs(c[0] - cell[0]) + abs(c[1] - cell[1]), c) for c in grid
                            if grid[c] == EMPTY and c not in keep_clear and c not in way
                            and any(grid.get(n) == kind for n in neighbours(c)))
        for _, spot in candidates:
            grid[spot] = kind
            if walk_reach(grid, start) == reach - {spot}:
                break
            grid[spot] = EMPTY
        else:
            raise AssertionError("nowhere to move %s" % (cell,))


def make_map(spec):
    rng = random.Random(spec["seed"])
    fence_total = spec["fence"] + spec["feature_count"]
    land_total = SIZE * SIZE - fence_total
    features = set(spec["features"])
    havens = set(spec["havens"])
    haven_ring = {n for h in havens for n in neighbours(h, DIRS8)}
    fixed = {spec["centre"]} | havens | set(spec["villages"]) | set(spec["quest_ruins"])
    if spec["shrine"]:
        fixed.add(spec["shrine"])
    keep_clear = fixed | haven_ring  # land, never a mountain or a random landmark

    # Land: paths from the centre to every fixed cell, then growth over the noise field.
    land = set()
    for cell in sorted(fixed):
        land.update(path_between(spec["centre"], cell, features, rng))
    land |= haven_ring
    noise = noise_field(rng, 6)
    frontier = {n for cell in land for n in neighbours(cell)} - land - features
    cr, cc = spec["centre"]
    while len(land) < land_total:
        best = min(frontier, key=lambda x: noise[x] + (abs(x[0] - cr) + abs(x[1] - cc)) / 120.0)
        frontier.discard(best)
        land.add(best)
        frontier |= {n for n in neighbours(best) if n not in land and n not in features}
    assert len(land) == land_total, spec["name"]

    grid = {cell: EMPTY for cell in land}

    # Mountain ranges: walks that mostly keep their heading, and never cut the land in two.
    passable = set(land)
    placed = 0
    attempts = 0
    while placed < spec["mountains"]:
        attempts += 1
        assert attempts < 200000, spec["name"] + ": cannot place mountains"
        cell = rng.choice(sorted(passable - keep_clear))
        heading = rng.choice(DIRS8)
        for _ in range(rng.randint(6, 18)):
            if placed == spec["mountains"]:
                break
            if cell in passable and cell not in keep_clear and connected(passable - {cell}):
                passable.discard(cell)
                grid[cell] = MOUNTAIN
                placed += 1
            if rng.random() > 0.75:
                heading = rng.choice(DIRS8)
            nxt = (cell[0] + heading[0], cell[1] + heading[1])
            if nxt not in land:
                break
            cell = nxt

    # Colour fields: each colour grows from a few seeds, nearest cells first with a ragged
    # edge from a second noise field.
    free = [c for c in sorted(passable) if c not in keep_clear]
    rng.shuffle(free)
    field_noise = noise_field(rng, 10)
    taken = set()
    element_cells = []
    for colour, count in sorted(enumerate(spec["elements"]), key=lambda x: -x[1]):
        if count == 0:
            continue
        seeds = [c for c in free if c not in taken][:max(1, count // 45)]
        reach = {cell: 0.0 for cell in seeds}
        grown = 0
        while grown < count:
            open_cells = [c for c in reach if c not in taken]
            if not open_cells:
                extra = next(c for c in free if c not in taken)
                reach[extra] = 0.0
                continue
            cell = min(open_cells, key=lambda c: (reach[c], c))
            taken.add(cell)
            grid[cell] = ELEMENT_IDS[colour]
            element_cells.append(cell)
            grown += 1
            for n in neighbours(cell):
                if n in passable and n not in keep_clear and n not in taken and n not in reach:
                    reach[n] = reach[cell] + 0.4 + 1.6 * field_noise[n]
            for c in [c for c in reach if c in taken]:
                del reach[c]

    # The out flag goes to the field cells nearest the outline.
    def openness(cell):
        return sum(1 for n in neighbours(cell, DIRS8) if n not in land)
    ranked = sorted(element_cells, key=lambda c: (-openness(c), rng.random()))
    for cell in ranked[:spec["out"]]:
        grid[cell] += OUT_OFFSET

    # The fixed cells, then the scattered landmarks on what is left of the empty land.
    for cell in spec["villages"]:
        grid[cell] = VILLAGE
    for cell in spec["quest_ruins"]:
        grid[cell] = QUEST_RUIN
    for cell in havens | ({spec["shrine"]} if spec["shrine"] else set()):
        grid[cell] = HAVEN_CELL
    spare = [c for c in sorted(land) if grid[c] == EMPTY and c not in keep_clear]
    rng.shuffle(spare)
    for landmark, count in ((RUIN, spec["ruins"]), (TOWER, spec["towers"]), (SCAVENGE, spec["scavenge"])):
        for _ in range(count):
            grid[spare.pop()] = landmark
    for start, goal in spec.get("open_ways", []):
        open_way(grid, start, goal, keep_clear)

    # The fence: outline pieces where it meets land, the middle piece elsewhere.
    fence_cells = [(r, c) for r in range(SIZE) for c in range(SIZE) if (r, c) not in land]
    for r, c in fence_cells:
        def is_land(dr, dc):
            return (r + dr, c + dc) in land
        sides = tuple(sorted(name for name, (dr, dc) in
                             (("N", (1, 0)), ("S", (-1, 0)), ("E", (0, 1)), ("W", (0, -1)))
                             if is_land(dr, dc)))
        piece = FENCE_BY_SIDES.get(sides)
        if piece is None and not sides:
            for name, (dr, dc) in (("NW", (1, -1)), ("NE", (1, 1)), ("SW", (-1, -1)), ("SE", (-1, 1))):
                if is_land(dr, dc):
                    piece = FENCE_BY_CORNER[name]
                    break
        grid[(r, c)] = piece if piece is not None else FENCE_MID
    feature_cells = list(features)
    if spec["feature_count"] > len(feature_cells):
        inner = [c for c in fence_cells if grid[c] == FENCE_MID and c not in features]
        rng.shuffle(inner)
        feature_cells += inner[:spec["feature_count"] - len(feature_cells)]
    for cell in feature_cells:
        grid[cell] = spec["feature_id"]
    return grid


def write_map(spec, grid):
    lines = ["# %s: authored region tile map, 50 x 50 map ids, top row (row 49) first" % spec["name"],
             "# made by scripts/maps/make_tile_maps.py; see docs/tile-map-format.md"]
    for row in range(SIZE - 1, -1, -1):
        lines.append(" ".join(str(grid[(row, col)]) for col in range(SIZE)))
    path = os.path.join(OUT_DIR, spec["file"])
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    for spec in MAPS:
        write_map(spec, make_map(spec))
