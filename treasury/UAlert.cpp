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

// The received page's state texts and the kinds of status-change document as the state
// before the change.
QString receivedStateText(int state)
{
    static const char16_t* const texts[] = {u"موجود", u"در جريان وصول", u"برگشت شده", u"وصول شده",
                                            u"عودت شده", u"نقد شده", u"واگذار شده"};
    return state >= 0 && state < 7 ? QString::fromUtf16(texts[state]) : QString();
}
QString cscKindText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("در جريان وصول قرار داده شده");
    case 2: return QStringLiteral("در جريان وصول ");
    case 3: return QStringLiteral("دريافتي موجود");
    case 4: return QStringLiteral("واگذار شده");
    default: return {};
    }
}

struct TAlertRow {
    const char16_t* caption;
    QLabel** label;
    const char* name;
};

QWidget* alertPage(QStackedWidget* pages, const char* name, const QString& title, std::initializer_list<TAlertRow> rows)
{
    auto* page = ui::Named(new QWidget(pages), name);
    auto* pv = new QVBoxLayout(page);
    auto* frame = new QGroupBox(title, page);
    auto* g = new QGridLayout(frame);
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
    pages->addWidget(page);
    return page;
}

} // namespace

TFAlert::TFAlert(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FAlert"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    Page_Asly = ui::Named(new QStackedWidget(this), "Page_Asly");
    v->addWidget(Page_Asly);

    TAB_Havale = alertPage(Page_Asly, "TAB_Havale", QStringLiteral("خلاصه وضعيت چک پرداختي"),
                           {{u"شماره چک :", &L_H_No, "L_H_No"},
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
                            {u"نام دريافت کننده :", &L_H_Receiver, "L_H_Receiver"}});
    TAB_CHECK = alertPage(Page_Asly, "TAB_CHECK", QStringLiteral("خلاصه وضعيت چک دريافتي :  "),
                          {{u"شماره چک :", &L_C_No, "L_C_No"},
                           {u"شماره صیادی:", &L_C_Sayad, "L_C_Sayad"},
                           {u"مبلغ چک :", &L_C_Price, "L_C_Price"},
                           {u"تاريخ سررسيد:", &L_C_Date, "L_C_Date"},
                           {u"پشت نويس :", &L_C_UserCode, "L_C_UserCode"},
                           {u"نام بــانک :", &L_C_Bank, "L_C_Bank"},
                           {u"جــاري چک :", &L_C_Jary, "L_C_Jary"},
                           {u"وضعيت فعلي :", &L_C_Status, "L_C_Status"},
                           {u"تاريخ دريـــــــافت :", &L_C_VajhDate, "L_C_VajhDate"},
                           {u"شماره رسيد وجه :", &L_C_NuVajh, "L_C_NuVajh"},
                           {u"سند آخرين تغيير وضعيت :", &L_C_Sanad, "L_C_Sanad"},
                           {u"آخــــــرين تغيير حالت چك:", &L_C_LastCsc, "L_C_LastCsc"},
                           {u": حـالت قبلي چك ", &L_C_PrevState, "L_C_PrevState"},
                           {u"نام اولين پرداخت کننده :", &L_C_Payer, "L_C_Payer"},
                           {u"نام دريافت کننده نهايي  :", &L_C_Holder, "L_C_Holder"}});
    connect(Page_Asly, &QStackedWidget::currentChanged, this, [this] {
        setWindowTitle(Page_Asly->currentWidget() == TAB_CHECK ? QStringLiteral("خلاصه وضعيت چک دريافتي")
                                                               : QStringLiteral("خلاصه وضعيت چک پرداختي"));
    });
    setWindowTitle(QStringLiteral("خلاصه وضعيت چک پرداختي"));
}

void TFAlert::Cala_Status_Cheqe(db::Connection& ActiveYearsConnection, double ch_AutoId)
{
    if (Page_Asly->currentWidget() == TAB_CHECK) {
        receivedCheque(ActiveYearsConnection, qint64(ch_AutoId));
        return;
    }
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

void TFAlert::receivedCheque(db::Connection& connection, qint64 id)
{
    db::Query q(&connection);
    const bool ok = TryDatabase(objectName(), {}, [&] {
        // The payer and the receipt from the chain's first row, the holder from the row shown,
        // the last status-change document from the row's own link.
        q.SetSQL(QStringLiteral(
            "SELECT c.Ch_Sayad, c.Ch_No, c.Ch_ShDate, c.Ch_Status, c.Ch_Price, c.Ch_UserCode, c.Ch_Place, c.Ch_Jary, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = f.Ch_SeAcc)) AS Payer, "
            "ltrim((SELECT a.Acc_Name FROM dbo.Accounting_Code a WHERE a.Acc_Code = c.Ch_DtAcc)) AS Holder, "
            "hv.Nu_Vajh, dbo.pdate(hv.Tarikh_Vajh) AS VajhDate, "
            "(SELECT h.M_Num FROM dbo.HeadS h WHERE h.A_Num = c.CSC_S_A_Num) AS M_Num, "
            "csc.Nu_Csc, csc.CscKind "
            "FROM dbo.Cheqe c "
            "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
            "LEFT JOIN LATERAL (SELECT h.Nu_Csc, h.CscKind FROM dbo.D_Csc d JOIN dbo.H_Csc h ON h.Id_Csc = d.CscId "
            "                   WHERE d.Ch_AutoId = c.Ch_AutoId OR d.Ch_AutoId = c.PS_AutoId "
            "                   ORDER BY h.Id_Csc DESC LIMIT 1) csc ON true "
            "WHERE c.Ch_AutoId = :Id"));
        q.ParamByName(u"Id").SetValue(id);
        q.Open();
    });
    if (!ok || q.IsEmpty())
        return;
    auto s = [&](const char16_t* f) { return q.FieldByName(f).AsString().trimmed(); };
    L_C_No->setText(s(u"Ch_No"));
    L_C_Sayad->setText(s(u"Ch_Sayad"));
    L_C_Price->setText(ui::GroupDigits(ui::DropZeroFraction(q.FieldByName(u"Ch_Price").AsCurrency().ToPlainString())));
    L_C_Date->setText(s(u"Ch_ShDate"));
    L_C_UserCode->setText(s(u"Ch_UserCode"));
    L_C_Bank->setText(s(u"Ch_Place"));
    L_C_Jary->setText(s(u"Ch_Jary"));
    L_C_Status->setText(receivedStateText(q.FieldByName(u"Ch_Status").AsInteger()));
    L_C_VajhDate->setText(s(u"VajhDate"));
    L_C_NuVajh->setText(s(u"Nu_Vajh"));
    L_C_Sanad->setText(s(u"M_Num"));
    L_C_LastCsc->setText(s(u"Nu_Csc"));
    L_C_PrevState->setText(cscKindText(q.FieldByName(u"CscKind").AsInteger()));
    L_C_Payer->setText(s(u"Payer"));
    L_C_Holder->setText(s(u"Holder"));
}
