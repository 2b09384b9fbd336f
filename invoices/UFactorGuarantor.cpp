/*
 * Shows a guarantor's details in a modal edit dialog turned into a viewer: the rows bind record
 * columns to read-only boxes, and the confirming paths are shut. ShowFactorGuarantor builds the
 * dialog, hands it a copy of the record and returns when it is closed.
 */
#include "invoices/UFactorGuarantor.h"

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class TFFactorGuarantor : public TEditDialog {
public:
    TFFactorGuarantor(QWidget* owner, const QString& partyName) : TEditDialog(owner)
    {
        setObjectName(QStringLiteral("FFactorGuarantor"));
        setWindowTitle(QStringLiteral("مشخصات ضامن -") + partyName);
        ui::FitTitle(*this);
        // A maxLength of 0 sets no limit, so the address keeps the line edit's default. The latin
        // flag forces left-to-right layout, which keeps phone numbers in reading order on a
        // right-to-left form.
        const auto shown = [this](const char* name, int maxLength, bool latin) {
            auto* e = ui::Named(new QLineEdit(this), name);
            if (maxLength > 0)
                e->setMaxLength(maxLength);
            e->setReadOnly(true);
            if (latin)
                e->setLayoutDirection(Qt::LeftToRight);
            return e;
        };
        Row(QStringLiteral("نام ضامن :"), QStringLiteral("GurantName"), shown("GName", 62, false), TFieldKind::Text);
        Row(QStringLiteral("تلفن :"), QStringLiteral("GurantTel"), shown("GTel", 62, true), TFieldKind::Text);
        Row(QStringLiteral("موبايل :"), QStringLiteral("GurantMobile"), shown("GMobile", 62, true), TFieldKind::Text);
        Row(QStringLiteral("آدرس :"), QStringLiteral("GurantAddr"), shown("GAddr", 0, false), TFieldKind::Text);
        auto* desc = ui::Named(new QPlainTextEdit(this), "GDesc");
        desc->setReadOnly(true);
        Row(QStringLiteral("شرح :"), QStringLiteral("GurantDesc"), desc, TFieldKind::Text);
        // Only the return button: the dialog shows, it takes nothing.
        B_Ok->hide();
        B_Cancel->setText(QStringLiteral("بازگشت   Esc"));
        // Enter on the focused button must be wired to Leave explicitly, since Enter in this
        // dialog has no confirm to fall back on.
        ui::OnEnterKey(B_Cancel, [this] { Leave(); });
        // Esc closes without asking, as "abort".
        AskOnEscape([] { return false; });
        SetFirstBox(B_Cancel);
    }

    // Ctrl+S confirms nothing here.
    bool Validate() override { return false; }
};

} // namespace

void ShowFactorGuarantor(QWidget* owner, const QString& partyName, const TRecord& guarantor)
{
    TFFactorGuarantor f(owner, partyName);
    // Edit is given a local copy, so nothing it does to the record reaches the caller's guarantor.
    TRecord r = guarantor;
    f.Edit(r);
}
