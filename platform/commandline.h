#pragma once

#include <QString>
#include <functional>
#include <optional>

// Answers --help and --version before anything of the game starts, without
// needing a display. Returns true when the program has answered and should end;
// every other argument is left to the toolkit as before.
bool AnswerCommandLine(int argc, char** argv);

// quintra --export-csv FILE: runs `exportCsv` with FILE under a plain
// application (no display needed, in the desktop's language) and gives its exit
// code; nothing when the option is not there.
std::optional<int> AnswerExport(int argc, char** argv,
                                const std::function<int(const QString&)>& exportCsv);

// Tells the player, in the desktop's language, that the game found no display
// and how to start it under a virtual one; gives the exit code.
int TellNoDisplay(int argc, char** argv);
