// The checks that `expect` lines of a scripted play-through can make of the game's stored state:
//   expect setting <key> <value>              a stored setting (integers in decimal, texts as stored)
//   expect cash <amount>                      the "cash" balance of the currency store
//   expect level <n> [stars <s>] [unlocked|locked]   level n in the save file "LevelData.dat"
//   expect label <object path> <text>         the text of an active label ("Canvas/HUD/Kills")
//   expect shown|hidden <object path>         whether it shows (active, under no canvas switched off;
//                                             an object that does not exist is hidden)
//   expect heading <degrees> [<tolerance>]    the main camera's compass heading (0 along +z, 90 along +x)
//   expect log <text>                         a line logged earlier in this run contains the text
// The run keeps no more of its log than the texts its `expect log` lines look for and whether each was
// seen, however much it logs.
#pragma once

namespace ih {

class InputScript;
class Runtime;

// Starts watching the log for the texts of the script's `expect log` lines: before anything of the run
// is logged.
void WatchLogForScript(Runtime& runtime, const InputScript& script);
// Sets up the checks; the input system must be there.
void AddScriptedChecks(Runtime& runtime);

}  // namespace ih
