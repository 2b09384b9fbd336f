/*
 * Builds the dialog for one free detail account: two boxes, each bound through Fields to its
 * column name, with a check that insists on the name alone.
 */
#include "ledger/UFreeTafzil_NE.h"

#include "platform/widgets/Boxes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFFreeTafzil_NE::TFFreeTafzil_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FFreeTafzil_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح تفضيل يگانه"));
    auto* root = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    Ed_Code = ui::Named(new ui::DigitEdit(this, 10), "Ed_Code");
    Ed_Name = ui::Named(new QLineEdit(this), "Ed_Name");
    Ed_Name->setMaxLength(120);
    Ed_Name->setMinimumWidth(260);
    f->addRow(QStringLiteral("کد تفضيل يگانه :"), Ed_Code);
    f->addRow(QStringLiteral("نام تفضيل يگانه :"), Ed_Name);
    root->addLayout(f);
    root->addWidget(ButtonRow());
    B_Ok->setText(QStringLiteral("تاييد    Ctrl+S"));
    Fields.Add(QStringLiteral("FT_Code"), Ed_Code, TFieldKind::Text).Add(QStringLiteral("FT_Name"), Ed_Name, TFieldKind::Text);
    // Enter in the name confirms.
    connect(Ed_Name, &QLineEdit::returnPressed, this, &TEditDialog::Confirm);
}

bool TFFreeTafzil_NE::Validate()
{
    // A name made only of spaces counts as empty. A blank code passes, since it stands for the
    // next free one.
    if (Ed_Name->text().trimmed().isEmpty())
        return Refuse(Ed_Name, QStringLiteral("نام تفصيل يگانه را وارد کنيد."));
    return true;
}

void TFFreeTafzil_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    // A disabled box cannot take the focus, so when the code is fixed the cursor starts in the
    // name.
    if (Ed_Code->isEnabled())
        Ed_Code->setFocus();
    else
        Ed_Name->setFocus();
}
