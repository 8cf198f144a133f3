#!/usr/bin/env python3
"""Writes assets/scenes/Battle.json, the battle at scale: the Howler alone on a wide plain against 1,000 attack
helicopters, 1,000 armed cars and 1,000 enemy fighters at once, wired to a game manager as a level is (the
mission, the kills and score on the HUD, pause, the won and failed panels).

    python3 scripts/scenes/make_battle_scene.py          # writes the scene beside the other scenes
    python3 scripts/scenes/make_battle_scene.py --check  # fails when the written scene is out of date

Open it with `./run --scene Battle`; F3 shows the frame time. Edit this script and run it again rather than the
JSON.
"""

import math
import random
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the tree: leave no cache beside the generators
from builders import (CENTER, FILL, GREEN, GREY, ORANGE, button, button_row, canvas, instance, label, mesh,  # noqa: E402
                      obj, panel, rect, switch, switchable, title, write_scene)

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "scenes" / "Battle.json"

COUNT = 1000  # of each kind of enemy
HALF = 160.0  # the plain runs this far from the mech each way
MISSION = (f"{COUNT} helicopters, {COUNT} armed cars and {COUNT} fighters are closing in. Hold the plain: "
           "take down as many as you can.")
PANEL_BUTTON_WIDTH = 170


def ring(rng, inner, outer):
    """A point on the ground between two distances from the centre, evenly over the ring's area."""
    angle = rng.uniform(0, 2 * math.pi)
    radius = math.sqrt(rng.uniform(inner * inner, outer * outer))
    return round(math.cos(angle) * radius, 2), round(math.sin(angle) * radius, 2)


def facing_centre(x, z):
    return [0, round(math.degrees(math.atan2(-x, -z)), 1), 0]


def enemies():
    rng = random.Random(22)
    out = []
    for i in range(COUNT):  # high over the far ring, where they arm and close in
        x, z = ring(rng, 90, 150)
        out.append(instance("AttackHelicopter", name=f"Helicopter {i + 1}", position=[x, round(rng.uniform(24, 32), 2), z],
                            rotation=facing_centre(x, z)))
    for i in range(COUNT):  # on the plain between the fighters and the helicopters
        x, z = ring(rng, 45, 140)
        out.append(instance("ArmedCar", name=f"Armed Car {i + 1}", position=[x, 0, z], rotation=facing_centre(x, z)))
    for i in range(COUNT):  # the nearest within their sight of the mech, the rest coming on
        x, z = ring(rng, 8, 40)
        out.append(instance("Fighter", name=f"Fighter {i + 1}", position=[x, 0, z], rotation=facing_centre(x, z),
                            components=[{"type": "EnemyKillReport"}]))
    return out


def plain():
    ground = obj("Ground", position=[0, -0.5, 0], scale=[2 * HALF, 1, 2 * HALF],
                 components=[{"type": "BoxCollider"}, {"type": "NavWalkable"},
                             mesh("Box", "#8a7f69", "Ground")])
    mood = [obj("Mood", components=[
        {"type": "RenderSettings", "skyColor": [0.55, 0.5, 0.46], "horizonColor": [0.9, 0.74, 0.56],
         "groundColor": [0.34, 0.3, 0.26], "ambientColor": [0.42, 0.38, 0.36], "fog": True,
         "fogColor": [0.86, 0.72, 0.58], "fogMode": "Linear", "fogStart": 60, "fogEnd": 260}]),
        obj("Sun", position=[0, 30, 0], rotation=[38, 140, 0], components=[
            {"type": "Light", "lightType": "Directional", "color": [1, 0.88, 0.74], "intensity": 1.1,
             "shadows": True}])]
    start = obj("Start", "start", position=[0, 0, 0])
    return obj("Battlefield", "battlefield", children=mood + [ground, start] + enemies())


def mech():
    return instance("Mech_Howler", "mech", "Howler", active=False, position=[0, 0, 0],
                    components=[{"type": "RampageHit"},
                                {"type": "HitSounds", "RPunch": "punch_right", "LPunch": "punch_left",
                                 "RKick": "kick_heavy"}])


def camera():
    return obj("FightCamera", "fightCamera", tag="MainCamera", position=[0, 4, -6], rotation=[15, 0, 0],
               components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400},
                           {"type": "ThirdPersonCamera"}, {"type": "AudioListener"},
                           {"type": "CameraRayCaster", "crosshair": "crosshair", "Bullet": "PlayerShot",
                            "attackClip": "shot"}])


def hud():
    def counter(name, caption, y, value_id, target_id, color):
        return [label(name + "Label", caption, rect((0, 0), pos=(16, y), size=(96, 32)), 22, bold=True,
                      align="MiddleLeft"),
                label(name + "Value", "0", rect((0, 0), pos=(110, y), size=(80, 32)), 24, value_id, True,
                      "MiddleRight", color=color),
                label(name + "Slash", "/", rect((0, 0), pos=(192, y), size=(20, 32)), 24),
                label(name + "Target", "0", rect((0, 0), pos=(214, y), size=(80, 32)), 24, target_id, True,
                      "MiddleLeft")]
    status = panel("Status", "status", rect((0, 0), (0, 0), (0, 0), (16, 16), (310, 100)),
                   counter("Kills", "KILLS", 14, "killedEnemiesTxt", "totalEnemiesTxt", "#ffffff") +
                   counter("Score", "SCORE", 54, "levelScoreTxt", "totalScoreTxt", "#ffd36b"),
                   color=[0.08, 0.1, 0.14, 0.72], radius=16, blocks=False)
    pause = button("PauseButton", "Pause", rect((1, 0), (1, 0), (1, 0), (-16, 16), (96, 52)), GREY, "pauseButton",
                   None, 18, active=False, radius=12)
    return canvas("HUD", "hud", 0, [status, pause])


