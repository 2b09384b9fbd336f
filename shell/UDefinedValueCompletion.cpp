/*
 * Completes what is typed into a line edit from one stored value list, with a second, in-memory
 * list behind it. Typing runs through edited() to Complete(), which only looks values up and
 * leaves the box alone. The event filter sees the keys before the box does: it notes deletions in
 * suppress_, which the next edited() consumes, and turns Insert into a lookup by number or a modal
 * picker.
 */
#include "shell/UDefinedValueCompletion.h"

#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UTextUtils.h"
#include "platform/db/FarsiFold.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TDefinedValueCompletion::TDefinedValueCompletion(QLineEdit* edit, TDefined_Value_Type type, QString pickerCaption)
    : QObject(edit), edit_(edit), type_(type), caption_(std::move(pickerCaption))
{
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &TDefinedValueCompletion::edited);
}

// The fallback is compared in folded form but returned as written. It is also reached when the
// database call fails, because found then stays empty.
QString TDefinedValueCompletion::Complete(const QString& text) const
{
    if (text.isEmpty())
        return {};
    QString found;
    if (FDM2) {
        const TDefinedValueKind& k = DefinedValueKind(type_);
        TryDatabase(edit_->window()->objectName(), {}, [&] { found = FDM2->Search(text, k.Kind, k.Typ, QStringLiteral("Name")); });
    }
    if (found.isEmpty()) {
        const QString wanted = db::FarsiFold(text);
        for (const QString& v : fallback_)
            if (db::FarsiFold(v).startsWith(wanted))
                return v;
    }
    return found;
}

void TDefinedValueCompletion::edited(const QString& text)
{
    if (suppress_) {
        suppress_ = false;
        return;
    }
    const QString found = Complete(text);
    if (found.length() <= text.length())
        return;
    const QSignalBlocker quiet(edit_);
    edit_->setText(found);
    // The negative length selects backwards and leaves the caret behind the typed part: with 2
    // letters typed and 5 found, start 5 and length -3 select the last 3.
    edit_->setSelection(found.length(), text.length() - found.length());
}

void TDefinedValueCompletion::Insert()
{
    const QString t = edit_->text().trimmed();
    if (!t.isEmpty() && IsNumericText(t)) {
        if (!FDM2)
            return;
        const TDefinedValueKind& k = DefinedValueKind(type_);
        QString found;
        TryDatabase(edit_->window()->objectName(), {}, [&] { found = FDM2->Search(t, k.Kind, k.Typ, QStringLiteral("Num")); });
        if (!found.isEmpty()) {
            edit_->setText(found);
            edit_->end(false);
        }
        return;
    }
    Pick();
}

void TDefinedValueCompletion::Pick()
{
    TFDefined_Value f(edit_->window());
    f.Defined_Value_Type = type_;
    if (!caption_.isEmpty())
        f.Caption = caption_;
    f.cxTextEdit1->setText(edit_->text());
    if (f.ShowModal() == mrOk) {
        QString value;
        f.GetValue(value);
        edit_->setText(value);
    }
    // Runs after a cancelled picker as well, but not when Insert() took a value by its number.
    if (picked)
        picked();
}

bool TDefinedValueCompletion::eventFilter(QObject* o, QEvent* e)
{
    if (o == edit_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Delete || k == Qt::Key_Backspace) && !edit_->text().isEmpty())
            suppress_ = true;
        else if (k == Qt::Key_Insert) {
            Insert();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
