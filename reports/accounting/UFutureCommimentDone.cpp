/*
 * Asks one modal question and hands its two answers back through references. AskCommimentDone
 * seeds a TRecord, TEditDialog::Edit runs the dialog on it, and the overridden Store writes the
 * boxes back into that record, from which the trimmed results are read. The record is the link
 * between function and dialog, so the field names DoDate and DoDesc must stay the same in Row,
 * Store and AskCommimentDone.
 */
#include "reports/accounting/UFutureCommimentDone.h"

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/widgets/Boxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class TFFutureCommimentDone : public TEditDialog {
public:
    explicit TFFutureCommimentDone(QWidget* owner) : TEditDialog(owner)
    {
        setObjectName(QStringLiteral("FFutureCommimentDone"));
        setWindowTitle(QStringLiteral("ثبت تعهد"));
        Cx_RunDate = Row(QStringLiteral("تاريخ اجرا :"), QStringLiteral("DoDate"),
                         ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "Cx_RunDate"),
                         TFieldKind::Text);
        Cx_FCDesc = Row(QStringLiteral("شــــرح :"), QStringLiteral("DoDesc"), ui::Named(new QPlainTextEdit(this), "Cx_FCDesc"),
                        TFieldKind::Text);
        B_Cancel->setText(QStringLiteral("انصراف"));
        // A further widget added here would fall into eventFilter's last branch, and Enter on it
        // would confirm the dialog.
        for (QWidget* w : {static_cast<QWidget*>(Cx_RunDate), static_cast<QWidget*>(Cx_FCDesc), static_cast<QWidget*>(B_Ok)})
            w->installEventFilter(this);
        SetFirstBox(Cx_RunDate);
    }
    ui::SolarDateEdit* Cx_RunDate;
    QPlainTextEdit* Cx_FCDesc;

    // The day as the box holds it, the mask's separators too: a cleared box gives "//",
    // which the register has always stored so.
    void Store(TRecord& r) const override
    {
        // The base goes first: called after the Set, it could replace the date with its own
        // reading of the box.
        TEditDialog::Store(r);
        r.Set(QStringLiteral("DoDate"), Cx_RunDate->text());
    }

protected:
    // Enter walks day → description → OK, and confirms on OK.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // Shift+Enter counts as Enter, so it breaks no line in the description; with Ctrl or
            // Alt held the key goes on to the base.
            const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (enter) {
                if (o == Cx_RunDate)
                    Cx_FCDesc->setFocus();
                else if (o == Cx_FCDesc)
                    B_Ok->setFocus();
                else
                    Confirm();
                return true;
            }
        }
        return TEditDialog::eventFilter(o, e);
    }
};

} // namespace

bool AskCommimentDone(QWidget* owner, QString& day, QString& note)
{
    TFFutureCommimentDone f(owner);
    // The day starts with the century: the user types the year's last two digits on.
    TRecord r{{QStringLiteral("DoDate"), QStringLiteral("14")}, {QStringLiteral("DoDesc"), QString()}};
    // On cancel, day and note keep what the caller had in them.
    if (!f.Edit(r))
        return false;
    day = r.Value(u"DoDate").toString().trimmed();
    note = r.Value(u"DoDesc").toString().trimmed();
    return true;
}
