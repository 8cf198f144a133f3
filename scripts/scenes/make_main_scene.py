#!/usr/bin/env python3
"""Writes assets/scenes/MainScene.json, the level scene: one walled arena, ten levels laid out on it with their
fighters, guns, armed cars and helicopters, the four mechs, the hover-bike, the in-level display, the panels of
the game manager and the game manager wired to all of them; and the level's two variants of state machines
(assets/anim/MechStalkerSpecial.json, assets/anim/FighterGunner.json).

    python3 scripts/scenes/make_main_scene.py          # writes the scene beside the other scenes
    python3 scripts/scenes/make_main_scene.py --check  # fails when the written scene is out of date

The JSON files are the assets the game loads; this script is how they are made, so edit the script and run it
again rather than editing them. Placement is deterministic (one seeded random source per level) and checked:
nothing that stands on the ground overlaps anything else, the arena walls or a level's start area.
"""

import argparse
import json
import math
import random
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the tree: leave no cache beside the generators
from builders import (BLUE, CENTER, FILL, GOLD, GREEN, GREY, ORANGE, RED, TEAL, bike_camera, bike_controls, button,  # noqa: E402
                      button_row, canvas, gm_call, instance, label, mesh, obj, panel, rect, switch, switchable,
                      key_hint, title, with_components, write_or_check)

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "scenes" / "MainScene.json"

ARENA_HALF = 32.0  # walls stand on this line; the floor inside is free up to INNER
INNER = 30.5
START_CLEAR = 2.0  # half side of the square kept free around a start marker
FIGHTER_MIN_START_DISTANCE = 15.0  # fighters (but level 1's) begin beyond their sight of the start

ANIM = ROOT / "assets" / "anim"
SPECIAL_MACHINE = "MechStalkerSpecial"  # the Stalker's machine with its special move, for the level
SPECIAL_STATE = "Special"
GUNNER_MACHINE = "FighterGunner"  # the fighter's machine whose strike throws a bolt as it ends

def r2(v):
    return [round(x, 3) for x in v]


# ---------------------------------------------------------------------------------------------------------
# The arena and the levels


class Footprints:
    """Ground rectangles already taken in one level (plus the arena's own), for overlap checks."""

    def __init__(self, shared):
        self.rects = list(shared)

    def fits(self, cx, cz, hx, hz, margin=0.6):
        if abs(cx) + hx > INNER or abs(cz) + hz > INNER:
            return False
        for (ox, oz, ohx, ohz) in self.rects:
            if abs(cx - ox) < hx + ohx + margin and abs(cz - oz) < hz + ohz + margin:
                return False
        return True

    def take(self, cx, cz, hx, hz, what, margin=0.6):
        if not self.fits(cx, cz, hx, hz, margin):
            raise SystemExit(f"layout: {what} at ({cx:.1f}, {cz:.1f}) overlaps something or leaves the arena")
        self.rects.append((cx, cz, hx, hz))


def half_extent(sx, sz, yaw):
    a = math.radians(yaw)
    return (abs(math.cos(a)) * sx + abs(math.sin(a)) * sz) / 2, (abs(math.sin(a)) * sx + abs(math.cos(a)) * sz) / 2


def arena():
    ground = obj("Ground", "ground", position=[0, -0.5, 0], scale=[2 * ARENA_HALF, 1, 2 * ARENA_HALF],
                 components=[{"type": "NavWalkable"}, {"type": "BoxCollider"}, mesh("Box", material="Ground")])
    walls = []
    for name, pos, scale in (("WallNorth", [0, 1.5, ARENA_HALF + 0.5], [2 * ARENA_HALF + 2, 3, 1]),
                             ("WallSouth", [0, 1.5, -ARENA_HALF - 0.5], [2 * ARENA_HALF + 2, 3, 1]),
                             ("WallEast", [ARENA_HALF + 0.5, 1.5, 0], [1, 3, 2 * ARENA_HALF]),
                             ("WallWest", [-ARENA_HALF - 0.5, 1.5, 0], [1, 3, 2 * ARENA_HALF])):
        walls.append(obj(name, position=pos, scale=scale,
                         components=[{"type": "NavObstacle"}, {"type": "BoxCollider"}, mesh("Box", material="Concrete")]))
    towers = []
    shared = []
    for i, (x, z) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1))):
        cx, cz = x * (ARENA_HALF - 1.5), z * (ARENA_HALF - 1.5)
        towers.append(obj(f"CornerTower{i + 1}", position=[cx, 3, cz], scale=[3, 6, 3],
                          components=[{"type": "NavObstacle"}, {"type": "BoxCollider"},
                                      mesh("Box", material="Concrete")],
                          children=[obj("Beacon", position=[0, 0.55, 0], scale=[0.5, 0.1, 0.5],
                                        components=[mesh("Cylinder", "#ff5a2a")])]))
        shared.append((cx, cz, 1.5, 1.5))
    settings = obj("NavigationSettings", "navSettings", components=[
        {"type": "NavMeshSettings", "agentRadius": 0.45, "agentHeight": 1.8, "agentClimb": 0.3, "maxSlope": 40,
         "cellSize": 0.25, "cellHeight": 0.1}])
    return obj("Arena", "arena", children=[settings, ground] + walls + towers), shared


