// The checks that `expect` lines of a scripted play-through can make of the game's stored state:
//   expect setting <key> <value>              a stored setting (integers in decimal, texts as stored)
//   expect cash <amount>                      the "cash" balance of the currency store
//   expect level <n> [stars <s>] [unlocked|locked]   level n in the save file "LevelData.dat"
//   expect label <object path> <text>         the text of an active label ("Canvas/HUD/Kills")
//   expect shown|hidden <object path>         whether it shows (active, under no canvas switched off;
//                                             an object that does not exist is hidden)
//   expect heading <degrees> [<tolerance>]    the main camera's compass heading (0 along +z, 90 along +x)
//   expect log <text>                         a line logged earlier in this run contains the text
#pragma once

namespace ih {

class Runtime;

void AddScriptedChecks(Runtime& runtime);

}  // namespace ih
