#pragma once

#include <QColor>
#include <QLabel>

// Bold text in the given colour: the emphasised captions and value labels.
inline void SetBoldColour(QLabel* label, const QColor& colour) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