# Each level: the mood (sky, fog, sun), floor tint and accents, obstacles with NavObstacle, the start,
# the fighters and the objects to smash. Obstacles are (name, x, z, sx, sy, sz, yaw, colour, mesh).
LEVELS = [
    dict(name="Harbour Docks", kills=2, score=10,
         mission="Destroy 2 fighters and smash crates for 10 points to clear the docks.",
         sky=[0.36, 0.52, 0.74], horizon=[0.78, 0.82, 0.86], ground=[0.32, 0.34, 0.36], ambient=[0.36, 0.38, 0.42],
         fog=[0.74, 0.8, 0.86], fog_range=(35, 120), sun=[1, 0.95, 0.86], sun_rot=[48, -30, 0], sun_i=1.1,
         floor="#6f7c86", accent="#2c5d8a",
         obstacles=[("ContainerRed", -20, -14, 2.6, 2.6, 7, 0, "#a8322a", "Box"),
                    ("ContainerBlue", -20, -4, 2.6, 2.6, 7, 0, "#2f5fa8", "Box"),
                    ("ContainerGreen", -16.5, -9, 2.6, 2.6, 7, 0, "#3f8a4a", "Box"),
                    ("ContainerOrange", 19, 12, 7, 2.6, 2.6, 0, "#d2782a", "Box"),
                    ("ContainerGrey", 19, 17, 7, 2.6, 2.6, 0, "#7a7f86", "Box"),
                    ("Crane", 24, -18, 2, 9, 2, 0, "#e0b22a", "Box"),
                    ("Bollard1", 12, -2, 0.8, 1.0, 0.8, 0, "#2b2d31", "Cylinder"),
                    ("Bollard2", 12, 4, 0.8, 1.0, 0.8, 0, "#2b2d31", "Cylinder")],
         start=(0, -12, 0),
         # Straight ahead of the start: two crates to walk into, then a fighter that sees the mech once it
         # has walked a few steps, a barrel, and a second fighter further on.
         fighters=[(0, 6), (0, 17)],
         smash=[("Crate", 0, -9, 0), ("Crate", 0.4, -7.2, 20), ("Barrel", -0.3, -2, 0),
                ("Tower", -9, 10, 0), ("Crate", 8, 9, 15), ("Barrel", 9.5, 8, 0)],
         barrel_color="#c23b22", crate_color=None),
    dict(name="Rail Yard", kills=3, score=12,
         mission="A gun turret, an armed car and a helicopter guard the rail yard. Hold Q to aim, press E or FIRE "
                 "to shoot: destroy all three, and smash 12 points of cargo.",
         sky=[0.55, 0.42, 0.36], horizon=[0.96, 0.66, 0.42], ground=[0.34, 0.28, 0.24], ambient=[0.4, 0.33, 0.3],
         fog=[0.9, 0.62, 0.44], fog_range=(30, 110), sun=[1, 0.72, 0.45], sun_rot=[22, 60, 0], sun_i=1.15,
         floor="#7a5a44", accent="#3d2c22",
         obstacles=[("Wagon1", -6, 8, 3, 2.8, 9, 0, "#6a2f25", "Box"), ("Wagon2", -6, -6, 3, 2.8, 9, 0, "#36495c", "Box"),
                    ("Wagon3", 8, 14, 3, 2.8, 9, 0, "#6b6b2a", "Box"), ("Wagon4", 8, -2, 3, 2.8, 9, 0, "#6a2f25", "Box"),
                    ("SignalPost", 18, -16, 0.6, 5, 0.6, 0, "#2b2d31", "Cylinder"),
                    ("Shed", -22, 18, 8, 4, 5, 0, "#8a7a64", "Box")],
         start=(0, -24, 0), rails=[(-6, 9), (8, 9)],
         # The first lesson in shooting: three crates to walk through at the start, then straight ahead the
         # turret, the car coming round the wagons and the helicopter from the far end.
         smash=[("Crate", 0, -20.9, 0), ("Crate", -1.6, -19.4, 15), ("Crate", 1.6, -19.4, 30),
                ("Barrel", 13, -9, 0), ("Barrel", -13, 3, 0), ("Crate", 15, 5, 0), ("Barrel", -2, 12, 0)],
         fighters=[], guns=[(0, -3, 180)], cars=[(-12, 16, 160)], helis=[(0, 27, 24, 180)],
         barrel_color="#2f6f8a", crate_color=None),
    dict(name="Red Quarry", kills=8, score=35,
         mission="Fighters hide among the quarry rocks, a turret, a car and a helicopter cover them. Destroy 8 enemies and smash 35 points of stone crates.",
         sky=[0.48, 0.58, 0.72], horizon=[0.9, 0.82, 0.7], ground=[0.4, 0.32, 0.26], ambient=[0.42, 0.36, 0.32],
         fog=[0.88, 0.78, 0.64], fog_range=(25, 100), sun=[1, 0.9, 0.76], sun_rot=[60, 20, 0], sun_i=1.2,
         floor="#a0704a", accent="#7a4c30",
         obstacles=[("Rock1", -14, 6, 5, 3.5, 4, 25, "#8a6248", "Box"), ("Rock2", 12, 10, 6, 4.5, 5, -20, "#7c5a44", "Box"),
                    ("Rock3", 2, 20, 4, 3, 4, 40, "#93694c", "Box"), ("Rock4", -20, 20, 5, 5, 5, 10, "#6e4f3c", "Box"),
                    ("Rock5", 20, -12, 4, 3, 6, -35, "#8a6248", "Box"), ("Rock6", -8, -14, 3, 2.5, 3, 15, "#7c5a44", "Box")],
         start=(0, -24, 0),
         smash_plan=[("Tower", 2), ("Crate", 4)], vehicles=(1, 1, 1), fighters_n=7,
         fighter=dict(health=60, damage=8, cooldown=1.3, sight=22),
         car=dict(fireDelay=2.2, startAttackOnDistance=16),
         barrel_color=None, crate_color="#b08968"),
    dict(name="Night Market", kills=10, score=45,
         mission="Night falls on the market. Break 10 enemies, fighters, a turret, a car and a helicopter, and flatten 45 points of stalls and huts.",
         sky=[0.05, 0.07, 0.16], horizon=[0.16, 0.18, 0.32], ground=[0.08, 0.08, 0.1], ambient=[0.18, 0.2, 0.3],
         fog=[0.1, 0.12, 0.22], fog_range=(20, 80), sun=[0.55, 0.62, 0.9], sun_rot=[55, 140, 0], sun_i=0.55,
         floor="#3c3a4a", accent="#6a2f5a",
         obstacles=[("Fountain", 0, 4, 4, 1.2, 4, 0, "#5a6070", "Cylinder"),
                    ("Gate", 0, 24, 8, 4, 1.5, 0, "#6a2f5a", "Box"),
                    ("StallRow1", -16, 6, 2, 2.2, 10, 0, "#8a3a3a", "Box"),
                    ("StallRow2", 16, 6, 2, 2.2, 10, 0, "#3a6a8a", "Box")],
         lamps=[(-6, -4), (6, -4), (-6, 12), (6, 12), (0, 20)],
         start=(0, -22, 0),
         smash_plan=[("Hut", 4), ("Barrel", 4), ("Crate", 3)], vehicles=(1, 1, 1), fighters_n=8,
         fighter=dict(health=65, damage=8, cooldown=1.25, sight=20), vanguard=1,
         car=dict(fireDelay=2.1, startAttackOnDistance=16),
         barrel_color="#d9a52b", crate_color="#7a5f9a"),
    dict(name="Toxic Plant", kills=12, score=60,
         mission="The chemical plant leaks green fog. Destroy 12 enemies, two turrets among them, and burst 60 points of toxic drums.",
         sky=[0.36, 0.46, 0.32], horizon=[0.62, 0.74, 0.46], ground=[0.22, 0.26, 0.2], ambient=[0.32, 0.38, 0.28],
         fog=[0.5, 0.66, 0.34], fog_range=(15, 70), sun=[0.85, 1, 0.7], sun_rot=[45, -60, 0], sun_i=0.95,
         floor="#4f5d3c", accent="#9acd32",
         obstacles=[("Tank1", -14, 12, 6, 6, 6, 0, "#9aa39a", "Cylinder"), ("Tank2", 14, 12, 6, 6, 6, 0, "#9aa39a", "Cylinder"),
                    ("Tank3", 0, 22, 5, 5, 5, 0, "#8a948a", "Cylinder"), ("Pipe1", -4, -2, 12, 1.2, 1.2, 0, "#5c7a5c", "Box"),
                    ("Pipe2", 16, -10, 1.2, 1.2, 10, 0, "#5c7a5c", "Box"), ("Vat", -18, -14, 5, 2, 5, 0, "#6a8a3a", "Cylinder")],
         start=(0, -25, 0),
         smash_plan=[("Barrel", 8), ("Tower", 1), ("Crate", 2)], vehicles=(2, 1, 1), fighters_n=9,
         fighter=dict(health=70, damage=9, cooldown=1.2, sight=19), vanguard=1,
         car=dict(fireDelay=2.0, startAttackOnDistance=16),
         barrel_color="#7ad12f", crate_color=None),
    dict(name="Snowfield Outpost", kills=13, score=70,
         mission="A frozen outpost patrolled by two armed cars. Destroy 13 enemies and topple 70 points of supply towers.",
         sky=[0.62, 0.7, 0.82], horizon=[0.9, 0.93, 0.97], ground=[0.7, 0.72, 0.76], ambient=[0.5, 0.54, 0.6],
         fog=[0.9, 0.93, 0.97], fog_range=(20, 90), sun=[1, 1, 1], sun_rot=[35, 10, 0], sun_i=1.0,
         floor="#dfe6ee", accent="#9fb6cc",
         obstacles=[("Bunker", 0, 14, 8, 3, 5, 0, "#8d99a6", "Box"), ("IceRidge1", -18, 0, 3, 2.5, 14, 10, "#b8d4ea", "Box"),
                    ("IceRidge2", 18, 4, 3, 2.5, 12, -15, "#b8d4ea", "Box"), ("Radar", -12, 22, 1.2, 7, 1.2, 0, "#5a6470", "Cylinder"),
                    ("FuelDepot", 14, -16, 5, 2.5, 3, 0, "#8d99a6", "Box")],
         start=(0, -24, 0),
         smash_plan=[("Tower", 3), ("Crate", 4), ("Barrel", 2)], vehicles=(1, 2, 1), fighters_n=10,
         fighter=dict(health=70, damage=8, cooldown=1.2, sight=19), vanguard=2,
         car=dict(fireDelay=2.0, startAttackOnDistance=17),
         barrel_color="#c23b22", crate_color="#c9d6e3"),
    dict(name="Foundry", kills=15, score=85,
         mission="Molten steel lights the foundry and two helicopters circle it. Destroy 15 enemies and blast 85 points of slag drums.",
         sky=[0.3, 0.14, 0.1], horizon=[0.86, 0.4, 0.18], ground=[0.2, 0.12, 0.1], ambient=[0.42, 0.26, 0.2],
         fog=[0.6, 0.28, 0.14], fog_range=(18, 80), sun=[1, 0.6, 0.35], sun_rot=[40, -120, 0], sun_i=1.05,
         floor="#4a3a34", accent="#ff6a1a",
         obstacles=[("Furnace", 0, 18, 7, 6, 7, 0, "#3a3430", "Box"), ("Crucible1", -16, 10, 4, 3, 4, 0, "#5a4a40", "Cylinder"),
                    ("Crucible2", 16, 10, 4, 3, 4, 0, "#5a4a40", "Cylinder"), ("BeltA", -10, -6, 10, 1.0, 2, 0, "#2b2d31", "Box"),
                    ("BeltB", 12, -10, 2, 1.0, 10, 0, "#2b2d31", "Box")],
         lava=[(0, 10, 10, 3), (-22, -20, 5, 5)],
         start=(0, -25, 0),
         smash_plan=[("Tower", 2), ("Barrel", 8), ("Crate", 4)], vehicles=(2, 1, 2), fighters_n=11,
         fighter=dict(health=75, damage=9, cooldown=1.15, sight=20), vanguard=2,
         car=dict(fireDelay=1.9, startAttackOnDistance=17),
         barrel_color="#ff7a2a", crate_color="#6a5a50"),
    dict(name="Old Town", kills=18, score=100,
         mission="Fighters, turrets and armed cars have taken the old town. Destroy 18 of them and smash 100 points of huts and crates.",
         sky=[0.42, 0.58, 0.8], horizon=[0.92, 0.86, 0.74], ground=[0.4, 0.36, 0.3], ambient=[0.4, 0.38, 0.36],
         fog=[0.9, 0.84, 0.74], fog_range=(30, 110), sun=[1, 0.93, 0.8], sun_rot=[50, 75, 0], sun_i=1.15,
         floor="#b8a27e", accent="#8a6a4a",
         obstacles=[("ChurchNave", -14, 18, 6, 6, 10, 0, "#d8c8a8", "Box"), ("ChurchTower", -14, 25, 3, 11, 3, 0, "#cbb892", "Box"),
                    ("Well", 0, 0, 2.4, 1.2, 2.4, 0, "#7a7064", "Cylinder"), ("Townhouse1", 16, 18, 7, 5, 5, 0, "#c98a6a", "Box"),
                    ("Townhouse2", 18, -8, 5, 5, 7, 0, "#a3b87a", "Box"), ("Townhouse3", -20, -10, 5, 4, 6, 0, "#d0a060", "Box")],
         start=(0, -26, 0),
         smash_plan=[("Hut", 7), ("Tower", 2), ("Crate", 8)], vehicles=(2, 2, 1), fighters_n=13,
         fighter=dict(health=80, damage=9, cooldown=1.1, sight=20), vanguard=3,
         car=dict(fireDelay=1.8, startAttackOnDistance=17),
         barrel_color=None, crate_color="#a0784c"),
    dict(name="Storm Base", kills=20, score=120,
         mission="A storm rolls over the base. Destroy 20 enemies, two of each machine among them, and bring down 120 points of supply towers.",
         sky=[0.22, 0.2, 0.3], horizon=[0.46, 0.42, 0.56], ground=[0.18, 0.17, 0.22], ambient=[0.3, 0.28, 0.36],
         fog=[0.36, 0.34, 0.46], fog_range=(18, 75), sun=[0.78, 0.76, 1], sun_rot=[62, -20, 0], sun_i=0.8,
         floor="#4a4658", accent="#c8b8ff",
         obstacles=[("Hangar", 0, 20, 14, 6, 7, 0, "#5a5a66", "Box"), ("Barrier1", -12, 2, 1.2, 1.6, 10, 0, "#e0c040", "Box"),
                    ("Barrier2", 12, 2, 1.2, 1.6, 10, 0, "#e0c040", "Box"), ("Antenna", 22, -20, 1, 10, 1, 0, "#8a8a96", "Cylinder"),
                    ("CommandPost", -20, -16, 6, 3.5, 6, 0, "#5a5a66", "Box")],
         lamps=[(-6, 8), (6, 8)],
         start=(0, -25, 0),
         smash_plan=[("Tower", 5), ("Barrel", 5), ("Crate", 4)], vehicles=(2, 2, 2), fighters_n=16,
         fighter=dict(health=85, damage=10, cooldown=1.05, sight=21), vanguard=3,
         car=dict(fireDelay=1.7, startAttackOnDistance=18),
         barrel_color="#6a5acd", crate_color="#77708a"),
    dict(name="Iron Citadel", kills=26, score=150,
         mission="The iron citadel is the last stand: three turrets, three cars, three helicopters and its fighters. Destroy 26 enemies and raze 150 points of everything you find.",
         sky=[0.16, 0.18, 0.24], horizon=[0.7, 0.56, 0.3], ground=[0.14, 0.14, 0.16], ambient=[0.34, 0.32, 0.3],
         fog=[0.5, 0.42, 0.3], fog_range=(25, 95), sun=[1, 0.82, 0.5], sun_rot=[30, 160, 0], sun_i=1.1,
         floor="#3a3d44", accent="#d4a837",
         obstacles=[("Keep", 0, 18, 10, 8, 8, 0, "#4a4d55", "Box"), ("KeepCrown", 0, 18, 11, 1, 9, 0, "#d4a837", "Box"),
                    ("Bastion1", -20, 14, 5, 5, 5, 45, "#50535c", "Box"), ("Bastion2", 20, 14, 5, 5, 5, 45, "#50535c", "Box"),
                    ("Obelisk1", -10, -6, 1.5, 7, 1.5, 0, "#d4a837", "Box"), ("Obelisk2", 10, -6, 1.5, 7, 1.5, 0, "#d4a837", "Box"),
                    ("Rampart", -18, -18, 8, 2, 2, 0, "#4a4d55", "Box")],
         lamps=[(-4, 8), (4, 8)],
         start=(0, -26, 0),
         smash_plan=[("Tower", 4), ("Hut", 4), ("Barrel", 6), ("Crate", 9)], vehicles=(3, 3, 3), fighters_n=19,
         fighter=dict(health=90, damage=10, cooldown=1.0, sight=22), vanguard=4,
         car=dict(fireDelay=1.6, startAttackOnDistance=18),
         barrel_color="#d4a837", crate_color="#6a6e78"),
]

