#include "gui/clamping_spin_box.h"

#include <QRegularExpression>
#include <algorithm>

QValidator::State ClampingSpinBox::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (text.isEmpty()) return QValidator::Intermediate;
    // Up to nine digits: every such number fits an int, however far beyond the range it lies.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int ClampingSpinBox::valueFromText(const QString& text) const {
    bool ok = false;
    const qlonglong typed = text.trimmed().toLongLong(&ok);
    if (!ok) return value();
    return static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum()));
}
