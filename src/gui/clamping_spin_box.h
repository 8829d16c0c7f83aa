#pragma once

#include <QSpinBox>

// A spin box that takes any whole number the player types and brings it into its range, as the
// arrows do: typing 0 into a box of 1..12 gives 1, typing 13 gives 12. A plain QSpinBox refuses
// the keystroke that leaves its range instead, so "13" stays "1" and "600000" stays "60000".
// The value is in range at every moment; the text shows the corrected number once editing ends
// (Enter, leaving the box, or interpretText() by a command that reads it).
class ClampingSpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
};