# Ground footprint (half x, half z) and the height of the origin of each kind of object to smash.
SMASH_KINDS = {"Crate": ((0.6, 0.6), 0.6), "Barrel": ((0.45, 0.45), 0.6), "Tower": ((0.7, 0.7), 0.0),
               "Hut": ((1.35, 1.35), 0.0)}


def smash_node(kind, oid, x, z, yaw, level):
    _, y = SMASH_KINDS[kind]
    comps = None
    color = level.get("barrel_color") if kind == "Barrel" else level.get("crate_color") if kind == "Crate" else None
    if color:
        comps = [{"type": "MeshRenderer", "colorOverride": True, "color": color}]
    return instance(kind, oid, f"{kind} {oid.rsplit('_', 1)[-1]}", position=r2([x, y, z]),
                    rotation=[0, yaw, 0] if yaw else None, components=comps)


def fighter_node(oid, x, z, yaw, bolts=False, tuning=None):
    """A fighter; with `bolts` its strike ends by throwing a bolt from its blade (slot 0); `tuning` holds the
    level's EnemyAI values (health, damage, cooldown, sight) over the template's."""
    comps = [{"type": "EnemyKillReport"}]
    children = None
    ai = {"type": "EnemyAI"}
    if tuning:
        ai.update({"maxHealth": tuning["health"], "health": tuning["health"], "attackDamage": tuning["damage"],
                   "attackCooldown": tuning["cooldown"], "sightRange": tuning["sight"]})
    if bolts:
        comps += [{"type": "Animator", "controller": GUNNER_MACHINE}]
        ai.update({"attackPrefab": ["FighterBolt"], "attackPoint": [f"{oid}_bolt"]})
        children = [obj("BoltPoint", f"{oid}_bolt", position=[0.35, 1.1, 0.75])]
    if len(ai) > 1:
        comps.append(ai)
    return instance("Fighter", oid, f"Fighter {oid.rsplit('_', 1)[-1]}", position=r2([x, 0, z]), rotation=[0, round(yaw, 1), 0],
                    components=comps, children=children)


# The machines: a fixed gun, an armed car on the navigation mesh and an attack helicopter. Ground footprints
# (half x, half z) keep the first two clear of everything; the helicopters fly above it all.
VEHICLE_FOOTPRINT = {"GunTurret": 1.2, "ArmedCar": 2.3}
VEHICLE_NAMES = {"GunTurret": "Gun Turret", "ArmedCar": "Armed Car", "AttackHelicopter": "Helicopter"}
GUN_MIN_START_DISTANCE = 18.0  # within a gun's 24 of range only once the player has stepped forward
CAR_MIN_START_DISTANCE = 24.0
HELI_MIN_START_DISTANCE = 38.0


def vehicle_node(kind, oid, x, z, yaw, height=0.0, tuning=None):
    """A machine; `tuning` holds the level's values of its component (its range, a car's fire delay)."""
    comps = [dict({"type": MACHINE_COMPONENT[kind]}, **tuning)] if tuning else None
    return instance(kind, oid, f"{VEHICLE_NAMES[kind]} {oid.rsplit('_', 1)[-1]}", position=r2([x, height, z]),
                    rotation=[0, round(yaw, 1), 0], components=comps)


MACHINE_COMPONENT = {"GunTurret": "StaticGunShooting", "ArmedCar": "AiCarController", "AttackHelicopter": "HeliAI"}


def facing(x, z, tx, tz):
    return math.degrees(math.atan2(tx - x, tz - z))