def panels():
    instruction = panel("InstructionPanel", "instructionPanel", CENTER, [
        title("THE BATTLE"),
        label("InstructionText", "", rect((0, 0), (1, 0), (0.5, 0), (0, 96), (-80, 170)), 28, "instructionText",
              align="UpperLeft"),
        *button_row([("OKButton", "OK", GREEN, "b19", [switch("miniMap", True)])], width=PANEL_BUTTON_WIDTH),
    ], active=True)
    pause = panel("LevelPausePanel", "levelPausePanel", CENTER, [
        title("PAUSED"),
        *button_row([("ResumeButton", "Resume", GREEN, "b7", None), ("RestartButton", "Restart", ORANGE, "b3", None),
                     ("MenuButton", "Menu", GREY, "b4", None)], width=PANEL_BUTTON_WIDTH),
    ], active=False)
    ended = [panel(name, oid, CENTER, [
        title(caption),
        *button_row([("RestartButton", "Fight again", ORANGE, restart, None), ("MenuButton", "Menu", GREY, menu, None)],
                    width=PANEL_BUTTON_WIDTH),
    ], active=False) for name, oid, caption, restart, menu in (("LevelUpPanel", "levelUpPanel", "THE PLAIN IS YOURS",
                                                                "b6", "b5"),
                                                               ("LevelFailPanel", "levelFailPanel", "THE MECH HAS FALLEN",
                                                                "b1", "b2"))]
    fade = panel("FadePanel", "fadePanel", FILL, [], color=[0, 0, 0, 1], radius=0, active=False)
    return [canvas("Panels", "panels", 10, [instruction, pause] + ended), canvas("Fade", "fade", 30, [fade])]


# The game manager's panels, buttons and labels that the battle has no use for (revive, rate, tutorial,
# sponsored panels, the vehicle and ally): they stay hidden under this inactive holder, so the manager finds
# every part it switches and nothing of it shows.
UNUSED_BUTTONS = [0, 8, 9, 10, 11, 12, 13, 14, 15]


def unused():
    parts = [obj(name, oid) for name, oid in (("RevivePanel", "revivePanel"), ("SettingPanel", "settingPanel"),
                                              ("TutorialPanel", "tutorialPanel"), ("CustomRate", "customRate"),
                                              ("NativePanel", "nativePnl"), ("AdmobNativePanel", "admobNativePnl"))]
    parts += [obj(f"Button{i}", f"b{i}", components=[rect((0, 0)), {"type": "Button"}]) for i in UNUSED_BUTTONS]
    parts += [obj(name, oid, components=[rect((0, 0)), {"type": "Button"}])
              for name, oid in (("StoreButton", "storeButton"), ("SettingsButton", "settingsButton"),
                                ("SpecialButton", "attack"))]
    parts.append(obj("FinalScoreText", "finalScoreText", components=[rect((0, 0)), {"type": "Text"}]))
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
        "FightCamera": "fightCamera", "instructionText": "instructionText", "levelScoreTxt": "levelScoreTxt",
        "totalScoreTxt": "totalScoreTxt", "finalScoreText": "finalScoreText", "totalEnemiesTxt": "totalEnemiesTxt",
        "KilledEnemiesTxt": "killedEnemiesTxt",
        "playerData": [{"Name": "The battle", "Instruction": MISSION, "Level": "battlefield",
                        "LevelStartPosition": "start", "totalEnemiesToKill": 3 * COUNT, "totalScoreToDo": 0}],
        "Player": ["mech"],
        "PanelButtons": buttons,
        "attackButton": "attack",
        "clips": ["win", "hit1", "hit2", "shot", "explosion"],
        "stringShowTime": 0.01,
        "ExplosionPrefab": "Explosion",
    }
    return obj("Music", "music", components=[
        {"type": "AudioSource", "clip": "music_level", "loop": True, "playOnAwake": True, "volume": 0.35,
         "group": "Music"}],
        children=[obj("GameManager", "gm", components=[{"type": "AudioSource", "playOnAwake": False}, manager])])


def scene():
    minimap = switchable(obj("MiniMap", "miniMap", active=False, components=[{"type": "MiniMap", "defaultHeight": 120}]))
    controls = instance("TouchControls", "mainControls", "MainControls", active=False,
                        components=[{"type": "FireControl", "shooter": "fightCamera"}])
    objects = [game_manager(), plain(), mech(), camera(), hud(), controls] + panels() + [unused(), minimap]
    return {"description": f"The battle at scale: the Howler on a wide plain against {COUNT} attack helicopters, "
                           f"{COUNT} armed cars and {COUNT} fighters at once, wired to a game manager as a level is. "
                           "Written by scripts/scenes/make_battle_scene.py; edit that and run it again.",
            "objects": objects}


if __name__ == "__main__":
    sys.exit(write_scene(SCENE, scene(), __doc__.splitlines()[0]))
