#pragma once

#include <QList>
#include <QQueue>

#include "gui/prompts.h"

// Answers the program's prompts from queued answers and records every message,
// so window tests run without a person. Installs itself for its lifetime.
class ScriptedPrompts final : public Prompts {
public:
    struct Shown {
        Icon icon;
        QString title;
        QString text;
    };
    ScriptedPrompts() { SetAppPrompts(this); }
    ~ScriptedPrompts() override { SetAppPrompts(nullptr); }

    QQueue<bool> questionAnswers;  // empty queue answers No
    QQueue<QString> fileNames;     // empty queue answers "cancelled"
    QList<Shown> messages;
    QList<Shown> questions;
    int printerSetups = 0;  // printer setup dialogs asked for; each is answered Cancel

    void Message(QWidget*, Icon icon, const QString& title, const QString& text) override {
        messages.append({icon, title, text});
    }
    bool Question(QWidget*, const QString& title, const QString& text) override {
        questions.append({Icon::Information, title, text});
        return questionAnswers.isEmpty() ? false : questionAnswers.dequeue();
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    bool PrinterSetup(QWidget*, QPrinter&) override {
        ++printerSetups;
        return false;
    }
};