def level_root(index, level, shared):
    n = index + 1
    prefix = f"l{n}"
    rng = random.Random(1000 + n)
    room = Footprints(shared)
    children = []

    # Mood: one sky and one sun per level; only the chosen level's are live.
    children.append(obj("Mood", components=[
        {"type": "RenderSettings", "skyColor": level["sky"], "horizonColor": level["horizon"],
         "groundColor": level["ground"], "ambientColor": level["ambient"], "fog": True, "fogColor": level["fog"],
         "fogMode": "Linear", "fogStart": level["fog_range"][0], "fogEnd": level["fog_range"][1]}]))
    children.append(obj("Sun", position=[0, 20, 0], rotation=level["sun_rot"], components=[
        {"type": "Light", "lightType": "Directional", "color": level["sun"], "intensity": level["sun_i"],
         "shadows": True}]))

    # Floor tint and accent strips (visual only: the shared ground carries the collider and the nav mesh).
    children.append(obj("Floor", position=[0, 0.005, 0], scale=[2 * INNER + 1, 0.02, 2 * INNER + 1],
                        components=[mesh("Box", level["floor"], "Ground")]))
    for i, z in enumerate((-INNER + 3, INNER - 3)):
        children.append(obj(f"Stripe{i + 1}", position=[0, 0.02, z], scale=[2 * INNER - 8, 0.02, 0.8],
                            components=[mesh("Box", level["accent"])]))
    for i, (x, z) in enumerate(level.get("rails", [])):
        for side in (-0.75, 0.75):
            children.append(obj(f"Rail{i + 1}", position=[x + side, 0.06, 0], scale=[0.15, 0.1, 2 * INNER - 2],
                                components=[mesh("Box", "#6a6d72", "Metal")]))
    for i, (x, z, sx, sz) in enumerate(level.get("lava", [])):
        children.append(obj(f"MoltenPool{i + 1}", position=[x, 0.03, z], scale=[sx, 0.02, sz],
                            components=[mesh("Box", "#ff6a1a")]))
        children.append(obj(f"MoltenGlow{i + 1}", position=[x, 1.2, z], components=[
            {"type": "Light", "lightType": "Point", "color": [1, 0.45, 0.15], "intensity": 2.5, "range": 9}]))

    sx0, sz0, syaw = level["start"]
    room.take(sx0, sz0, START_CLEAR, START_CLEAR, "start area", margin=0)
    children.append(obj("StartMarker", f"{prefix}_start", position=[sx0, 0, sz0], rotation=[0, syaw, 0]))

    for (name, x, z, sx, sy, sz, yaw, color, shape) in level["obstacles"]:
        hx, hz = half_extent(sx, sz, yaw)
        if not name.endswith("Crown"):  # a crown sits on top of its keep
            room.take(x, z, hx, hz, f"level {n} obstacle {name}", margin=0.2)
        y = sy / 2 + (8 if name.endswith("Crown") else 0)
        comps = [mesh(shape, color)]
        if not name.endswith("Crown"):
            # The cylinder mesh is 2 high, so its box is too.
            box = [1, 2, 1] if shape == "Cylinder" else [1, 1, 1]
            comps = [{"type": "NavObstacle", "size": box}, {"type": "BoxCollider", "size": box}] + comps
        children.append(obj(name, position=r2([x, y, z]), rotation=[0, yaw, 0] if yaw else None,
                            scale=[sx, sy if shape != "Cylinder" else sy / 2, sz], components=comps))

    for i, (x, z) in enumerate(level.get("lamps", [])):
        room.take(x, z, 0.3, 0.3, f"level {n} lamp", margin=0.4)
        children.append(obj(f"Lamp{i + 1}", position=[x, 2, z], scale=[0.25, 2, 0.25],
                            components=[{"type": "NavObstacle", "size": [1, 2, 1]}, {"type": "BoxCollider", "size": [1, 2, 1]},
                                        mesh("Cylinder", "#2b2d31")],
                            children=[obj("Bulb", position=[0, 1.05, 0], scale=[2.2, 0.25, 2.2],
                                          components=[mesh("Sphere", "#ffe2a0")])]))
        children.append(obj(f"LampLight{i + 1}", position=[x, 4.4, z], components=[
            {"type": "Light", "lightType": "Point", "color": [1, 0.85, 0.6], "intensity": 2.2, "range": 11}]))

    # Objects to smash: hand-placed for level 1, scattered (with a seeded source) elsewhere.
    smash = []
    counter = 0
    if "smash" in level:
        for kind, x, z, yaw in level["smash"]:
            (hx, hz), _ = SMASH_KINDS[kind]
            room.take(x, z, hx, hz, f"level {n} {kind}", margin=0.3)
            counter += 1
            smash.append(smash_node(kind, f"{prefix}_smash_{counter}", x, z, yaw, level))
    else:
        for kind, count in level["smash_plan"]:
            (hx, hz), _ = SMASH_KINDS[kind]
            for _ in range(count):
                for _attempt in range(2000):
                    x, z = rng.uniform(-INNER + 2, INNER - 2), rng.uniform(-INNER + 2, INNER - 2)
                    if room.fits(x, z, hx + 0.4, hz + 0.4, margin=0.8):
                        break
                else:
                    raise SystemExit(f"layout: no room for another {kind} in level {n}")
                room.take(x, z, hx, hz, f"level {n} {kind}", margin=0.8)
                counter += 1
                smash.append(smash_node(kind, f"{prefix}_smash_{counter}", x, z, rng.choice([0, 15, 30, 45, 60]), level))
    children += smash

    fighters = []
    if "fighters" in level:
        for i, (x, z) in enumerate(level["fighters"]):
            room.take(x, z, 0.5, 0.5, f"level {n} fighter", margin=0.3)
            fighters.append(fighter_node(f"{prefix}_fighter_{i + 1}", x, z, 180))
    else:
        # From level 4 on only a vanguard starts within sight of the start; the others wait beyond it and
        # come at the mech as it advances, not all at once.
        sight = level.get("fighter", {}).get("sight", 0)
        vanguard = level.get("vanguard", level["fighters_n"])
        for i in range(level["fighters_n"]):
            near = i < vanguard and "vanguard" in level
            least = FIGHTER_MIN_START_DISTANCE if i < vanguard else max(FIGHTER_MIN_START_DISTANCE, sight + 2)
            most = sight - 1 if near else math.inf
            for _attempt in range(2000):
                x, z = rng.uniform(-INNER + 2, INNER - 2), rng.uniform(-INNER + 2, INNER - 2)
                if least <= math.hypot(x - sx0, z - sz0) <= most and room.fits(x, z, 0.9, 0.9, margin=0.8):
                    break
            else:
                raise SystemExit(f"layout: no room for another fighter in level {n}")
            room.take(x, z, 0.5, 0.5, f"level {n} fighter", margin=0.8)
            toward = facing(x, z, sx0, sz0)
            fighters.append(fighter_node(f"{prefix}_fighter_{i + 1}", x, z, toward, bolts=n >= 3,
                                         tuning=level.get("fighter")))
    children += fighters

    # The machines: hand-placed in level 2, scattered beyond a distance from the start elsewhere.
    machines = []
    for kind, key, spots in (("GunTurret", "guns", level.get("guns")), ("ArmedCar", "cars", level.get("cars")),
                             ("AttackHelicopter", "helis", level.get("helis"))):
        count = len(spots) if spots is not None else dict(zip(("guns", "cars", "helis"), level.get("vehicles", (0, 0, 0))))[key]
        for i in range(count):
            oid = f"{prefix}_{key[:-1]}_{i + 1}"
            if kind == "AttackHelicopter":
                if spots is not None:
                    x, z, h, yaw = spots[i]
                else:
                    for _attempt in range(2000):
                        x, z = rng.uniform(-INNER + 3, INNER - 3), rng.uniform(-INNER + 3, INNER - 3)
                        if math.hypot(x - sx0, z - sz0) >= HELI_MIN_START_DISTANCE:
                            break
                    else:
                        raise SystemExit(f"layout: no room for another helicopter in level {n}")
                    h, yaw = rng.uniform(22, 28), facing(x, z, sx0, sz0)
                machines.append(vehicle_node(kind, oid, x, z, yaw, h, level.get(key[:-1])))
                continue
            half = VEHICLE_FOOTPRINT[kind]
            if spots is not None:
                x, z, yaw = spots[i]
            else:
                least = GUN_MIN_START_DISTANCE if kind == "GunTurret" else CAR_MIN_START_DISTANCE
                for _attempt in range(2000):
                    x, z = rng.uniform(-INNER + 3, INNER - 3), rng.uniform(-INNER + 3, INNER - 3)
                    if math.hypot(x - sx0, z - sz0) >= least and room.fits(x, z, half + 0.4, half + 0.4, margin=0.8):
                        break
                else:
                    raise SystemExit(f"layout: no room for another {kind} in level {n}")
                yaw = facing(x, z, sx0, sz0)
            room.take(x, z, half, half, f"level {n} {kind}", margin=0.8)
            machines.append(vehicle_node(kind, oid, x, z, yaw, tuning=level.get(key[:-1])))
    children += machines

    record = {"Name": level["name"], "Instruction": level["mission"], "Level": f"{prefix}_root",
              "LevelStartPosition": f"{prefix}_start", "totalEnemiesToKill": level["kills"],
              "totalScoreToDo": level["score"]}
    return obj(f"Level{n} {level['name']}", f"{prefix}_root", active=False, children=children), record


