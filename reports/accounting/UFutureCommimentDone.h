#pragma once
// Marking a pending commitment done ("ثبت تعهد", the commitments register's done button):
// the day it was carried out (month and day typed, the century given) and a description.
// Enter on the day goes to the description, Enter on the description to the OK button,
// Enter there or Ctrl+S confirms; Esc and the cancel button leave without asking. The
// dialog writes nothing: the register marks the row with what was confirmed.

class QString;
class QWidget;

// Shows the dialog; true after OK, `day` and `note` then as entered (trimmed).
bool AskCommimentDone(QWidget* owner, QString& day, QString& note);
