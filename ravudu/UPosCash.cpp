/*
 * Builds the modal editor for one shop cash box and hands the confirmed values back in the
 * caller's record. The constructor ties each input box to a record column, so the inherited Edit
 * can move values between the two without code here for single columns. The card reader's boxes
 * depend on one tick: toggling it runs linkTicked, and Validate asks for a port under the same
 * condition. Keys are narrowed on purpose, so the dialog is confirmed through its OK button.
 */
#include "ravudu/UPosCash.h"

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Lines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kMsgPosName = QStringLiteral("نام مستعار حساب مورد نظر را وارد نمائيد.");
const QString kMsgPosPort = QStringLiteral("پورت مربوط به دستگاه کارت خوان را مشخص نمائيد.");

class TFPosCash : public TEditDialog {
public:
    TFPosCash(QWidget* owner, bool bank) : TEditDialog(owner)
    {
        setObjectName(QStringLiteral("FPosCash"));
        setWindowTitle(QStringLiteral("اصلاح صندوق هاي فروشگاه"));
        ui::FitTitle(*this);
        Cx_Name = Row(QStringLiteral("نام مستعار :"), QStringLiteral("Cs_Alias"), ui::Named(new QLineEdit(this), "Cx_Name"),
                      TFieldKind::Text);
        Cx_Name->setMaxLength(50);
        Require(Cx_Name, kMsgPosName);
        Rg_Active = WideRow(QStringLiteral("Cs_IsActive"),
                            ui::Named(new ui::RadioGroup(QStringLiteral(" قابل انتخاب در دريافت وجه "),
                                                         {QStringLiteral("فعال جهت انتخاب"), QStringLiteral("غير فعال جهت انتخاب")},
                                                         this),
                                      "Rg_Active"),
                            TFieldKind::Choice);
        // The values run parallel to the captions: button 0 stands for true and button 1 for
        // false, so the column keeps a bool while the group works with indexes.
        Rg_Active->SetValues({true, false});
        Rg_Active->SetItemIndex(0);
        ui::Named(Rg_Active->Button(0), "Rz_Active");
        ui::Named(Rg_Active->Button(1), "Rz_NotActive");

        // The card reader, in a frame of its own.
        Panel1 = ui::Named(new QGroupBox(this), "Panel1");
        AddRow({}, Panel1, true);
        // The outer form is kept here because RowsInto sends the rows that follow into the frame's
        // own layout; it is handed back once the reader's rows are in.
        QFormLayout* main = Form();
        RowsInto(new QFormLayout(Panel1));
        Rz_Pos2PCActive = WideRow(QStringLiteral("TB_IsPos2PCActive"),
                                  ui::Named(new QCheckBox(QStringLiteral("متصل يه کارتخوان"), Panel1), "Rz_Pos2PCActive"),
                                  TFieldKind::Boolean);
        Rz_PcKind = Row(QStringLiteral("نوع دستگاه :"), QStringLiteral("TB_Pos2PcKind"),
                        ui::Named(new QComboBox(Panel1), "Rz_PcKind"), TFieldKind::Choice);
        const QList<std::pair<const char*, QString>> kinds{
            {"PA", QStringLiteral("بانک پارسیان")},          {"CT", QStringLiteral("بانک شهر")},
            {"AP", QStringLiteral("آسان پرداخت")},            {"MT", QStringLiteral("بانک ملت ")},
            {"MI", QStringLiteral("بانک ملت - پروتکل 3")},   {"SA", QStringLiteral("دستگاه شرکت ایران کیش")},
            {"SP", QStringLiteral("پرداخت الکترونیک سپهر")}, {"SM", QStringLiteral("بانک سداد - ملی")}};
        // The code travels as item data and the caption is just display text, so choosing the
        // second entry means "CT" whatever its wording.
        for (const auto& [code, text] : kinds)
            Rz_PcKind->addItem(text, QString::fromLatin1(code));
        Cx_Type = Row(QStringLiteral("نوع ارتباط :"), QStringLiteral("TB_Pos2PCPortKind"), ui::Named(new QComboBox(Panel1), "Cx_Type"),
                      TFieldKind::Choice);
        Cx_Type->addItem(QStringLiteral("شبکه"), QStringLiteral("L"));
        Cx_Type->addItem(QStringLiteral("پورت Com"), QStringLiteral("C"));
        Cx_PcPort = Row(QStringLiteral("پورت ارتباط :"), QStringLiteral("TB_Pos2PCAddr"), ui::Named(new QLineEdit(Panel1), "Cx_PcPort"),
                        TFieldKind::Text);
        Cx_PcPort->setMaxLength(50);
        Cx_PcPort->setLayoutDirection(Qt::LeftToRight);
        // This lookup has to run while Form() is still the frame's layout. The outer form has no
        // row for this box and would yield no label.
        L_PcPort = ui::Named(qobject_cast<QLabel*>(Form()->labelForField(Cx_PcPort)), "L_PcPort");
        RowsInto(main);
        // Hiding the frame does not remove its boxes, so linkTicked and Validate can use their
        // pointers for a box that is no bank account too.
        Panel1->setVisible(bank);

        B_Ok->setText(QStringLiteral("تائيد"));
        B_Cancel->setText(QStringLiteral("انصراف"));
        // The buttons need their own Enter handling because keyPressEvent below swallows the key
        // before the dialog could press a default button.
        ui::OnEnterKey(B_Ok, [this] { Confirm(); });
        ui::OnEnterKey(B_Cancel, [this] { Leave(); });
        connect(Rz_Pos2PCActive, &QCheckBox::toggled, this, [this] { linkTicked(); });
        // With nothing selected the item data is empty, which differs from "L", so the caption
        // falls back to the port wording.
        connect(Cx_Type, &QComboBox::currentIndexChanged, this, [this] {
            L_PcPort->setText(Cx_Type->currentData().toString() == u"L" ? ui::RightToLeft(QStringLiteral("IP دستگاه:"))
                                                                         : QStringLiteral("پورت ارتباط :"));
        });
        // A combo box selects its first item as soon as one is added. This call takes both lists
        // back to no selection and disables them while the tick is off.
        linkTicked();
        // Esc closes without asking, as "abort".
        AskOnEscape([] { return false; });
        SetFirstBox(Cx_Name);
    }
    QLineEdit* Cx_Name;
    ui::RadioGroup* Rg_Active;
    QGroupBox* Panel1;
    QCheckBox* Rz_Pos2PCActive;
    QComboBox *Rz_PcKind, *Cx_Type;
    QLabel* L_PcPort;
    QLineEdit* Cx_PcPort;