# ---------------------------------------------------------------------------------------------------------
# Characters, vehicle, cameras


CHARACTERS = ["Mech_Howler", "Mech_Brute", "Mech_Stalker", "Mech_Titan"]


def characters():
    nodes = []
    for i, template in enumerate(CHARACTERS):
        nodes.append(instance(template, f"mech{i}", template.replace("_", " "), active=False, position=[0, 0, 0],
                              components=[
                                  {"type": "ThirdPersonController",
                                   # Death opens the revive offer: the manager's ReviveSession, whose panel
                                   # is then swapped for the revive panel.
                                   "onDead": [gm_call("ReviveSession"), switch("settingPanel", False),
                                              switch("revivePanel", True)]},
                                  {"type": "RampageHit"},
                                  {"type": "HitSounds", "RPunch": "punch_right", "LPunch": "punch_left",
                                   "RKick": "kick_heavy"},
                                  {"type": "AttackEvents"}] + special_machine(i),
                              children=[obj("AllyAnchor", tag="mPlayer"), *attack_points(i, template)]))
    return nodes


# Where each character's attacks leave it: its chest, a little in front (heights follow the mechs' sizes).
ATTACK_POINT = {"Mech_Howler": [0, 1.7, 0.9], "Mech_Brute": [0, 1.9, 1.2], "Mech_Stalker": [0, 1.5, 0.9],
                "Mech_Titan": [0, 2.6, 1.2]}
SPECIAL_CHARACTER = 2  # the one character with a special move; it uses the attack entry 3


def attack_points(i, template):
    points = [obj("AttackPoint", f"mech{i}_attack", position=ATTACK_POINT[template])]
    if i == SPECIAL_CHARACTER:
        points.append(obj("SpecialPoint", f"mech{i}_special", position=[0, 1.4, 1.1]))
    return points


def special_machine(i):
    return [{"type": "Animator", "controller": SPECIAL_MACHINE}] if i == SPECIAL_CHARACTER else []


def special_attacks():
    """AllAttacks: entry i for character i (its heavy blow's blast); entry 3 is also character 2's special move."""
    entries = []
    for i, template in enumerate(CHARACTERS):
        entries.append({"index": template.replace("Mech_", ""), "attackpoint": f"mech{i}_attack", "attackPrefab": "MechBlast",
                        "animationName": "Heavy"})
    entries[3] = {"index": "Stalker special", "attackpoint": f"mech{SPECIAL_CHARACTER}_special",
                  "attackPrefab": "StalkerNova", "animationName": SPECIAL_STATE, "attackDelayTime": 0.9}
    return {"type": "AllAttacks", "pAttacks": entries}


def aiming():
    """The main camera's aimed shot and the bullet holes its shots leave, per kind of surface."""
    holes = [{"tag": "Everything", "bulletHole": {"decal": "BulletHole", "size": 32}},
             {"tag": "Enemy", "bulletHole": {"decal": "MetalScar", "size": 12}}]
    return [{"type": "CameraRayCaster", "crosshair": "crosshair", "Bullet": "PlayerShot", "attackClip": "shot"},
            {"type": "BulletHoles", "groups": holes}]


def vehicle():
    """The hover-bike, hidden until RIDE puts it where the mech stands, and its chase camera: a root object,
    as a camera cannot ride under what it chases."""
    rider = instance("BikerMan", "bikerMan", "BikerMan", tag="mPlayer", active=False, position=[0, 1.38, -0.55])
    bike = instance("Bike", "bike", "Bike", active=False, position=[6, 0, -20], children=[rider])
    return [bike, bike_camera([6, 2.9, -27])]


# ---------------------------------------------------------------------------------------------------------
# Interface


def hud():
    # The status sits top centre and the button column below the height of the F3 performance overlay (top
    # left), so both read while it is shown.
    status = panel("Status", "status", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 8), (320, 136)), [
        label("HealthLabel", "HP", rect((0, 0), pos=(14, 12), size=(44, 26)), 20, bold=True, align="MiddleLeft"),
        obj("HealthTrack", components=[rect((0, 0), pos=(60, 14), size=(244, 22)),
                                       {"type": "Image", "color": [0.04, 0.05, 0.08, 0.9], "cornerRadius": 11}],
            children=[obj("HealthFill", "healthFill", components=[
                rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-6, -6)),
                {"type": "Image", "color": "#e2473b", "fillAmount": 1, "cornerRadius": 8}])]),
        label("StaminaLabel", "SP", rect((0, 0), pos=(14, 42), size=(44, 26)), 20, bold=True, align="MiddleLeft"),
        obj("StaminaTrack", components=[rect((0, 0), pos=(60, 44), size=(244, 22)),
                                        {"type": "Image", "color": [0.04, 0.05, 0.08, 0.9], "cornerRadius": 11}],
            children=[obj("StaminaFill", "staminaFill", components=[
                rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-6, -6)),
                {"type": "Image", "color": "#3fc1e8", "fillAmount": 1, "cornerRadius": 8}])]),
        label("KillsLabel", "KILLS", rect((0, 0), pos=(14, 74), size=(90, 26)), 20, bold=True, align="MiddleLeft"),
        label("KilledEnemiesTxt", "0", rect((0, 0), pos=(104, 74), size=(56, 26)), 22, "killedEnemiesTxt", True, "MiddleRight"),
        label("KillsSlash", "/", rect((0, 0), pos=(160, 74), size=(20, 26)), 22),
        label("TotalEnemiesTxt", "0", rect((0, 0), pos=(180, 74), size=(70, 26)), 22, "totalEnemiesTxt", True, "MiddleLeft"),
        label("ScoreLabel", "SCORE", rect((0, 0), pos=(14, 102), size=(90, 26)), 20, bold=True, align="MiddleLeft"),
        label("LevelScoreTxt", "0", rect((0, 0), pos=(104, 102), size=(56, 26)), 22, "levelScoreTxt", True, "MiddleRight",
              color="#ffd36b"),
        label("ScoreSlash", "/", rect((0, 0), pos=(160, 102), size=(20, 26)), 22),
        label("TotalScoreTxt", "0", rect((0, 0), pos=(180, 102), size=(70, 26)), 22, "totalScoreTxt", True, "MiddleLeft"),
    ], color=[0.08, 0.1, 0.14, 0.72], radius=16, blocks=False)

    # The three in-level buttons sit in a row under the mini-map (top right, 220 wide, 16 from the edges).
    top_row = []
    for i, (oid, name, caption, color) in enumerate((("pauseButton", "PauseButton", "Pause", GREY),
                                                     ("storeButton", "StoreButton", "Store", GOLD),
                                                     ("settingsButton", "SettingsButton", "Settings", TEAL))):
        x = -16 - (2 - i) * 76
        top_row.append(button(name, caption, rect((1, 0), (1, 0), (1, 0), (x, 248), (68, 52)), color, oid, [], 15,
                              active=False, radius=12))
    with_components(top_row[0], {"type": "EscapeKey"})  # Esc pauses a level in play

    # The manager shows ALLY, RIDE and SPECIAL as play begins (OK) and hides them as it ends, so no ride can
    # begin before OK; EXIT takes RIDE's place while the bike is ridden.
    # Each carries the desktop key the manager reads for it in its corner: the key bound to its action (G, V, X
    # unless rebound).
    side = [
        key_hint(button("CallAllyButton", "ALLY", rect((0, 0), pos=(16, 240), size=(150, 54)), TEAL, "callAlly",
                        [{"target": "callAlly", "op": "SetInteractable", "arg": False}, gm_call("CallAlly")], 22,
                        active=False), "CallAlly"),
        key_hint(button("RideButton", "RIDE", rect((0, 0), pos=(16, 304), size=(150, 54)), GOLD, "forSit",
                        [gm_call("PlayerSwitch", 1)], 22, active=False), "Ride"),
        key_hint(button("ExitBikeButton", "EXIT", rect((0, 0), pos=(16, 304), size=(150, 54)), ORANGE, "forExit",
                        [gm_call("PlayerSwitch", 0)], 22, active=False), "Ride"),
        # The manager makes it usable for characters 0 and 2 only: character 2's special move, and character 0's
        # heavy blow with its blast (the call reaches the Howler alone; the other mechs wait unseen).
        key_hint(button("SpecialButton", "SPECIAL", rect((0, 0), pos=(16, 368), size=(150, 54)), RED, "attack",
                        [gm_call("OnAnimationPlay"),
                         {"target": "mech0", "component": "ThirdPersonController", "op": "HeavyStrike"}],
                        20, active=False), "Special"),
    ]
    return canvas("HUD", "hud", 0, [status] + top_row + side, extra=[
        {"type": "HUD", "healthBar": "healthFill", "staminaBar": "staminaFill"},
        {"type": "SetTargets", "targetTxt": "totalScoreTxt", "TargetText": "totalEnemiesTxt"}])


