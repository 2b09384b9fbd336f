#include "treasury/UAlert.h"

#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/NumberText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The paid page's state texts.
QString paidStateText(int state)
{
    switch (state) {
    case 7: return QStringLiteral("پاس نشده");
    case 8: return QStringLiteral("وصول شده");
    case 9: return QStringLiteral("عودت شده");
    default: return {};
    }
}

} // namespace

TFAlert::TFAlert(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FAlert"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    Page_Asly = ui::Named(new QStackedWidget(this), "Page_Asly");
    v->addWidget(Page_Asly);

    TAB_Havale = ui::Named(new QWidget(Page_Asly), "TAB_Havale");
    auto* pv = new QVBoxLayout(TAB_Havale);
    auto* frame = new QGroupBox(QStringLiteral("خلاصه وضعيت چک پرداختي"), TAB_Havale);
    auto* g = new QGridLayout(frame);
    const struct {
        const char16_t* caption;
        QLabel** label;
        const char* name;
    } rows[] = {
        {u"شماره چک :", &L_H_No, "L_H_No"},
        {u"شماره صیادی:", &L_H_Sayad, "L_H_Sayad"},
        {u"مبلغ چک :", &L_H_Price, "L_H_Price"},
        {u"تاريخ سررسيد:", &L_H_Date, "L_H_Date"},
        {u"پشت نويس :", &L_H_UserCode, "L_H_UserCode"},
        {u"نام بــــانک :", &L_H_Bank, "L_H_Bank"},
        {u"جــاري چک:", &L_H_Jary, "L_H_Jary"},
        {u"وضعيت فعلي :", &L_H_Status, "L_H_Status"},
        {u"تاريخ پـــرداخت:", &L_H_VajhDate, "L_H_VajhDate"},
        {u"شماره رسيد پرداخت وجه حاوي چک پرداختي:", &L_H_NuVajh, "L_H_NuVajh"},
        {u"شماره سند حاوي اطلاعات آخرين تغيير وضعيت :", &L_H_Sanad, "L_H_Sanad"},
        {u"نام دريافت کننده :", &L_H_Receiver, "L_H_Receiver"},
    };
    int r = 0;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf16(row.caption), frame), r, 0);
        *row.label = ui::Named(new QLabel(frame), row.name);
        (*row.label)->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
        (*row.label)->setMinimumWidth(180);
        g->addWidget(*row.label, r, 1);
        ++r;
    }
    g->setColumnStretch(1, 1);
    pv->addWidget(frame);
    Page_Asly->addWidget(TAB_Havale);
    setWindowTitle(QStringLiteral("خلاصه وضعيت چک پرداختي"));
}

void TFAlert::Cala_Status_Cheqe(db::Connection& ActiveYearsConnection, double ch_AutoId)
{
    if (Page_Asly->currentWidget() != TAB_Havale)
        return;
    db::Query q(&ActiveYearsConnection);
    const bool ok = TryDatabase(objectName(), {}, [&] {
        // Every value is bound; the recipient and the payment come from the chain's first row.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_Sayad, c.Ch_No, c.Ch_ShDate, c.Ch_Status, c.Ch_Price, c.Ch_UserCode, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_DtAcc)) AS Receiver, "
            "hv.Nu_Vajh, dbo.pdate(hv.Tarikh_Vajh) AS VajhDate, "
            "(SELECT h.M_Num FROM dbo.HeadS h WHERE h.A_Num = c.CSC_S_A_Num) AS M_Num, "
            "coalesce(btrim(b.B_Name), ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_P_AccBank))) AS BankName, "
            "btrim(b.B_Jary) AS B_Jary "
            "FROM dbo.Cheqe c "
            "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
            "LEFT JOIN LATERAL (SELECT x.B_Name, x.B_Jary FROM dbo.Bank x WHERE btrim(x.B_Acc_Code) = btrim(c.Ch_P_AccBank) "
            "                   ORDER BY x.B_Code LIMIT 1) b ON true "
            "WHERE c.Ch_AutoId = :Id"));
        q.ParamByName(u"Id").SetValue(qint64(ch_AutoId));
        q.Open();
    });
    if (!ok || q.IsEmpty())
        return;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    L_H_No->setText(s(u"Ch_No"));
    L_H_Sayad->setText(s(u"Ch_Sayad"));
    L_H_Price->setText(ui::GroupDigits(ui::DropZeroFraction(q.FieldByName(u"Ch_Price").AsCurrency().ToPlainString())));
    L_H_Date->setText(s(u"Ch_ShDate"));
    L_H_UserCode->setText(s(u"Ch_UserCode"));
    L_H_Bank->setText(s(u"BankName"));
    L_H_Jary->setText(s(u"B_Jary"));
    L_H_Status->setText(paidStateText(q.FieldByName(u"Ch_Status").AsInteger()));
    L_H_VajhDate->setText(s(u"VajhDate"));
    L_H_NuVajh->setText(s(u"Nu_Vajh"));
    L_H_Sanad->setText(s(u"M_Num"));
    L_H_Receiver->setText(s(u"Receiver"));
}
