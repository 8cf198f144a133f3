#!/usr/bin/env python3
"""Writes assets/scenes/BikeSample.json, the hover-bike course: a walled proving ground with a run-up, two
ramps to jump, crates and barrels to smash, the Howler on foot beside the parked bike, the RIDE and EXIT
switch of the level's game manager, the bike's chase camera and controls, and a score to reach.

    python3 scripts/scenes/make_bike_sample.py          # writes the scene beside the other scenes
    python3 scripts/scenes/make_bike_sample.py --check  # fails when the written scene is out of date

The course is wired as a level is: a MyGameManager with its mission, panels, fade and vehicle switch, so it
shows the bike exactly as a level scene carries it. Edit this script and run it again rather than the JSON.
"""

import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the tree: leave no cache beside the generators
from builders import (CENTER, FILL, GOLD, GREEN, GREY, ORANGE, TEAL, bike_camera, bike_controls, button,  # noqa: E402
                      button_row, canvas, gm_call, instance, label, mesh, obj, panel, rect, switch, switchable,
                      key_hint, title, with_components, write_scene)

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "scenes" / "BikeSample.json"

HALF = 60.0  # the walls stand on this line
SCORE_TARGET = 40
MISSION = ("Press RIDE to take the hover-bike. Jump the ramp and ride through the crates: smash them for "
           f"{SCORE_TARGET} points.")
PANEL_BUTTON_WIDTH = 170


def solid(name, position, scale, color=None, material=None, shape="Box", rotation=None):
    return obj(name, position=position, rotation=rotation, scale=scale,
               components=[{"type": "BoxCollider"}, mesh(shape, color, material)])


# ---------------------------------------------------------------------------------------------------------
# The course


def ramp(name, centre_x, top_z, length, height, width, facing):
    """A ramp rising towards its top edge at `top_z`, for a bike riding towards +z (facing 1) or -z (-1)."""
    angle = math.degrees(math.atan2(height, length))
    slope = math.hypot(length, height)
    thickness = 0.6
    direction = 1 if facing > 0 else -1
    # The slab's middle sits half its slope back from the top edge, half its thickness under the surface.
    a = math.radians(angle)
    cz = top_z - direction * (slope / 2) * math.cos(a) + direction * (thickness / 2) * math.sin(a)
    cy = height / 2 - (thickness / 2) * math.cos(a)
    surface = obj(name, position=[centre_x, round(cy, 3), round(cz, 3)], rotation=[round(-direction * angle, 2), 0, 0],
                  scale=[width, thickness, round(slope, 3)],
                  components=[{"type": "BoxCollider"}, mesh("Box", "#d8a23a", "Concrete")],
                  children=[obj("Chevron", position=[0, 0.52, 0.25 * direction], scale=[0.5, 0.05, 0.04],
                                components=[mesh("Box", "#20242b")])])
    # The drop behind the top edge is a wall down to the ground.
    back = solid(name + "Back", [centre_x, height / 2 - 0.05, top_z + direction * 0.35], [width, height - 0.1, 0.7],
                 "#8a7d6a", "Concrete")
    return [surface, back]