# The native ad panels stand beside the centred panels (pause, won, failed), level with their foot and clear
# of the mini-map: AdMob's on the right, the Audience Network's on the left, so that when one network falls
# over to the other (and both panels are open) each shows what it holds.
ADMOB_NATIVE = rect((1, 0.5), (1, 0.5), (1, 1), (-16, 215), (300, 330))
AUDIENCE_NATIVE = rect((0, 0.5), (0, 0.5), (0, 1), (16, 215), (300, 330))
NATIVE_BACK = [0.1, 0.12, 0.17, 0.96]
CTA_GREEN = [0.18, 0.66, 0.33]


def ad_badge():
    return label("Sponsored", "Sponsored", rect((0, 0), pos=(14, 8), size=(90, 22)), 15, bold=True, color="#f2b632",
                 align="MiddleLeft")


def cta_button(oid):
    return button("CallToAction", "", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -12), (250, 44)), CTA_GREEN, oid, None, 20)


def admob_native_panel():
    """AdMob's native ad: picture, icon, headline, body and the call to action, filled by AdmobNativeAd."""
    return panel("AdmobNativePanel", "admobNativePnl", ADMOB_NATIVE, [
        ad_badge(),
        obj("Picture", "admobImage", components=[rect((0, 0), (1, 0), (0.5, 0), (0, 34), (-24, 104)),
                                                 {"type": "RawImage"}]),
        obj("Logo", "admobLogo", components=[rect((0, 0), pos=(12, 146), size=(46, 46)), {"type": "RawImage"}]),
        label("Heading", "", rect((0, 0), (1, 0), (0, 0), (66, 146), (-78, 46)), 18, "admobHeading", True,
              "MiddleLeft"),
        label("Body", "", rect((0, 0), (1, 0), (0, 0), (14, 198), (-28, 66)), 15, "admobBody", align="UpperLeft",
              color="#c9d1dc"),
        cta_button("admobCta"),
    ], color=NATIVE_BACK, radius=18, active=False, extra=[
        {"type": "AdmobNativeAd", "Heading": "admobHeading", "image": "admobImage", "Body": "admobBody",
         "Logo": "admobLogo", "CallToAction": "admobCta", "nativePnl": "nativePnl"}])


def audience_native_panel():
    """The Audience Network's native ad: the client places icon and media; FbNativeAd writes the texts."""
    return panel("NativePanel", "nativePnl", AUDIENCE_NATIVE, [
        ad_badge(),
        obj("AdChoices", "fbChoices", active=False, components=[
            rect((1, 0), (1, 0), (1, 0), (-12, 8), (180, 22)), {"type": "AdChoices"},
            {"type": "Text", "text": "", "fontSize": 12, "color": "#8f98ab", "alignment": "MiddleRight", "wrap": False}]),
        obj("Icon", "fbIcon", components=[rect((0, 0), pos=(12, 36), size=(46, 46))]),
        label("AdvertiserName", "", rect((0, 0), (1, 0), (0, 0), (66, 34), (-78, 28)), 18, "fbAdvertiser", True,
              "MiddleLeft"),
        label("SponsoredLabel", "", rect((0, 0), (1, 0), (0, 0), (66, 60), (-78, 22)), 14, "fbSponsored",
              align="MiddleLeft", color="#8f98ab"),
        obj("MediaView", "fbMedia", components=[rect((0, 0), (1, 0), (0.5, 0), (0, 90), (-24, 100))]),
        label("SocialContext", "", rect((0, 0), (1, 0), (0, 0), (14, 194), (-28, 22)), 15, "fbSocial", True,
              "MiddleLeft", color="#7fd1ff"),
        label("Body", "", rect((0, 0), (1, 0), (0, 0), (14, 216), (-28, 50)), 15, "fbBody", align="UpperLeft",
              color="#c9d1dc"),
        cta_button("fbCta"),
    ], color=NATIVE_BACK, radius=18, active=False, extra=[
        {"type": "FbNativeAd", "advertiserName": "fbAdvertiser", "socialContext": "fbSocial", "body": "fbBody",
         "sponsored": "fbSponsored", "mediaView": "fbMedia", "iconImage": "fbIcon", "callToActionButton": "fbCta",
         "adChoices": "fbChoices", "AdmobNativepnl": "admobNativePnl"}])


def link_buttons(rate=None, more=None, share=None, notice=None):
    """LinkButtons for a panel: the web-link controls it hides when their address is not set."""
    c = {"type": "LinkButtons"}
    for key, value in (("rateButton", rate), ("moreButton", more), ("shareButton", share), ("shareNotice", notice)):
        if value:
            c[key] = value
    return c


def link_call(op, target):
    return {"target": target, "component": "LinkButtons", "op": op}


def ad_offer(panel_id, oid):
    """The button that offers, once the level is over, what an ad's call to action promoted during it."""
    return button("AdOffer", "", rect((0.5, 0), pos=(0, 252), pivot=(0.5, 0), size=(380, 52)), BLUE, oid,
                  [{"target": panel_id, "component": "AdDestinationOffer", "op": "Open"}], 20, active=False,
                  caption_id=oid + "Caption")


def ad_offer_component(oid):
    return {"type": "AdDestinationOffer", "button": oid, "caption": oid + "Caption"}


def share_notice(oid):
    return label("ShareNotice", "", rect((0, 0), pos=(24, 68), size=(150, 26)), 17, oid, True, "MiddleLeft",
                 color="#7fd1ff")


