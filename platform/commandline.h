#pragma once

// Answers --help and --version before anything of the game starts, without
// needing a display. Returns true when the program has answered and should end;
// every other argument is left to the toolkit as before.
bool AnswerCommandLine(int argc, char** argv);
