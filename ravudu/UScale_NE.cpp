/*
 * Edits one scale's record. The rows built by Row carry a field name, while the address box is
 * added without one, so Load and Store move Scale_IP between the record and the box by hand after
 * calling the base. Validate checks only the address.
 */
#include "ravudu/UScale_NE.h"

#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"

#include <QLineEdit>

TFScale_NE::TFScale_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FScale_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح ترازو"));
    SetTitles(QStringLiteral("ايجاد و اصلاح ترازو"), QStringLiteral("ايجاد و اصلاح ترازو"));
    B_Ok->setText(QStringLiteral("تاييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));
    E_Name = Row(QStringLiteral("نام ترازو :"), QStringLiteral("Scale_Name"), ui::Named(new QLineEdit(this), "E_Name"),
                 TFieldKind::Text);
    E_Name->setMaxLength(128);
    E_IP = ui::Named(new ui::LatinEdit(this), "E_IP");
    E_IP->setInputMask(QStringLiteral("000.000.000.000;0"));
    AddRow(QStringLiteral("آدرس شبكه  :"), E_IP);
    E_Port = Row(QStringLiteral("شماره پورت منتسب به ترازو:"), QStringLiteral("Scale_Port"),
                 ui::Named(new ui::DigitEdit(this, 9), "E_Port"), TFieldKind::Integer);
    E_Location = Row(QStringLiteral("محل ترازو:"), QStringLiteral("S_Location"), ui::Named(new QLineEdit(this), "E_Location"),
                     TFieldKind::Text);
    E_Location->setMaxLength(200);
    ui::OnEnterKey(E_Location, [this] { Confirm(); });
    Require(E_Name, kMsgScaleNameEmpty);
    Require(E_Port, kMsgScalePortEmpty);
    SetFirstBox(E_Name);
}

QString TFScale_NE::Address() const { return E_IP->displayText(); }

void TFScale_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    E_IP->setText(r.Text(u"Scale_IP"));
}

void TFScale_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("Scale_IP"), Address());
}

bool TFScale_NE::Validate()
{
    const QString a = Address();
    if (a == u"000.000.000.000")
        return Refuse(E_IP, kMsgScaleAddressEmpty);
    // The mask admits digits but not their range: "255" passes, "256" is refused. The size test
    // keeps each stored group at three digits.
    for (const QString& g : a.split(u'.'))
        if (g.size() != 3 || g.toInt() > 255)
            return Refuse(E_IP, kMsgScaleAddressWrong);
    return true;
}
