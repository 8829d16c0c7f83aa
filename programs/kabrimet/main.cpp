/*
 * Runs the common program entry with the Kabrimet edition as its game.
 */
#include "app/edition.h"
#include "app/program_objects.h"

int main(int argc, char* argv[]) { return RunProgram(argc, argv, kKabrimet); }
