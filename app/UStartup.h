#pragma once
// The start-up sequence: the screen test, one running copy, the splash with its
// progress, the data modules in their fixed order, then the main window.

#include <QApplication>
#include <QDialog>
#include <QSize>
#include <exception>
#include <functional>
#include <stdexcept>

class QLockFile;
class QProgressBar;

// False exactly for a screen of 800 by 600.
bool CheckScreenResolution(QSize screen);
bool CheckScreenResolution();
// Takes the lock of the named running copy (kept until the process ends). True when it
// is already taken by another copy, or cannot be made.
bool IsMutexTaken(QLockFile*& handle, const QString& name);
// False, after the message, when a copy of this edition (the program's own name, such as
// "corvantisen" or "RAVUDU") is already running: the caller ends with 0. Each edition has
// its own lock, so different editions run side by side.
bool CheckSingleInstance(const QString& edition);

class TFSpalsh : public QDialog {
    Q_OBJECT
public:
    explicit TFSpalsh(QWidget* parent = nullptr);
    QProgressBar* PBar1;
    void SetProgress(int v);
};

// Registers the screens of every folder with the screen registry.
void RegisterScreens();
// Runs the whole start-up and the message loop; returns the exit code.
int RunProgram();

// Every exception that reaches the application: the main window's handler first (memory
// faults), then the shared data module's (a log line and the error box).
void ApplicationException(const std::exception& e);
// Runs a data module's creation; an exception goes to ApplicationException and start-up
// goes on (a module whose connection failed is then found unconnected).
void CreateDataModule(const std::function<void()>& create);
// One delivery of an event (TApplication::notify): an exception that escapes it goes to
// ApplicationException, and the event counts as not handled.
template <class Deliver>
bool DeliverGuarded(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        ApplicationException(e);
    } catch (...) {
        ApplicationException(std::runtime_error("Unknown exception"));
    }
    return false;
}

// The program's application object: exceptions that escape an event handler end in
// ApplicationException instead of ending the program.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