def course():
    # The ground runs on past the walls, so the mini-map shows land beyond them rather than the void.
    ground = obj("Ground", position=[0, -0.5, 0], scale=[2 * HALF + 80, 1, 2 * HALF + 80],
                 components=[{"type": "BoxCollider"}, mesh("Box", "#7d8a78", "Ground")])
    walls = []
    for name, pos, scale in (("WallNorth", [0, 1.5, HALF + 0.5], [2 * HALF + 2, 3, 1]),
                             ("WallSouth", [0, 1.5, -HALF - 0.5], [2 * HALF + 2, 3, 1]),
                             ("WallEast", [HALF + 0.5, 1.5, 0], [1, 3, 2 * HALF]),
                             ("WallWest", [-HALF - 0.5, 1.5, 0], [1, 3, 2 * HALF])):
        walls.append(solid(name, pos, scale, material="Concrete"))
    # The run-up: a painted lane from the start to the first ramp, with kerb blocks on both sides.
    lane = [obj("Lane", position=[0, 0.01, -30], scale=[6, 0.02, 44], components=[mesh("Box", "#3b4048")])]
    for i in range(10):
        z = -50 + i * 4.4
        lane.append(obj(f"LaneMark{i + 1}", position=[0, 0.025, z], scale=[0.35, 0.02, 2],
                        components=[mesh("Box", "#f2f2ee")]))
        for side in (-1, 1):
            lane.append(obj(f"Kerb{'L' if side < 0 else 'R'}{i + 1}", position=[side * 3.4, 0.12, z], scale=[0.4, 0.24, 2],
                            components=[mesh("Box", "#d23b2a" if i % 2 else "#f2f2ee")]))
    ramps = ramp("RampNorth", 0, -6, 9, 2.8, 7, +1) + ramp("RampEast", 36, 10, 8, 2.4, 7, -1)
    # Landing zone of the first jump, then the crates to ride through.
    pad = [obj("LandingPad", position=[0, 0.015, 10], scale=[10, 0.02, 14], components=[mesh("Box", "#5b6470")])]
    smash = []
    for i, (x, z, yaw) in enumerate(((-1.2, 18, 0), (1.0, 22, 20), (-0.6, 26, 10), (1.4, 30, 35), (0, 34, 0))):
        smash.append(instance("Crate", name=f"Crate{i + 1}", position=[x, 0.6, z], rotation=[0, yaw, 0]))
    for i, (x, z) in enumerate(((36, -6), (34.5, -10), (37.5, -10), (-20, 20), (-22, 24))):
        smash.append(instance("Barrel", name=f"Barrel{i + 1}", position=[x, 0.6, z]))
    for i, (x, z, yaw) in enumerate(((36, 24, 0), (33, 30, 15), (39, 30, -10), (-28, -24, 0), (-24, -30, 25))):
        smash.append(instance("Crate", name=f"Crate{i + 6}", position=[x, 0.6, z], rotation=[0, yaw, 0]))
    # Pillars to weave round on the way back.
    pillars = [solid(f"Pillar{i + 1}", [x, 2, z], [1.6, 4, 1.6], "#9aa3ad", "Concrete", "Cylinder")
               for i, (x, z) in enumerate(((-14, 40), (-20, 30), (-14, 20), (-20, 10), (-14, 0)))]
    mood = [obj("Mood", components=[
        {"type": "RenderSettings", "skyColor": [0.38, 0.56, 0.8], "horizonColor": [0.84, 0.86, 0.84],
         "groundColor": [0.3, 0.32, 0.3], "ambientColor": [0.38, 0.4, 0.44], "fog": True,
         "fogColor": [0.78, 0.82, 0.86], "fogMode": "Linear", "fogStart": 50, "fogEnd": 160}]),
        obj("Sun", position=[0, 20, 0], rotation=[50, -35, 0], components=[
            {"type": "Light", "lightType": "Directional", "color": [1, 0.95, 0.86], "intensity": 1.15,
             "shadows": True}])]
    start = obj("Start", "start", position=[0, 0, -52])
    return obj("Course", "course", children=mood + [ground] + walls + lane + ramps + pad + smash + pillars + [start])


def mech():
    return instance("Mech_Howler", "mech", "Howler", active=False, position=[0, 0, -52],
                    components=[{"type": "RampageHit"},
                                {"type": "HitSounds", "RPunch": "punch_right", "LPunch": "punch_left",
                                 "RKick": "kick_heavy"}])


def bike():
    rider = instance("BikerMan", "bikerMan", "BikerMan", tag="mPlayer", active=False, position=[0, 1.38, -0.55])
    return instance("Bike", "bike", "Bike", position=[3.2, 0, -49], children=[rider])


def cameras():
    fight = obj("FightCamera", "fightCamera", tag="MainCamera", position=[0, 4, -58], rotation=[15, 0, 0],
                components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 300},
                            {"type": "ThirdPersonCamera"}, {"type": "AudioListener"},
                            {"type": "CameraRayCaster", "crosshair": "crosshair", "Bullet": "PlayerShot",
                             "attackClip": "shot"}])
    return [fight, bike_camera([3.2, 2.4, -56])]


# ---------------------------------------------------------------------------------------------------------
# Interface


