#include "app/edition.h"
#include "gui/application.h"

int main(int argc, char* argv[]) { return RunProgram(argc, argv, kKabrimet); }
