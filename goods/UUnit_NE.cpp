/*
 * Builds the add and edit form for a unit of goods on the shared TEditDialog. The constructor ties
 * its boxes to the record's Name, PointFlag and Tax_UnitID, Validate stops a blank name, and
 * AskNewUnit runs the form on an emptied record.
 */
#include "core/UMessages.h"
#include "goods/UUnit.h"
#include "platform/widgets/Boxes.h"

#include <QLabel>
#include <QLineEdit>

TFUnit_NE::TFUnit_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FUnit_NE"));
    setWindowTitle(QStringLiteral("ايجاد واحد"));
    SetTitles(QStringLiteral("ايجاد واحد"), QStringLiteral("اصلاح واحد"));
    auto* note = new QLabel(QStringLiteral(
        "در اين برنامه شما قادر خواهيد بود که در موقع تعريف کالا  از دو واحد و ضريب واحد اول به واحد دوم استفاده نماييد."));
    note->setWordWrap(true);
    AddRow({}, note, true);
    NAME_UNIT = Row(QStringLiteral("نام واحد :"), QStringLiteral("Name"), ui::Named(new QLineEdit(this), "NAME_UNIT"),
                    TFieldKind::Text);
    NAME_UNIT->setMaxLength(50);
    Rg_Point = WideRow(QStringLiteral("PointFlag"),
                   ui::Named(new ui::RadioGroup({}, {QStringLiteral("اين واحد کالا اعشار پذير نمي باشد"),
                                                     QStringLiteral("اين واحد کالا اعشار پذير است")}, this),
                             "Rg_Point"),
                   TFieldKind::Choice);
    // Values pair with the captions by position: index 0 stores false and index 1 true, so both
    // lists must keep one order.
    Rg_Point->SetValues({false, true});
    Rg_Point->SetItemIndex(0);
    Cx_TaxCode = Row(QStringLiteral("شناسه مالیاتی :"), QStringLiteral("Tax_UnitID"),
                     ui::Named(new ui::DigitEdit(this, 100), "Cx_TaxCode"), TFieldKind::Text);
    SetFirstBox(NAME_UNIT);
    AskOnLeave(NAME_UNIT);
}

bool TFUnit_NE::Validate()
{
    if (NAME_UNIT->text().trimmed().isEmpty())
        return Refuse(NAME_UNIT, QStringLiteral("نام واحد جديد را وارد کنيد؟"));
    return true;
}

bool AskNewUnit(QWidget* owner, TRecord& rec)
{
    TFUnit_NE dlg(owner);
    // Emptied before the form opens, so what the caller had in rec is gone even after a cancel.
    rec = {};
    return dlg.Edit(rec);
}
