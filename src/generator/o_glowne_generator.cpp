// Refreshers of the generator tab. These minimal versions keep the tab usable
// until the generator's commands provide the full pool summary and price label.

#include "app/o_glowne.h"
#include "app/ui_o_glowne.h"

void Tokno_glowne::UpdatePoolSummary() {
    m_ui->SpinEdit3->setMaximum(500000);
    m_ui->SpinEdit3->setValue(500000);
}

void Tokno_glowne::UpdatePriceLabel() { m_ui->Label3->clear(); }