def hud():
    score = panel("Score", "score", rect((0, 0), (0, 0), (0, 0), (16, 16), (300, 64)), [
        label("ScoreLabel", "SCORE", rect((0, 0), pos=(16, 14), size=(96, 36)), 22, bold=True, align="MiddleLeft"),
        label("LevelScoreTxt", "0", rect((0, 0), pos=(110, 14), size=(70, 36)), 26, "levelScoreTxt", True, "MiddleRight",
              color="#ffd36b"),
        label("ScoreSlash", "/", rect((0, 0), pos=(182, 14), size=(20, 36)), 26),
        label("TotalScoreTxt", "0", rect((0, 0), pos=(204, 14), size=(80, 36)), 26, "totalScoreTxt", True, "MiddleLeft"),
    ], color=[0.08, 0.1, 0.14, 0.72], radius=16, blocks=False)
    top_row = []
    for i, (oid, name, caption, color) in enumerate((("pauseButton", "PauseButton", "Pause", GREY),
                                                     ("storeButton", "StoreButton", "Store", GOLD),
                                                     ("settingsButton", "SettingsButton", "Keys", TEAL))):
        x = -16 - (2 - i) * 76
        top_row.append(button(name, caption, rect((1, 0), (1, 0), (1, 0), (x, 248), (68, 52)), color, oid, None, 15,
                              active=False, radius=12))
    side = [
        # The manager shows it with the mission's OK: a ride begun before it would leave the mech to appear
        # under the rider.
        key_hint(button("RideButton", "RIDE", rect((0, 0), pos=(16, 96), size=(132, 54)), GOLD, "forSit",
                        [gm_call("PlayerSwitch", 1)], 22, active=False), "Ride"),
        key_hint(button("ExitBikeButton", "EXIT", rect((0, 0), pos=(16, 96), size=(132, 54)), ORANGE, "forExit",
                        [gm_call("PlayerSwitch", 0)], 22, active=False), "Ride"),
    ]
    return canvas("HUD", "hud", 0, [score] + top_row + side)


# The keys are the ones bound to the mech's actions (BoundKeyText), which drive the bike too.
KEYS = ["Throttle: {MoveForward*}, or {Run} (the left stick, GAS)",
        "Brake, then reverse: {MoveBack*}, or {Aim*} (BRAKE)",
        "Steer and lean: {MoveLeft} and {MoveRight} (the left stick, touch stick)",
        "Wheelie: {Jump} (WHEELIE)",
        "In the air: {MoveForward} and {MoveBack} tip the nose, {MoveLeft} and {MoveRight} roll",
        "RIDE ({Ride}) takes the bike, EXIT ({Ride}) steps off beside it"]


def panels():
    instruction = panel("InstructionPanel", "instructionPanel", CENTER, [
        title("HOVER-BIKE COURSE"),
        label("InstructionText", "", rect((0, 0), (1, 0), (0.5, 0), (0, 96), (-80, 170)), 28, "instructionText",
              align="UpperLeft"),
        *button_row([("OKButton", "OK", GREEN, "b19", [switch("miniMap", True)])],
                    width=PANEL_BUTTON_WIDTH),
    ], active=True)
    keys = panel("SettingPanel", "settingPanel", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (760, 470)), [
        title("RIDING THE HOVER-BIKE", 34),
        *[with_components(label(f"Line{i + 1}", "", rect((0, 0), (1, 0), (0.5, 0), (0, 84 + 44 * i), (-60, 40)), 22,
                                align="MiddleLeft"), {"type": "BoundKeyText", "format": text})
          for i, text in enumerate(KEYS)],
        *button_row([("BackButton", "Back", GREEN, "keysBack", [gm_call("Resume")])], width=PANEL_BUTTON_WIDTH),
    ], active=False)
    pause = panel("LevelPausePanel", "levelPausePanel", CENTER, [
        title("PAUSED"),
        *button_row([("ResumeButton", "Resume", GREEN, "b7", None), ("RestartButton", "Restart", ORANGE, "b3", None),
                     ("MenuButton", "Menu", GREY, "b4", None)], width=PANEL_BUTTON_WIDTH),
    ], active=False)
    cleared = panel("LevelUpPanel", "levelUpPanel", CENTER, [
        title("COURSE CLEARED"),
        label("FinalScoreLabel", "Total score", rect((0.5, 0), pos=(-120, 150), pivot=(0.5, 0), size=(200, 36)), 26,
              align="MiddleRight"),
        label("FinalScoreText", "0", rect((0.5, 0), pos=(70, 150), pivot=(0.5, 0), size=(160, 36)), 30, "finalScoreText",
              True, "MiddleLeft", color="#ffd36b"),
        *button_row([("RestartButton", "Ride again", ORANGE, "b6", None), ("MenuButton", "Menu", GREY, "b5", None)],
                    width=PANEL_BUTTON_WIDTH),
    ], active=False)
    # The swap of RIDE and EXIT: the screen darkens to black by the swap (1.2 s) and clears again by the
    # time the panel goes (1.8 s later), so the player sees the change happen.
    fade = panel("FadePanel", "fadePanel", FILL, [], color=[0, 0, 0, 1], radius=0, active=False,
                 extra=[{"type": "FadeCurtain"}])
    return [canvas("Panels", "panels", 10, [instruction, keys, pause, cleared]), canvas("Fade", "fade", 30, [fade])]


