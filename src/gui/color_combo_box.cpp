/*
 * Offers sixteen fixed colour items, each with a swatch icon, a Polish name and its Windows RGB
 * value as item data. At most one extra "inny" item, at index 16, holds any other value.
 * SetColorValue raises m_setting around its changes so that OnIndexChanged emits nothing; an index
 * the user picks emits ColorValueChanged with that item's data.
 */
#include "gui/color_combo_box.h"

#include <QPainter>
#include <QPixmap>

#include "gui/windows_rgb.h"

namespace {

struct NamedColour {
    const char* name;  // UTF-8
    int value;         // Windows RGB
};

// Black, maroon, green, olive, navy, purple, teal, grey, silver, red, lime,
// yellow, blue, fuchsia, aqua, white.
constexpr NamedColour kColours[ColorComboBox::kStandardColourCount] = {
    {"czarny", 0x000000},    {"bordowy", 0x000080},   {"zielony", 0x008000},    {"oliwkowy", 0x008080},
    {"granatowy", 0x800000}, {"purpurowy", 0x800080}, {"turkusowy", 0x808000},  {"szary", 0x808080},
    {"srebrny", 0xC0C0C0},   {"czerwony", 0x0000FF},  {"seledynowy", 0x00FF00}, {"żółty", 0x00FFFF},
    {"niebieski", 0xFF0000}, {"różowy", 0xFF00FF},    {"morski", 0xFFFF00},     {"biały", 0xFFFFFF},
};

const char* const kOtherName = "inny";

QIcon Swatch(int value) {
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(WindowsRgbToColor(value));
    // One pixel less on each side keeps the black outline inside the 20×12 pixmap.
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

}  // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(20, 12));
    for (const NamedColour& c : kColours) addItem(Swatch(c.value), QString::fromUtf8(c.name), c.value);
    connect(this, &QComboBox::currentIndexChanged, this, &ColorComboBox::OnIndexChanged);
}

int ColorComboBox::StandardColour(int index) { return kColours[index].value; }

// An empty list or no selection gives 0.
int ColorComboBox::ColorValue() const { return currentIndex() < 0 ? 0 : currentData().toInt(); }

void ColorComboBox::SetColorValue(int value) {
    m_setting = true;
    const int index = findData(value);
    // A match on the extra item itself is not taken as a standard colour: that item is refreshed
    // in place. Choosing a standard colour drops the extra item, so "inny" shows only while it is
    // needed.
    if (index >= 0 && index < kStandardColourCount) {
        if (count() > kStandardColourCount) removeItem(kStandardColourCount);
        setCurrentIndex(index);
    } else {
        SetOtherItem(value);
        setCurrentIndex(kStandardColourCount);
    }
    m_setting = false;
}

void ColorComboBox::SetOtherItem(int value) {
    if (count() > kStandardColourCount) {
        setItemIcon(kStandardColourCount, Swatch(value));
        setItemData(kStandardColourCount, value);
    } else {
        addItem(Swatch(value), QString::fromUtf8(kOtherName), value);
    }
}

void ColorComboBox::OnIndexChanged(int index) {
    if (!m_setting && index >= 0) Q_EMIT ColorValueChanged(ColorValue());
}
