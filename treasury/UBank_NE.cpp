/*
 * Builds the form for one bank account and carries its values between the boxes and a record. Row
 * ties a box to a record field by name, and the base class's Load and Store run first in the
 * overrides. The overrides then add the code, which sits in a label, the state as 1 or 0, and a
 * balance for a record that has none.
 */
#include "treasury/UBank_NE.h"

#include "core/UDM0.h"
#include "core/UYearRule.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UTreasury.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* text(QWidget* parent, const char* name, int length)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

// Digits and the characters given only, left to right.
QLineEdit* digits(QWidget* parent, const char* name, int length, const QString& also)
{
    // With "/" the set handed to LatinEdit is 0-9/. The telephone and fax boxes pass an escaped
    // hyphen, which a character class reads as a hyphen and not as a range.
    auto* e = ui::Named(new ui::LatinEdit(parent, length, QStringLiteral("0-9") + also), name);
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

// A required field's caption with its red mark.
QString required(const QString& caption) { return caption + QStringLiteral(" <span style='color:red'>*</span>"); }

} // namespace

TFBank_NE::TFBank_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FBank_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح بانک"));
    L_Code = ui::Named(new QLabel(this), "L_Code");
    AddRow(QStringLiteral("کد بانک:"), L_Code);
    E_Name = Row(required(QStringLiteral("نام بانک:")), QStringLiteral("B_Name"), text(this, "E_Name", 30), TFieldKind::Text);
    E_Shobe = Row(required(QStringLiteral("نام شعبه:")), QStringLiteral("B_Shobe"), text(this, "E_Shobe", 15), TFieldKind::Text);
    E_Jary = Row(required(QStringLiteral("شماره حساب:")), QStringLiteral("B_Jary"), digits(this, "E_Jary", 15, QStringLiteral("/")),
                 TFieldKind::Latin);
    E_NuIBAN = Row(QStringLiteral("شماره شبا:"), QStringLiteral("B_NUIBAN"), digits(this, "E_NuIBAN", 30, QStringLiteral("/")),
                   TFieldKind::Latin);
    E_NuCard = Row(QStringLiteral("شماره کارت:"), QStringLiteral("B_NUCard"), digits(this, "E_NuCard", 30, QStringLiteral("/")),
                   TFieldKind::Latin);
    Rg_Active = Row({}, QStringLiteral("B_Active"),
                    ui::Named(new ui::RadioGroup(QStringLiteral("وضعيت فعال بودن بانک "),
                                                 {QStringLiteral("راکد"), QStringLiteral("فعال")}, this, Qt::Horizontal),
                              "Rg_Active"),
                    TFieldKind::Choice);
    // A new bank starts as active (index 1); Load replaces this when the record carries a state.
    Rg_Active->SetItemIndex(1);
    E_Tel = Row(QStringLiteral("تلفن:"), QStringLiteral("B_Tel"), digits(this, "E_Tel", 13, QStringLiteral("\\-")), TFieldKind::Latin);
    E_Fax = Row(QStringLiteral("فاکس:"), QStringLiteral("B_Fax"), digits(this, "E_Fax", 15, QStringLiteral("\\-")), TFieldKind::Latin);
    E_Add = Row(QStringLiteral("آدرس:"), QStringLiteral("B_Add"), text(this, "E_Add", 245), TFieldKind::Text);
    E_Note = Row(QStringLiteral("شرح:"), QStringLiteral("B_Note"), text(this, "E_Note", 245), TFieldKind::Text);
    E_BYMojody = ui::Named(new ui::CurrencyEdit(this), "E_BYMojody");
    E_BYMojody->SetDecimals(0);
    E_BYMojody->SetThousandKey(true);
    Row(QStringLiteral("موجودي اوليه در زمان افتتاح حساب:"), QStringLiteral("B_BYMojody"), E_BYMojody, TFieldKind::Money);
    AddRow({}, new QLabel(QStringLiteral("موجودی افتتاحیه بصورت خوردکار در سند افتتاحیه ثبت می گردد."), this), true);
    // Decided once, while the dialog is built. FDM0 is tested first because the next condition
    // reads through it; without it the box stays disabled.
    E_BYMojody->setEnabled(FDM0 && FDM0->ThisYearIsFirst && YearTakesChanges());
    B_Ok->setText(QStringLiteral("تأييد    Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف    Esc"));
    SetTitles(QStringLiteral("ايجاد بانک"), QStringLiteral("تغيير بانک"));
    Require(E_Name, QStringLiteral("نام بانک جديد را وارد کنيد؟"));
    Require(E_Shobe, QStringLiteral("نام شعبه اين بانک را وارد کنيد؟"));
    Require(E_Jary, QStringLiteral("شماره حساب اين بانک  را وارد کنيد؟"));
    AskOnLeave(E_Name);
    SetFirstBox(E_Name);
}

void TFBank_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    L_Code->setText(r.Text(u"B_Code"));
    // A record without B_Active keeps the present choice. A field that is there but null reads as
    // false and selects 0.
    if (r.Has(u"B_Active"))
        Rg_Active->SetItemIndex(r.Value(u"B_Active").toBool() ? 1 : 0);
}

void TFBank_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    // The code comes back from the label because it was added with AddRow and so has no field name
    // of its own.
    r.Set(QStringLiteral("B_Code"), L_Code->text().trimmed());
    r.Set(QStringLiteral("B_Active"), Rg_Active->ItemIndex() == 1 ? 1 : 0);
    // This must follow the base Store, which may fill the field; a balance still null leaves as a
    // default Currency, so the caller finds a value there.
    if (r.Value(u"B_BYMojody").isNull())
        r.Set(QStringLiteral("B_BYMojody"), QVariant::fromValue(Currency()));
}

bool TFBank_NE::Validate()
{
    // A refusal also closes the dialog, since no correction in the boxes could change the answer.
    if (RefusedInNextYear()) {
        reject();
        return false;
    }
    return true;
}
