/*
 * DisplayText turns every space that lies between two digits into a no-break space. Sizing and
 * painting both use that form, so the wrap that SizeForWidth measures matches what paintEvent
 * draws, while text() keeps what was set. sizeHint, minimumSizeHint and heightForWidth all come
 * from SizeForWidth, which adds the frame and the margin on both sides.
 */
#include "gui/number_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

}  // namespace

NumberLabel::NumberLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QString NumberLabel::DisplayText(const QString& text) {
    QString shown = text;
    // Only inner characters are checked, because each needs a neighbour on both sides. "13 983
    // 816" gets two no-break spaces, while "a 1" keeps its space.
    for (qsizetype i = 1; i + 1 < shown.size(); ++i) {
        if (shown[i] == QLatin1Char(' ') && shown[i - 1].isDigit() && shown[i + 1].isDigit()) shown[i] = kNoBreakSpace;
    }
    return shown;
}

int NumberLabel::TextFlags() const {
    // visualAlignment mirrors left and right for a right-to-left layout; the wrap flag is added
    // only when word wrap is on.
    return static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
           (wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0);
}

QSize NumberLabel::SizeForWidth(int width) const {
    const QMargins frame = contentsMargins();
    const int extraWidth = frame.left() + frame.right() + 2 * margin();
    const int extraHeight = frame.top() + frame.bottom() + 2 * margin();
    const QFontMetrics metrics(font());
    const QString shown = DisplayText(text());
    QRect bounds;
    if (width < 0 || !wordWrap()) {
        // Wrapping is taken out here, and the empty rectangle lets the text take its natural
        // one-line width.
        bounds = metrics.boundingRect(QRect(), TextFlags() & ~Qt::TextWordWrap, shown);
    } else {
        // With width 200, a frame of 1+1 and a margin of 2, the text is laid out in 194 pixels; a
        // width of 0 yields the widest unbreakable run.
        bounds = metrics.boundingRect(QRect(0, 0, qMax(0, width - extraWidth), QWIDGETSIZE_MAX), TextFlags(), shown);
    }
    // At least one line high, so empty text still reserves a line.
    const int height = qMax(bounds.height(), metrics.height());
    return {bounds.width() + extraWidth, height + extraHeight};
}

QSize NumberLabel::sizeHint() const { return SizeForWidth(-1); }

QSize NumberLabel::minimumSizeHint() const {
    if (!wordWrap()) return SizeForWidth(-1);
    // As narrow as the widest word (a number with its separators counts as one word), one line high:
    // the layout asks heightForWidth for the real height.
    return {SizeForWidth(0).width(), SizeForWidth(-1).height()};
}

int NumberLabel::heightForWidth(int width) const {
    return wordWrap() ? SizeForWidth(width).height() : QLabel::heightForWidth(width);
}

void NumberLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    const int inset = margin();
    const QRect area = contentsRect().adjusted(inset, inset, -inset, -inset);
    style()->drawItemText(&painter, area, TextFlags(), palette(), isEnabled(), DisplayText(text()), foregroundRole());
}