    bool Validate() override
    {
        // Blanks count as empty, so a port of three spaces is refused while the link is ticked.
        // Without the tick the port is not looked at.
        if (Rz_Pos2PCActive->isChecked() && Cx_PcPort->text().trimmed().isEmpty())
            return Refuse(Cx_PcPort, kMsgPosPort);
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Returning without the base call keeps these keys from reaching the inherited dialog's
        // handling.
        if (enter || (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)))
            return;
        TEditDialog::keyPressEvent(e);
    }

private:
    // Unticked, the reader's boxes are cleared and disabled.
    void linkTicked()
    {
        const bool on = Rz_Pos2PCActive->isChecked();
        if (!on) {
            // Index -1 means no choice. Ticking again just enables the lists, so the user has to
            // choose anew.
            Rz_PcKind->setCurrentIndex(-1);
            Cx_Type->setCurrentIndex(-1);
            Cx_PcPort->clear();
        }
        for (QWidget* w : {static_cast<QWidget*>(Rz_PcKind), static_cast<QWidget*>(Cx_Type), static_cast<QWidget*>(Cx_PcPort)})
            w->setEnabled(on);
    }
};

} // namespace

bool AskPosCash(QWidget* owner, bool bank, TRecord& cash)
{
    TFPosCash f(owner, bank);
    return f.Edit(cash);
}