def panels():
    stars = []
    for i in range(3):
        stars.append(obj(f"Star{i + 1}", f"star{i}", components=[
            rect((0.5, 0), (0.5, 0), (0.5, 0), ((i - 1) * 96, 86 - (10 if i == 1 else 0)), (84, 84)),
            {"type": "Image", "color": "#f2b632", "cornerRadius": 42}],
            children=[label("StarGlyph", "★", FILL, 56, color="#fff4c8")]))
    # Next and the failed panel's Restart also show the interstitials of their moments (slots 1 and 2).
    next_row = button_row([("NextButton", "Next", GREEN, "b1", []), ("RestartButton", "Restart", ORANGE, "b3", []),
                           ("MenuButton", "Menu", GREY, "b4", [])])
    with_components(next_row[0], {"type": "Ad", "argu": 1})
    level_up = panel("LevelUpPanel", "levelUpPanel", CENTER, [
        title("LEVEL CLEARED"),
        *stars,
        label("FinalScoreLabel", "Total score", rect((0.5, 0), pos=(-120, 196), pivot=(0.5, 0), size=(200, 36)), 26,
              align="MiddleRight"),
        label("FinalScoreText", "0", rect((0.5, 0), pos=(70, 196), pivot=(0.5, 0), size=(160, 36)), 30, "finalScoreText",
              True, "MiddleLeft", color="#ffd36b"),
        button("ShareButton", "Share", rect((0, 0), pos=(24, 20), size=(96, 44)), GREY, "b12",
               [link_call("Share", "levelUpPanel")], 18),
        share_notice("levelUpShared"),
        button("RateButton", "Rate us", rect((1, 0), pos=(-24, 20), pivot=(1, 0), size=(110, 44)), GOLD, "b0", [], 18),
        ad_offer("levelUpPanel", "levelUpAdOffer"),
        *next_row,
    ], active=False, extra=[link_buttons(rate="b0", share="b12", notice="levelUpShared"),
                            ad_offer_component("levelUpAdOffer")])
    # No way back into play from here: the revive offer came before. (Closing this panel would also take the
    # manager's own listener off Restart, with the interstitial button's.)
    fail_row = button_row([("RestartButton", "Restart", ORANGE, "b6", []), ("MenuButton", "Menu", GREY, "failMenu",
                                                                             [gm_call("Menu")])], width=200)
    with_components(fail_row[0], {"type": "Ad", "argu": 2})
    level_fail = panel("LevelFailPanel", "levelFailPanel", CENTER, [
        title("MISSION FAILED"),
        label("FailText", "Your mech is scrap. Restart the level and take them on again.",
              rect((0, 0), (1, 0), (0.5, 0), (0, 110), (-80, 80)), 26),
        button("ShareButton", "Share", rect((0, 0), pos=(24, 20), size=(96, 44)), GREY, "b15",
               [link_call("Share", "levelFailPanel")], 18),
        share_notice("levelFailShared"),
        button("RateButton", "Rate us", rect((1, 0), pos=(-24, 20), pivot=(1, 0), size=(110, 44)), GOLD, "b2", [], 18),
        ad_offer("levelFailPanel", "levelFailAdOffer"),
        *fail_row,
    ], active=False, extra=[link_buttons(rate="b2", share="b15", notice="levelFailShared"),
                            ad_offer_component("levelFailAdOffer")])
    pause = panel("LevelPausePanel", "levelPausePanel", CENTER, [
        title("PAUSED"),
        label("PauseText", "The fight waits for you.", rect((0, 0), (1, 0), (0.5, 0), (0, 120), (-80, 50)), 26),
        button("MoreButton", "More games", rect((0.5, 0), pos=(-100, 190), pivot=(0.5, 0), size=(180, 44)), GREY,
               "b13", [link_call("More", "levelPausePanel")], 18),
        # Every setting of the game, over the pause (the game stays paused).
        button("PauseSettingsButton", "Settings", rect((0.5, 0), pos=(100, 190), pivot=(0.5, 0), size=(180, 44)), TEAL,
               "pauseSettings", [{"target": "settingsScreen", "op": "Open"}], 18),
        *escape_first(button_row([("ResumeButton", "Resume", GREEN, "b7", []),
                                  ("RestartButton", "Restart", ORANGE, "pauseRestart", [gm_call("Restart")]),
                                  ("MenuButton", "Menu", GREY, "b5", [])])),
    ], active=False, extra=[link_buttons(more="b13")])
    # WATCH VIDEO: its click (14) closes the offer and asks for slot 3's rewarded video; ReviveVideo stands
    # the mech up once the video has been watched to its end. The request goes through the click's scene
    # binding, which runs before the manager's listener closes the offer: the ad button's own listener is
    # gone by the time it would run, as a disabled ad button listens no more.
    watch_row = button_row([("WatchVideoButton", "Watch video", GREEN, "b14",
                             [{"target": "b14", "component": "Rewarded_ad", "op": "OnButtonClick"},
                              {"target": "gm", "component": "ReviveVideo", "op": "VideoRequested"}]),
                            # Giving up is a failure: the failure panel with its sponsored panel.
                            ("GiveUpButton", "Give up", RED, "b11", [gm_call("LevelFailed")])], width=200)
    with_components(watch_row[0], {"type": "Rewarded_ad", "argu": 3})
    revive = switchable(panel("RevivePanel", "revivePanel", CENTER, [
        title("YOU ARE DOWN"),
        obj("ReviveClock", components=[rect((0.5, 0), pivot=(0.5, 0), pos=(0, 84), size=(130, 130)),
                                       {"type": "Image", "color": [0.05, 0.06, 0.09, 0.9], "cornerRadius": 22}],
            children=[obj("ReviveImg", "reviveImg", components=[
                rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-20, -20)),
                {"type": "Image", "color": "#3fd17a", "fillMethod": "Radial", "fillAmount": 1, "cornerRadius": 14}]),
                label("ReviveGlyph", "+", FILL, 64, bold=True)]),
        label("ReviveText", "Watch a short video to stand up again at full health.",
              rect((0, 0), (1, 0), (0.5, 0), (0, 222), (-60, 34)), 22),
        label("ReviveNotice", "", rect((0, 0), (1, 0), (0.5, 0), (0, 258), (-60, 52)), 19, "reviveNotice",
              color="#ffb86b"),
        *watch_row,
    ], active=False))
    # Music and Sound switch their sounds on and off (the captions say which); the slider sets the camera's
    # look sensitivity, kept for later runs (through the TestScript on the canvas). All settings opens the
    # settings screen over it.
    settings = switchable(panel("SettingPanel", "settingPanel", CENTER, [
        title("SETTINGS"),
        label("SensitivityLabel", "Look sensitivity", rect((0, 0), pos=(48, 104), size=(220, 40)), 24, align="MiddleLeft"),
        obj("SensitivitySlider", "sensitivitySlider", components=[
            rect((0, 0), (1, 0), (0, 0), (280, 104), (-330, 40)),
            {"type": "Slider", "minValue": 1, "maxValue": 20, "value": 5}]),
        button("MusicButton", "Music", rect((0.5, 0), pos=(-110, 176), pivot=(0.5, 0), size=(200, 56)), BLUE, "b8",
               [{"target": "settingPanel", "component": "AudioSettings", "op": "SwitchMusic"}], 22, caption_id="musicCaption"),
        button("SoundButton", "Sound", rect((0.5, 0), pos=(110, 176), pivot=(0.5, 0), size=(200, 56)), BLUE, "b9",
               [{"target": "settingPanel", "component": "AudioSettings", "op": "SwitchEffects"}], 22, caption_id="soundCaption"),
        button("AllSettingsButton", "All settings", rect((0.5, 0), pos=(0, 254), pivot=(0.5, 0), size=(260, 48)), GREY,
               "allSettings", [{"target": "settingsScreen", "op": "Open"}], 20),
        *escape_first(button_row([("BackButton", "Back", GREEN, "settingsBack", [gm_call("Resume")]),
                                  ("MenuButton", "Menu", GREY, "b10", [])], width=200)),
    ], active=False, extra=[
        {"type": "AudioSettings", "musicCaption": "musicCaption", "effectsCaption": "soundCaption"}]))
    instruction = panel("InstructionPanel", "instructionPanel", CENTER, [
        title("MISSION"),
        label("InstructionText", "", rect((0, 0), (1, 0), (0.5, 0), (0, 96), (-80, 170)), 28, "instructionText",
              align="UpperLeft"),
        *escape_first(button_row([("OKButton", "OK", GREEN, "b19", [switch("miniMap", True)])], width=200)),
    ], active=True)
    # Menu and Store ask before they leave a level in play; the game waits meanwhile.
    leave = switchable(panel("LeaveDialog", "leaveDialog", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (560, 300)), [
        title("LEAVE THE LEVEL?", 36),
        label("LeaveText", "The fight so far is lost: the level starts again next time.",
              rect((0, 0), (1, 0), (0.5, 0), (0, 92), (-70, 70)), 23),
        *escape_last(button_row([("LeaveButton", "Leave", RED, "leaveYes", [gm_call("ConfirmLeave")]),
                                 ("StayButton", "Stay", GREEN, "leaveNo", [gm_call("CancelLeave")])], width=200)),
    ], color=[0.12, 0.14, 0.2, 0.98], active=False))
    # The sensitivity's keeper sits on the canvas, which is always shown: it puts the stored value on the
    # camera as the level starts, not only once the settings panel has been opened.
    return canvas("Panels", "panels", 10, [instruction, level_up, level_fail, pause, revive, settings,
                                          audience_native_panel(), admob_native_panel(), leave],
                  extra=[{"type": "TestScript", "state": "fightCamera", "slider": "sensitivitySlider"}])


def overlays():
    rate = switchable(panel("CustomRate", "customRate", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (520, 320)), [
        title("Enjoying Iron Howl?", 34),
        label("RateStars", "★★★★★", rect((0, 0), (1, 0), (0.5, 0), (0, 92), (-40, 70)), 56, color="#f2b632"),
        *escape_last(button_row([("RateNowButton", "Rate now", GOLD, "rateNow",
                                  [link_call("Rate", "customRate"), switch("customRate", False)]),
                                 ("NotNowButton", "Not now", GREY, "rateLater", [switch("customRate", False)])],
                                width=190)),
    ], color=[0.12, 0.14, 0.2, 0.97], active=False, extra=[link_buttons(rate="rateNow")]))
    # The keys are the ones bound to the actions (BoundKeyText), so the lines follow a rebinding.
    lines = ("Move: {MoveForward} {MoveLeft} {MoveBack} {MoveRight}.   Run: {Run}.   Look around: move the mouse",
             "Strike: {LightStrike}.   Heavy: {HeavyStrike*}, or a short click of the aim's mouse button",
             "Jump: {Jump}.   Aim: hold {Aim*}.   Crouch: {Crouch}.   Fire while aiming: {Fire}",
             "Run into crates, barrels and huts, or shoot them, to smash them for points.",
             "{CallAlly} calls an ally for 10 s.   {Ride} rides the hover-bike.   {Pause} pauses.")
    tutorial = switchable(panel("TutorialPanel", "tutorialPanel", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (960, 470)), [
        title("HOW TO PLAY", 38),
        *[with_components(label(f"Line{i + 1}", "", rect((0, 0), (1, 0), (0.5, 0), (0, 92 + 48 * i), (-60, 44)), 22,
                                align="MiddleLeft"), {"type": "BoundKeyText", "format": text})
          for i, text in enumerate(lines)],
        *escape_first(button_row([("GotItButton", "Got it", GREEN, "gotIt",
                                   [gm_call("SetTutorial", 1), switch("tutorialPanel", False)])], width=220)),
    ], color=[0.08, 0.1, 0.15, 1], active=True))
    # The swap of RIDE and EXIT: the screen darkens to black by the swap (1.2 s) and clears again by the
    # time the panel goes (1.8 s later), so the player sees the change happen.
    fade = panel("FadePanel", "fadePanel", FILL, [], color=[0, 0, 0, 1], radius=0, shadow=False, active=False,
                 extra=[{"type": "FadeCurtain"}])
    return [canvas("Overlays", "overlays", 20, [rate, tutorial]), canvas("Fade", "fade", 30, [fade]),
            bike_controls(hidden_under=PANELS_OVER_PLAY)]


