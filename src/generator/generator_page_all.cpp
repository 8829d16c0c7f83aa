// The generator tab's command that opens the all-combinations window.

#include "generator/generator_page.h"
#include "generator/o_gen.h"
#include "gui/page_host.h"

// The window enumerates on its own and touches neither the bets nor the generator state.
void GeneratorPage::WszystkieExecute() {
    Tokno_gen all(window());
    all.exec();
}
