#pragma once

#include <QDialog>
#include <memory>

#include "generator/number_styles.h"

namespace Ui {
class Tdialog_legen;
}

// Editor of the four number box styles ("Oznaczenia liczb"). It changes the
// live records at once, so the sample and the number grid follow every choice;
// "Zatwierdź" stores them, and closing by any means reads them back from the
// settings, which throws away whatever was not confirmed.
class Tdialog_legen : public QDialog {
    Q_OBJECT
public:
    explicit Tdialog_legen(NumberStyles& styles, QWidget* parent = nullptr);
    ~Tdialog_legen() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ComboBox1Change(int index);
    void ColorComboBox1Change(int value);
    void ColorComboBox2Change(int value);
    void CheckBox1Click(bool checked);
    void SpeedButton1Click();
    void SpeedButton2Click();

    NumberStyle& Selected();
    void RefreshSample();

    std::unique_ptr<Ui::Tdialog_legen> m_ui;
    NumberStyles& m_styles;
};