# The game manager's panels and buttons that the course has no use for: the level's failure, revive, rate,
# tutorial and sponsored panels and their buttons. They stay hidden under this inactive holder, so the
# manager finds every part it switches and nothing of it shows.
UNUSED_BUTTONS = [0, 1, 2, 8, 9, 10, 11, 12, 13, 14, 15]


def unused():
    parts = [obj(name, oid) for name, oid in (("LevelFailPanel", "levelFailPanel"), ("RevivePanel", "revivePanel"),
                                              ("TutorialPanel", "tutorialPanel"), ("CustomRate", "customRate"),
                                              ("NativePanel", "nativePnl"), ("AdmobNativePanel", "admobNativePnl"))]
    parts += [obj(f"Button{i}", f"b{i}", components=[rect((0, 0)), {"type": "Button"}]) for i in UNUSED_BUTTONS]
    parts.append(obj("SpecialButton", "attack", components=[rect((0, 0)), {"type": "Button"}]))
    parts.append(obj("TotalEnemiesTxt", "totalEnemiesTxt", components=[rect((0, 0)), {"type": "Text"}]))
    return canvas("Unused", "unused", 0, parts, active=False)


def game_manager():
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
        "playerData": [{"Name": "Hover-bike course", "Instruction": MISSION, "Level": "course",
                        "LevelStartPosition": "start", "totalEnemiesToKill": 0, "totalScoreToDo": SCORE_TARGET}],
        "Player": ["mech"],
        "PanelButtons": buttons,
        "forSitButton": "forSit", "forExitButton": "forExit", "attackButton": "attack",
        "clips": ["win", "hit1", "hit2", "shot", "explosion"],
        "stringShowTime": 0.02,
        "ExplosionPrefab": "Explosion",
    }
    # The win sound plays on the parent's source, which carries the course's music until then.
    return obj("Music", "music", components=[
        {"type": "AudioSource", "clip": "music_level", "loop": True, "playOnAwake": True, "volume": 0.35,
         "group": "Music"}],
        children=[obj("GameManager", "gm", components=[{"type": "AudioSource", "playOnAwake": False}, manager])])


def scene():
    minimap = switchable(obj("MiniMap", "miniMap", active=False, components=[{"type": "MiniMap", "defaultHeight": 60}]))
    controls = instance("TouchControls", "mainControls", "MainControls", active=False,
                        components=[{"type": "FireControl", "shooter": "fightCamera"}])
    objects = ([game_manager(), course(), mech(), bike()] + cameras() +
               [hud(), controls, bike_controls()] + panels() + [unused(), minimap])
    return {"description": "The hover-bike course: a walled proving ground with two ramps, crates and barrels to "
                           "smash and pillars to weave round; the Howler beside the parked bike, RIDE and EXIT, the "
                           "bike's chase camera and controls, wired to a game manager as a level is. Written by "
                           "scripts/scenes/make_bike_sample.py; edit that and run it again.",
            "objects": objects}


if __name__ == "__main__":
    sys.exit(write_scene(SCENE, scene(), __doc__.splitlines()[0]))
