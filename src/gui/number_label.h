#pragma once

#include <QLabel>
#include <QString>

// A plain-text label whose word wrap never breaks inside a number: a space
// between two digits (the digit-group separator of "13 983 816" or
// "1 250 000,00") is shown as a no-break space, so a line may wrap only before
// or after a whole number. text() stays the text that was set.
class NumberLabel : public QLabel {
    Q_OBJECT
public:
    explicit NumberLabel(QWidget* parent = nullptr);

    // The text as the label shows it: spaces between digits become U+00A0.
    static QString DisplayText(const QString& text);

    QSize sizeHint() const override;         // the whole text on one line
    QSize minimumSizeHint() const override;  // with word wrap: as narrow as the longest unbreakable run
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Size of the shown text laid out in `width` pixels (wrapped when word wrap is on);
    // a negative width lays it out on one line.
    QSize SizeForWidth(int width) const;
    int TextFlags() const;
};