# The panels and dialogs that stop play: the mouse is free and the touch controls hidden while one is shown.
PANELS_OVER_PLAY = ["instructionPanel", "levelUpPanel", "levelFailPanel", "levelPausePanel", "revivePanel",
                    "settingPanel", "leaveDialog", "customRate", "tutorialPanel", "settingsScreen"]


def settings_screen():
    """Every setting of the game (the template), opened from the pause and from the level's settings panel. As it
    closes, the level's settings panel shows what it may have changed."""
    return instance("SettingsScreen", "settingsScreen", "SettingsScreen", active=False, components=[
        {"type": "SettingsScreen", "onClose": [
            {"target": "panels", "component": "TestScript", "op": "ShowStored"},
            {"target": "settingPanel", "component": "AudioSettings", "op": "ShowStored"}]}])


def escape_first(row):
    """A row of buttons whose first answers Esc."""
    with_components(row[0], {"type": "EscapeKey"})
    return row


def escape_last(row):
    """A row of buttons whose last answers Esc (a dialog's Cancel, Stay or Not now)."""
    with_components(row[-1], {"type": "EscapeKey"})
    return row


# ---------------------------------------------------------------------------------------------------------


def game_manager(records):
    buttons = [f"b{i}" for i in range(20)]
    buttons[16], buttons[17], buttons[18] = "pauseButton", "storeButton", "settingsButton"
    manager = {
        "type": "MyGameManager",
        "MenuSeceneName": "Menu", "StoreSceneName": "InApp",
        "LevelUpPanel": "levelUpPanel", "LevelFailPanel": "levelFailPanel", "LevelPausePanel": "levelPausePanel",
        "RevivePanel": "revivePanel", "SettingPanel": "settingPanel", "InstructionPanel": "instructionPanel",
        "FadePanel": "fadePanel", "tutorialPanel": "tutorialPanel", "CustomRate": "customRate",
        "nativePnl": "nativePnl", "AdmobNativepnl": "admobNativePnl", "MainControls": "mainControls",
        "BikeControls": "bikeControls", "FightCamera": "fightCamera", "BikeCamera": "bikeCamera", "Bike": "bike",
        "bikerMan": "bikerMan", "instructionText": "instructionText", "levelScoreTxt": "levelScoreTxt",
        "totalScoreTxt": "totalScoreTxt", "finalScoreText": "finalScoreText", "totalEnemiesTxt": "totalEnemiesTxt",
        "KilledEnemiesTxt": "killedEnemiesTxt", "reviveImg": "reviveImg",
        "playerData": records,
        "Player": [f"mech{i}" for i in range(len(CHARACTERS))],
        "PanelButtons": buttons,
        "callAllyButton": "callAlly", "forSitButton": "forSit", "forExitButton": "forExit", "attackButton": "attack",
        "clips": ["win", "hit1", "hit2", "shot", "explosion"],
        "stringShowTime": 0.03,
        "StarsImage": ["star0", "star1", "star2"],
        "Ally": "Ally", "ExplosionPrefab": "Explosion", "LeaveDialog": "leaveDialog",
    }
    # The win sound plays on the parent's source, which carries the level music until then.
    return obj("Music", "music", components=[
        {"type": "AudioSource", "clip": "music_level", "loop": True, "playOnAwake": True, "volume": 0.45,
         "group": "Music"}],
        # An ad's call to action during the level is kept and offered on the won and failed panels.
        children=[obj("GameManager", "gm", components=[{"type": "AudioSource", "playOnAwake": False}, manager,
                                                       special_attacks(), {"type": "ReviveVideo",
                                                                           "notice": "reviveNotice"},
                                                       {"type": "AdDestinationHold"}])])


def advertising():
    """The ad sequencer and its configuration reader (the run's first of each is kept, later ones discarded),
    and the preloading of rewarded videos while the level runs."""
    return [obj("AdsSequence", "ads", components=[{"type": "AdsSequence"}]),
            obj("AdsReader", "adsReader", components=[{"type": "Reader"}]),
            obj("RewardedPreload", "rewardedPreload", components=[{"type": "LoadRewarded"}])]


# ---------------------------------------------------------------------------------------------------------
# The level's variants of two state machines. The base machines are shared with the hangar and the kit sample,
# which know none of the level's state behaviours, so the level plays copies that add them.


def track(part, keys):
    return {"part": part, "property": "localRotation", "interpolation": "smooth",
            "keys": [{"t": t, "v": v} for t, v in keys]}


def special_machine_asset():
    """MechStalker plus its special move: both arms rise, then thrust the orb forward; leaving the state
    places the attack (PlayerAnimAttack)."""
    machine = json.loads((ANIM / "MechStalker.json").read_text(encoding="utf-8"))
    machine["description"] = ("Written by scripts/scenes/make_main_scene.py from MechStalker.json: the same machine "
                              f"with the state '{SPECIAL_STATE}', the Stalker's special move, whose end throws the "
                              "special attack.")
    arms = [(0, [0, 0, 0]), (0.35, [-165, 0, 0]), (0.55, [-165, 0, 0]), (0.7, [-85, 0, 0]), (1, [0, 0, 0])]
    state = {"name": SPECIAL_STATE, "length": 1.1, "pose": [
        track("Hips/Torso", [(0, [0, 0, 0]), (0.4, [-16, 0, 0]), (0.7, [22, 0, 0]), (1, [0, 0, 0])]),
        track("Hips/Torso/Head", [(0, [0, 0, 0]), (0.4, [-20, 0, 0]), (0.7, [10, 0, 0]), (1, [0, 0, 0])]),
        track("Hips/Torso/ArmL", arms), track("Hips/Torso/ArmR", arms),
        track("Hips/LegL", [(0, [0, 0, 0]), (0.6, [-18, 0, 0]), (1, [0, 0, 0])]),
        track("Hips/LegR", [(0, [0, 0, 0]), (0.6, [14, 0, 0]), (1, [0, 0, 0])])],
        "behaviours": [{"type": "PlayerAnimAttack"}],
        "transitions": [{"to": "Idle", "exitTime": 1.0, "blend": 0.15}]}
    machine["layers"][0]["states"].append(state)
    return machine


def gunner_machine_asset():
    machine = json.loads((ANIM / "Fighter.json").read_text(encoding="utf-8"))
    machine["description"] = ("Written by scripts/scenes/make_main_scene.py from Fighter.json: the same machine whose "
                              "'Strike' state fires attack slot 0 as it ends (AnimationAttack).")
    for state in machine["layers"][0]["states"]:
        if state["name"] == "Strike":
            state["behaviours"] = [{"type": "AnimationAttack", "attackNumber": 0}]
    return machine


def scene():
    arena_node, shared = arena()
    roots, records = [], []
    for i, level in enumerate(LEVELS):
        root, record = level_root(i, level, shared)
        roots.append(root)
        records.append(record)
    camera = obj("FightCamera", "fightCamera", tag="MainCamera", position=[0, 4, -18], rotation=[15, 0, 0],
                 components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 300},
                             # Looking up far enough to aim at a helicopter hovering 20 above the ground,
                             # over the right shoulder, so the mech never hides the fighter it strikes.
                             {"type": "ThirdPersonCamera", "state": {"minPitch": -40, "sideOffset": 1.5, "height": 2.6}},
                             {"type": "AudioListener"},
                             {"type": "MouseLookCapture", "releasedUnder": PANELS_OVER_PLAY}] + aiming())
    # The mini-map waits for OK: it then finds the character shown with it.
    minimap = switchable(obj("MiniMap", "miniMap", active=False, components=[{"type": "MiniMap", "defaultHeight": 44}]))
    # The touch controls' FIRE button and the E key fire the camera's aimed shot.
    controls = instance("TouchControls", "mainControls", "MainControls", active=False,
                        components=[{"type": "FireControl", "shooter": "fightCamera"},
                                    {"type": "TouchOnly", "hiddenUnder": PANELS_OVER_PLAY}])
    objects = ([game_manager(records), camera, arena_node, obj("Levels", "levels", children=roots)] + characters() +
               vehicle() + [hud(), controls] + overlays() + [panels(), minimap, settings_screen()] + advertising())
    return {"description": "The level scene: ten levels on one walled arena, the four mechs, the hover-bike, the "
                           "in-level display and the game manager's panels. Written by "
                           "scripts/scenes/make_main_scene.py; edit that and run it again.",
            "objects": objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the scene file is out of date")
    args = parser.parse_args()
    outputs = [(SCENE, scene()), (ANIM / f"{SPECIAL_MACHINE}.json", special_machine_asset()),
               (ANIM / f"{GUNNER_MACHINE}.json", gunner_machine_asset())]
    return write_or_check(outputs, args.check, __file__, ROOT)


if __name__ == "__main__":
    sys.exit(main())
