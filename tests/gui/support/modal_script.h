#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>

// Runs `script` on the next modal dialog of class `className` once it shows (a test queues it
// before the click that opens the dialog; a script may queue the next one for a nested dialog).
// A dialog the script leaves open (a failed check) is hidden, and a guard hides whatever modal
// dialog is open when none of that class showed within ten seconds, so a test cannot hang.
void WhenModal(const char* className, std::function<void(QDialog&)> script);

// The same for the next modal dialog of class T, handed to `script` as a T.
template <typename T>
void WhenModal(std::function<void(T&)> script) {
    WhenModal(T::staticMetaObject.className(),
              [script = std::move(script)](QDialog& dialog) { script(static_cast<T&>(dialog)); });
}

// In the number dialog: clicks the boxes of `numbers` and of the bonus numbers `bonus`, then closes
// it with its button.
void PickNumbers(QDialog& numberDialog, std::initializer_list<int> numbers, std::initializer_list<int> bonus = {});
