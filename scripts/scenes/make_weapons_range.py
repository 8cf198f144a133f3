#!/usr/bin/env python3
"""Writes assets/scenes/WeaponsRange.json, the weapons range: the Howler on a firing line with four weapons
on its shoulder to try (an autocannon, a rocket launcher, a beam and a burst cannon), targets of metal, wood,
stone and the ground that show their own holes, training dummies, crates and red barrels that break and fly
apart, the weapon's ammunition, reload and heat in the HUD, a short help and the way back to the menu.

    python3 scripts/scenes/make_weapons_range.py          # writes the scene beside the other scenes
    python3 scripts/scenes/make_weapons_range.py --check  # fails when the written scene is out of date

The templates it places (RangeCrate, RangeBarrel, RangeDummy, RangeRocket and the blasts) are files of their
own in assets/templates/. Edit this script and run it again rather than the JSON.
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the tree: leave no cache beside the generators
from builders import (BLUE, GOLD, GREEN, GREY, ORANGE, TEAL, button, canvas, instance, label, mesh, obj,  # noqa: E402
                      panel, rect, write_scene)

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "scenes" / "WeaponsRange.json"

STEEL = "#5d646e"
DARK = "#2b2f36"
OLIVE = "#5b6440"
BRASS = [0.95, 0.72, 0.3, 1]

# ---------------------------------------------------------------------------------------------------------
# The range


def solid(name, position, scale, color=None, material=None, surface=None, shape="Box", rotation=None, oid=None):
    """A fixed block with a box collider; `surface` names its physics material (what its holes look like)."""
    comps = [{"type": "BoxCollider"}, mesh(shape, color, material)]
    if surface:
        comps.append({"type": "PhysicMaterial", "material": surface})
    return obj(name, oid, position=position, rotation=rotation, scale=scale, components=comps)


def stand(name, x, z, board, board_scale, board_color, board_material, surface):
    """A target board on two steel posts."""
    width = board_scale[0]
    posts = [solid(f"{name}Post{i + 1}", [x + side * (width / 2 + 0.12), 1.3, z], [0.2, 2.6, 0.2], STEEL)
             for i, side in enumerate((-1, 1))]
    face = solid(name, [x, 1.55, z], board_scale, board_color, board_material, surface, oid=board)
    return posts + [face]


def range_ground():
    ground = obj("Ground", position=[0, -0.5, 18], scale=[90, 1, 100],
                 components=[{"type": "BoxCollider"}, mesh("Box", None, "Ground"),
                             {"type": "PhysicMaterial", "material": "Ground"}])
    firing_line = obj("FiringLine", position=[0, 0.015, 3], scale=[30, 0.02, 0.25], components=[mesh("Box", "#f2c230")])
    lanes = [obj(f"LaneMark{i + 1}", position=[x, 0.012, 20], scale=[0.12, 0.02, 34], components=[mesh("Box", "#d8d2c4")])
             for i, x in enumerate((-15.75, -11.25, -6.75, -2.25, 2.25, 6.75, 11.25, 15.75))]
    walls = [solid("BackWall", [0, 3, 42], [60, 6, 1.5], material="Concrete"),
             solid("WallWest", [-28, 2, 20], [1.5, 4, 46], material="Concrete"),
             solid("WallEast", [28, 2, 20], [1.5, 4, 46], material="Concrete")]
    return [ground, firing_line] + lanes + walls


LANES = {"crates": -13.5, "metal": -9, "wood": -4.5, "stone": 0, "dummy1": 4.5, "dummy2": 9, "barrels": 13.5}


def targets():
    """Down seven lanes from the left: a stack of crates, boards of metal, wood and stone, two training
    dummies and a cluster of red barrels; the crates and barrels stand further out, where nothing is in front
    of them."""
    first = (stand("MetalPlate", LANES["metal"], 11, "metalPlate", [3, 2.2, 0.15], None, "Metal", "Metal") +
             stand("WoodBoard", LANES["wood"], 11, "woodBoard", [3, 2.2, 0.2], None, "RangeWood", "Wood") +
             [solid("StoneBlock", [LANES["stone"], 1.3, 11], [3, 2.6, 1.4], None, "Concrete", "Stone", oid="stoneBlock")])
    dummies = [instance("RangeDummy", "dummy1", "Dummy 1", position=[LANES["dummy1"], 0, 11], rotation=[0, 180, 0]),
               instance("RangeDummy", "dummy2", "Dummy 2", position=[LANES["dummy2"], 0, 11], rotation=[0, 180, 0])]
    x, z = LANES["crates"], 20
    crates = [instance("RangeCrate", "crate1", "Crate 1", position=[x - 0.7, 0, z], rotation=[0, 8, 0]),
              instance("RangeCrate", "crate2", "Crate 2", position=[x + 0.7, 0, z + 0.2], rotation=[0, -6, 0]),
              instance("RangeCrate", "crate3", "Crate 3", position=[x, 1.22, z + 0.1], rotation=[0, 15, 0])]
    x = LANES["barrels"]
    barrels = [instance("RangeBarrel", f"barrel{i + 1}", f"Red Barrel {i + 1}", position=[x + dx, 0, z + dz])
               for i, (dx, dz) in enumerate(((-0.6, 0), (0.5, 0.3), (-0.1, 1.1), (1.0, 1.4)))]
    return first + dummies + crates + barrels


BREAKABLES = ["dummy1", "dummy2", "crate1", "crate2", "crate3", "barrel1", "barrel2", "barrel3", "barrel4"]


def mood():
    return [obj("Scene Settings", "look", components=[
        {"type": "RenderSettings", "skyColor": [0.3, 0.46, 0.7], "horizonColor": [0.82, 0.78, 0.7],
         "groundColor": [0.3, 0.29, 0.26], "ambientColor": [0.38, 0.38, 0.42], "fog": True,
         "fogColor": [0.8, 0.78, 0.74], "fogMode": "Linear", "fogStart": 45, "fogEnd": 140}]),
        obj("Sun", "sun", position=[0, 20, 0], rotation=[52, -28, 0], components=[
            {"type": "Light", "lightType": "Directional", "color": [1, 0.94, 0.84], "intensity": 1.15}])]


# ---------------------------------------------------------------------------------------------------------
# The weapons: models on the mech's right shoulder, with their muzzles, flashes and casings


def part(name, position, scale, color=None, material=None, shape="Box", rotation=None):
    return obj(name, position=position, rotation=rotation, scale=scale, components=[mesh(shape, color, material)])


def muzzle(oid, z, flash_color):
    flash = {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.1, "startLifetime": 0.09,
             "lifetimeVariation": 0.4, "startSpeed": 7, "speedVariation": 0.5, "startSize": 0.5, "sizeVariation": 0.4,
             "startColor": flash_color, "colorOverLifetime": True, "endColor": [1, 0.4, 0.1, 0], "endSize": 0.2,
             "rateOverTime": 0, "shape": "Cone", "angle": 16, "radius": 0.05, "blend": "Additive", "maxParticles": 60}
    light = {"type": "Light", "enabled": False, "lightType": "Point", "color": flash_color[:3], "intensity": 3,
             "range": 6}
    return obj("Muzzle", oid, position=[0, 0, z], components=[flash],
               children=[obj("FlashLight", oid + "Light", components=[light])])


def casings(oid, position):
    return obj("Casings", oid, position=position, rotation=[-30, 90, 0], components=[
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "startLifetime": 0.9, "startSpeed": 3.2,
         "speedVariation": 0.3, "startSize": 0.09, "startColor": BRASS, "gravityModifier": 1.4, "rateOverTime": 0,
         "shape": "Cone", "angle": 18, "radius": 0.02, "blend": "Alpha", "maxParticles": 40}])


def model(children):
    return obj("Model", children=children)


def autocannon_model():
    return [model([
        part("Receiver", [0, 0, 0.05], [0.26, 0.24, 0.62], DARK),
        part("Drum", [-0.2, -0.02, -0.05], [0.28, 0.11, 0.28], STEEL, shape="Cylinder", rotation=[0, 0, 90]),
        part("Barrel", [0, 0.02, 0.62], [0.09, 0.3, 0.09], STEEL, shape="Cylinder", rotation=[90, 0, 0]),
        part("Brake", [0, 0.02, 0.96], [0.15, 0.06, 0.15], DARK, shape="Cylinder", rotation=[90, 0, 0]),
        muzzle("autocannonMuzzle", 1.05, [1, 0.8, 0.45, 1]),
        casings("autocannonCasings", [0.16, 0.02, 0.05])])]


def rocket_model():
    return [model([
        part("Tube", [0, 0, 0.15], [0.34, 0.62, 0.34], OLIVE, shape="Cylinder", rotation=[90, 0, 0]),
        part("Rim", [0, 0, 0.77], [0.4, 0.03, 0.4], DARK, shape="Cylinder", rotation=[90, 0, 0]),
        part("Sight", [0.2, 0.16, 0.1], [0.06, 0.12, 0.22], DARK),
        part("Grip", [0, -0.22, 0.0], [0.1, 0.2, 0.12], DARK),
        muzzle("rocketsMuzzle", 0.85, [1, 0.7, 0.35, 1])])]


def beam_model():
    rings = [part(f"Coil{i + 1}", [0, 0, 0.18 + 0.16 * i], [0.3, 0.025, 0.3], None, "ShotGlow", shape="Cylinder",
                  rotation=[90, 0, 0]) for i in range(3)]
    return [model([
        part("Body", [0, 0, 0.1], [0.24, 0.24, 0.64], "#3a4452"),
        *rings,
        part("Lens", [0, 0, 0.7], [0.16, 0.16, 0.16], None, "ShotGlow", shape="Sphere"),
        muzzle("beamMuzzle", 0.78, [0.45, 0.9, 1, 1])])]


def burst_model():
    barrels = [part(f"Barrel{i + 1}", [side * 0.07, 0, 0.6], [0.08, 0.48, 0.08], STEEL, shape="Cylinder",
                    rotation=[90, 0, 0]) for i, side in enumerate((-1, 1))]
    return [model([
        part("Body", [0, 0, 0.05], [0.3, 0.26, 0.56], "#4a3b30"),
        part("Shroud", [0, 0.0, 0.42], [0.26, 0.16, 0.3], DARK),
        *barrels,
        muzzle("burstMuzzle", 1.1, [1, 0.75, 0.4, 1]),
        casings("burstCasings", [0.18, 0.02, 0.0])])]


def effects(prefix, sound, volume=0.8):
    return {"muzzle": prefix + "Muzzle", "flash": prefix + "Muzzle", "flashCount": 14, "flashLight": prefix + "MuzzleLight",
            "fireSound": sound, "emptySound": "click", "volume": volume}


HOLE_GROUPS = [
    {"tag": "", "physicMaterial": "Metal", "bulletHole": {"decal": "HoleMetal", "size": 40}},
    {"tag": "", "physicMaterial": "Wood", "bulletHole": {"decal": "HoleWood", "size": 40}},
    {"tag": "", "physicMaterial": "Stone", "bulletHole": {"decal": "HoleStone", "size": 40}},
    {"tag": "", "physicMaterial": "Ground", "bulletHole": {"decal": "HoleGround", "size": 40}},
    {"tag": "Everything", "bulletHole": {"decal": "HoleStone", "size": 30}},
]

WEAPONS = [
    ("autocannon", "AUTOCANNON", {
        "delivery": "Hitscan",
        "fire": {"mode": "Automatic", "rate": 10},
        "magazine": {"size": 30, "carried": 150, "reloadTime": 1.6, "reloadSound": "reload",
                     "reloadTrigger": "Reload", "cancelTrigger": "CancelReload"},
        "spread": {"min": 0.35, "max": 4.5, "perShot": 0.45, "recovery": 7},
        "recoil": {"kick": 0.45, "kickAside": 0.25, "shake": 0.03, "push": 0.12},
        "hitscan": {"range": 150, "damage": 9, "force": 4, "holes": "camera", "sparks": "sparks", "sparkCount": 9,
                    "tracers": ["tracer1", "tracer2"], "tracerTime": 0.05},
        "effects": dict(effects("autocannon", "autocannon"), casings="autocannonCasings"),
    }, autocannon_model, "WeaponReload"),
    ("rockets", "ROCKET LAUNCHER", {
        "delivery": "Launch",
        "fire": {"mode": "Single", "rate": 1.25},
        "magazine": {"size": 4, "carried": 12, "reloadTime": 2.4, "reloadSound": "reload",
                     "reloadTrigger": "Reload", "cancelTrigger": "CancelReload"},
        "spread": {"min": 0.2, "max": 1.5, "perShot": 0.6, "recovery": 2},
        "recoil": {"kick": 2.5, "kickAside": 0.4, "shake": 0.22, "push": 1.6},
        "launch": {"speed": 36, "gravity": 0.12, "lifetime": 4, "radius": 0.22, "damage": 35, "look": "RangeRocket",
                   "impact": "RocketBlast", "maxInFlight": 3},
        "effects": effects("rockets", "rocket_launch", 1),
    }, rocket_model, "LauncherReload"),
    ("beam", "BEAM", {
        "delivery": "Beam",
        "magazine": {"size": 0},
        "recoil": {"kick": 0, "kickAside": 0, "shake": 0.12},
        "beam": {"range": 70, "width": 0.14, "damagePerSecond": 45, "force": 5,
                 "heat": {"risePerSecond": 0.28, "coolPerSecond": 0.4, "resumeAt": 0.3},
                 "look": "beamLook", "glow": "beamGlow", "burns": {"decal": "BeamBurn", "size": 40},
                 "burnEvery": 0.1, "overheatSound": "overheat"},
        "effects": {"muzzle": "beamMuzzle", "volume": 0.8},
    }, beam_model, None),
    ("burst", "BURST CANNON", {
        "delivery": "Hitscan",
        "fire": {"mode": "Burst", "rate": 14, "burstCount": 3, "burstPause": 0.35},
        "magazine": {"size": 18, "carried": 90, "reloadTime": 1.6, "reloadSound": "reload",
                     "reloadTrigger": "Reload", "cancelTrigger": "CancelReload"},
        "spread": {"min": 0.25, "max": 3, "perShot": 0.5, "recovery": 5},
        "recoil": {"kick": 0.9, "kickAside": 0.3, "shake": 0.06, "push": 0.3},
        "hitscan": {"range": 150, "damage": 16, "force": 7, "holes": "camera", "sparks": "sparks", "sparkCount": 12,
                    "tracers": ["tracer3"], "tracerTime": 0.05},
        "effects": dict(effects("burst", "burst_shot"), casings="burstCasings"),
    }, burst_model, "WeaponReload"),
]

def weapon_objects():
    out = []
    for oid, name, tuning, make_model, reload_anim in WEAPONS:
        comps = [dict({"type": "Weapon", "displayName": name, "aimCamera": "camera", "owner": "player",
                       "turnToAim": True, "turnSpeed": 720}, **tuning)]
        if reload_anim:
            comps.append({"type": "Animator", "controller": reload_anim})
            comps[0]["effects"] = dict(comps[0]["effects"], animator=oid)
        out.append(obj(name.title().replace(" ", ""), oid, active=oid == "autocannon", components=comps,
                       children=make_model()))
    return out


def player():
    mount = obj("WeaponMount", "mount", position=[0.62, 2.05, 0.12], children=weapon_objects())
    return instance("Mech_Howler", "player", "Howler", position=[0, 0, 0], layer=8,
                    components=[{"type": "MeleeInput", "pointerStrikes": False}], children=[mount])


def shared_effects():
    """What the weapons show away from their muzzles: the sparks of hits, the tracers' streaks, the beam and
    the glow where it burns."""
    sparks = obj("ImpactSparks", "sparks", components=[
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "startLifetime": 0.35, "lifetimeVariation": 0.5,
         "startSpeed": 5, "speedVariation": 0.6, "startSize": 0.14, "sizeVariation": 0.5,
         "startColor": [1, 0.85, 0.45, 1], "colorOverLifetime": True, "endColor": [1, 0.4, 0.1, 0], "endSize": 0.3,
         "gravityModifier": 0.8, "rateOverTime": 0, "shape": "Cone", "angle": 45, "radius": 0.05, "blend": "Additive",
         "maxParticles": 240}])
    tracers = [obj(f"Tracer{i + 1}", f"tracer{i + 1}", active=False, children=[
        obj("Streak", position=[0, 0, 0.5], scale=[0.035, 0.035, 1], components=[mesh("Box", None, "TracerGlow")])])
        for i in range(3)]
    beam = obj("BeamLook", "beamLook", active=False, components=[
        {"type": "AudioSource", "clip": "beam_hum", "loop": True, "playOnAwake": True, "volume": 0.55,
         "spatialBlend": 0.4, "minDistance": 4}], children=[
        # A cylinder is two units tall: half of it spans the beam's one unit of length.
        obj("Core", position=[0, 0, 0.5], rotation=[90, 0, 0], scale=[1, 0.5, 1],
            components=[mesh("Cylinder", None, "BeamCore")]),
        obj("Halo", position=[0, 0, 0.5], rotation=[90, 0, 0], scale=[2.6, 0.5, 2.6],
            components=[mesh("Cylinder", None, "BeamHalo")])])
    glow = obj("BeamGlow", "beamGlow", active=False, components=[
        {"type": "Light", "lightType": "Point", "color": [0.45, 0.9, 1], "intensity": 4, "range": 6},
        {"type": "ParticleSystem", "loop": True, "startLifetime": 0.3, "lifetimeVariation": 0.5, "startSpeed": 3.5,
         "speedVariation": 0.6, "startSize": 0.18, "sizeVariation": 0.5, "startColor": [0.6, 0.95, 1, 1],
         "colorOverLifetime": True, "endColor": [0.2, 0.5, 1, 0], "gravityModifier": 0.5, "rateOverTime": 90,
         "shape": "Cone", "angle": 70, "radius": 0.1, "blend": "Additive", "maxParticles": 80}])
    return [sparks] + tracers + [beam, glow]


def camera():
    return obj("Main Camera", "camera", tag="MainCamera", position=[0, 4, -6], rotation=[15, 0, 0], components=[
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": 300},
        # Pitched so the centre of the view meets the first row of targets down the lane the mech stands in.
        {"type": "ThirdPersonCamera", "target": "player", "state": {"startPitch": 5}},
        # After the follow camera, so its shake and kick sit on top of where the camera is put.
        {"type": "CameraShake"},
        {"type": "AudioListener"},
        {"type": "BulletHoles", "groups": HOLE_GROUPS}])


# ---------------------------------------------------------------------------------------------------------
# Interface

HELP = ["1 to 4 or the buttons: take a weapon",
        "Left mouse, E or FIRE: fire; hold it",
        "R, gamepad Back or RELOAD: reload",
        "Mouse: look; Q or right mouse: aim",
        "W A S D: move; Esc or MENU: menu",
        "Break the dummies, crates, barrels"]


def bar(name, oid, y, color, caption):
    """A thin bar with a caption on its left, in the weapon panel; its fill shows a share."""
    return obj(name, oid + "Meter", components=[rect((0, 0), (1, 0), (0.5, 0), (0, y), (-40, 22))], children=[
        label("Caption", caption, rect((0, 0), pos=(0, 0), size=(90, 22)), 16, bold=True, align="MiddleLeft"),
        obj("Track", components=[rect((0, 0), (1, 1), (0, 0.5), (92, 0), (-92, -6)),
                                 {"type": "Image", "color": [0.04, 0.05, 0.08, 0.9], "cornerRadius": 7}],
            children=[obj("Fill", oid, components=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-4, -4)),
                                                   {"type": "Image", "color": color, "fillAmount": 0, "cornerRadius": 5}])])])


def weapon_panel():
    # The reload bar and the heat bar share a row: a weapon that heats has no magazine to reload.
    return panel("WeaponPanel", "weaponPanel", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -12), (440, 104)), [
        label("Name", "AUTOCANNON", rect((0, 0), (1, 0), (0.5, 0), (0, 8), (-40, 34)), 24, "weaponName", True,
              "MiddleLeft", color="#ffd36b"),
        label("Ammo", "30 / 150", rect((0, 0), (1, 0), (0.5, 0), (0, 8), (-40, 34)), 30, "ammo", True, "MiddleRight"),
        label("Status", "", rect((0, 0), (1, 0), (0.5, 0), (0, 42), (-40, 24)), 18, "status", True, "MiddleCenter",
              color="#ff7b5c"),
        bar("Reload", "reloadFill", 72, [0.95, 0.75, 0.2, 1], "RELOAD"),
        bar("Heat", "heatFill", 72, [1, 0.35, 0.2, 1], "HEAT"),
    ], color=[0.08, 0.1, 0.14, 0.78], radius=16, blocks=False)


BUTTON_CAPTIONS = ["1  AUTOCANNON", "2  ROCKETS", "3  BEAM", "4  BURST"]


def weapon_buttons():
    """A row along the top from the left, clear of RESET and MENU on the right."""
    width, gap = 158, 10
    return [button(f"Weapon{i + 1}", BUTTON_CAPTIONS[i], rect((0, 0), pos=(16 + i * (width + gap), 16),
                                                               size=(width, 50)),
                   GREY, f"pick{oid}", [{"target": "hud", "op": "Select", "arg": i}], 18, radius=12)
            for i, (oid, *_rest) in enumerate(WEAPONS)]


def board():
    return panel("Board", "board", rect((1, 0), (1, 0), (1, 0), (-16, 80), (300, 84)), [
        label("TargetsCaption", "TARGETS STANDING", rect((0, 0), pos=(16, 10), size=(200, 30)), 17, bold=True,
              align="MiddleLeft"),
        label("Targets", f"{len(BREAKABLES)} / {len(BREAKABLES)}", rect((1, 0), pos=(-16, 10), pivot=(1, 0),
              size=(80, 30)), 22, "targetsLeft", True, "MiddleRight", color="#ffd36b"),
        label("PiecesCaption", "PIECES FLYING", rect((0, 0), pos=(16, 44), size=(200, 30)), 17, bold=True,
              align="MiddleLeft"),
        label("Pieces", "0", rect((1, 0), pos=(-16, 44), pivot=(1, 0), size=(80, 30)), 22, "pieces", True,
              "MiddleRight"),
    ], color=[0.08, 0.1, 0.14, 0.72], radius=14, blocks=False)


def help_panel():
    """Under the board on the right, where the range shows only its wall."""
    return panel("Help", "help", rect((1, 0), (1, 0), (1, 0), (-16, 176), (340, 244)), [
        label("Title", "WEAPONS RANGE", rect((0, 0), (1, 0), (0.5, 0), (0, 10), (-28, 30)), 20, bold=True,
              align="MiddleLeft"),
        *[label(f"Line{i + 1}", text, rect((0, 0), (1, 0), (0.5, 0), (0, 46 + 31 * i), (-28, 30)), 17,
                align="MiddleLeft") for i, text in enumerate(HELP)],
    ], color=[0.08, 0.1, 0.14, 0.7], radius=14, blocks=False)


def hud():
    top_right = [
        button("MenuButton", "MENU", rect((1, 0), (1, 0), (1, 0), (-16, 16), (140, 50)), GREY, "menuButton",
               [{"target": "hud", "op": "BackToMenu"}], 20, radius=12),
        button("ResetButton", "RESET", rect((1, 0), (1, 0), (1, 0), (-168, 16), (140, 50)), TEAL, "resetButton",
               [{"target": "hud", "op": "ResetRange"}], 20, radius=12),
    ]
    return canvas("HUD", "hud", 0, weapon_buttons() + top_right + [board(), help_panel(), weapon_panel()], extra=[
        {"type": "WeaponRack", "weapons": [w[0] for w in WEAPONS], "fireButton": "fireButton", "menuScene": "Menu"},
        {"type": "WeaponHud", "rack": "hud", "nameLabel": "weaponName", "ammoLabel": "ammo", "statusLabel": "status",
         "reloadBar": "reloadFill", "reloadMeter": "reloadFillMeter", "heatBar": "heatFill",
         "heatMeter": "heatFillMeter", "weaponButtons": [f"pick{w[0]}" for w in WEAPONS], "view": "camera"},
        {"type": "RangeBoard", "targets": BREAKABLES, "targetsLabel": "targetsLeft", "piecesLabel": "pieces"}])


def touch():
    """The touch controls: the stick to move, AIM and JUMP for the mech, FIRE (hold) and RELOAD for the
    weapon in hand."""
    def round_button(name, caption, oid, pos, size, color, on_click, kind="Button", font=20):
        return button(name, caption, rect((1, 1), (1, 1), (1, 1), pos, (size, size)), color, oid, on_click, font,
                      radius=size / 2, kind=kind)
    return canvas("TouchControls", "touch", 5, [
        obj("Stick", components=[rect((0, 1), (0, 1), (0, 1), (56, -48), (230, 230)), {"type": "TouchStick"}]),
        round_button("Fire", "FIRE", "fireButton", (-40, -48), 150, ORANGE, None, "HoldButton", 26),
        round_button("Reload", "RELOAD", "reloadButton", (-206, -40), 112, GOLD, [{"target": "hud", "op": "Reload"}],
                     font=18),
        round_button("Aim", "AIM", "aimButton", (-58, -216), 100, GREEN, [{"target": "touch", "op": "ToggleStrafe"}]),
        round_button("Jump", "JUMP", "jumpButton", (-196, -170), 90, BLUE, [{"target": "touch", "op": "Jump"}]),
    ], extra=[{"type": "TouchControlsLink"}])


def scene():
    objects = (mood() + range_ground() + targets() + [player()] + shared_effects() + [camera(), hud(), touch()])
    return {"description": "The weapons range: the Howler on a firing line with four weapons to try on its shoulder "
                           "(1 to 4: an autocannon, a rocket launcher, a beam and a burst cannon), boards of metal, "
                           "wood and stone and the ground showing their own holes, training dummies, crates and red "
                           "barrels that break apart and throw their pieces, the weapon's ammunition, reload and heat "
                           "in the HUD, a short help, MENU and RESET. Written by scripts/scenes/make_weapons_range.py; "
                           "edit that and run it again.",
            "objects": objects}


if __name__ == "__main__":
    sys.exit(write_scene(SCENE, scene(), __doc__.splitlines()[0]))
