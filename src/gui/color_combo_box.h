#pragma once

#include <QComboBox>

// A drop-down list of the sixteen standard colours with their Polish names and
// a swatch each. The value is a Windows RGB colour. A value that is none of the
// sixteen is shown as an extra last item "inny" with its own swatch, so a colour
// chosen elsewhere is kept until the user picks another.
class ColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorComboBox(QWidget* parent = nullptr);

    static constexpr int kStandardColourCount = 16;
    // Windows RGB value of standard colour `index` (0 = "czarny" ... 15 = "biały").
    static int StandardColour(int index);

    int ColorValue() const;
    // Selects `value` without emitting ColorValueChanged.
    void SetColorValue(int value);

Q_SIGNALS:
    // The user chose another colour.
    void ColorValueChanged(int value);

private:
    void OnIndexChanged(int index);
    void SetOtherItem(int value);

    bool m_setting = false;
};
