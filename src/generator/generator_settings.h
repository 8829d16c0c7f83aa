#pragma once

#include "app/edition.h"
#include "generator/generator_state.h"

// The pool, favourites and weights kept in the settings between runs
// ("Tablica" + n, "UlubioneTablica" + n, "UlubioneProcent" + n, and the same
// with "_1" for the bonus pool). Read at main window creation, written at close.
void LoadGeneratorSettings(const TEdition& edition, GeneratorState& state);
void SaveGeneratorSettings(const TEdition& edition, const GeneratorState& state);
