#pragma once
// Every modal dialog of the program is shown through ExecModal. In running, that is
// QDialog::exec(); under test, an interceptor (the dialog script of tests/support)
// answers the dialog as a person would and records what it showed.

#include <QString>

class QDialog;
class QWidget;

namespace ui {

int ExecModal(QDialog& dialog);
// Shows a screen that is no dialog (a list screen) modally inside a dialog of its own,
// centred on the main window, titled as the screen; the screen's closing closes the dialog,
// and closing the dialog closes the screen (which may refuse, as in a window of its own).
// Returns when it was closed.
void ExecScreenModal(QWidget* screen, QWidget* owner);

class ModalInterceptor {
public:
    virtual ~ModalInterceptor() = default;
    virtual int Exec(QDialog& dialog) = 0;
};

// Installs an interceptor (nullptr removes it); returns the previous one.
ModalInterceptor* SetModalInterceptor(ModalInterceptor* interceptor);

// The main window, which modal dialogs are centred on and owned by (none before it exists).
void SetMainWindow(QWidget* w);
QWidget* MainWindow();
// The window a new dialog belongs to: the modal window that asks (so that it stays where
// it is, above the main window, while the dialog shows), else the active window, else the
// main window.
QWidget* DialogParent();
// Centres a window on the main window (or on the screen when there is none).
void CentreOnMainWindow(QWidget& w);
void CentreOnScreen(QWidget& w);
// At least as wide as its caption needs to show whole in the title bar (its letters, the
// window's icon and buttons); called once the caption is set.
void FitTitle(QWidget& w);
// Places a window just under a widget (its leading edge on the widget's), kept on the screen.
void PlaceUnder(QWidget& w, const QWidget& anchor);

// The text a dialog shows, as a script reads it (message text, prompt).
void SetDialogText(QWidget& dialog, const QString& text);
QString DialogText(const QWidget& dialog);

// The result a button gives its dialog when pressed; the script presses buttons by it.
void SetButtonResult(QWidget& button, int result);
int ButtonResult(const QWidget& button);  // -1 when none

} // namespace ui
