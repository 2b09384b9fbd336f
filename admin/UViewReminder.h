#pragma once
// The reminder pop-up: one reminder's description, details and time, read only, and the
// choice to be reminded again in a number of minutes. The main window opens it from a
// reminder's topic in the reminder assistant and writes the snooze when it closes with OK.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TF_ViewReminder : public QDialog {
    Q_OBJECT
public:
    explicit TF_ViewReminder(QWidget* parent = nullptr);

    QLineEdit* desc;
    QPlainTextEdit* cxMemo1;   // details
    QLineEdit* cxTextEdit1;    // time, HH:MM
    QGroupBox* RzGroupBox1;
    QRadioButton* RzRadioButton1;  // no repeat (the default)
    QRadioButton* RzRadioButton2;  // remind again in E_Count minutes
    QLineEdit* E_Count;            // sits in the gap of RzRadioButton2's caption
    QPushButton* B_Ok;
    QPushButton* B_Cancel;

    static const QString kNoMinutes;

    // OK: with the snooze chosen the minutes must be given.
    void B_OkClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void placeMinutesBox();
};

void RegisterReminderScreens();
