// The invoice form's scanned entries: a label scale's barcode in the goods search box, and
// the barcode-reader box of aggregate barcodes (a sale invoice, Shift+F5).

#include "invoices/UFactor.h"
#include "invoices/UInvoiceScale.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScaleBarcode.h"
#include "core/USolarDate.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "documents/UGoodsLineEntry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

bool& AggregateBarcodeRegistered()
{
    static bool registered = false;
    return registered;
}

QString AggregateBarcodeMessage(int code)
{
    switch (code) {
    case -8: return QStringLiteral("اين شماره سريال قبلاً براي کالاي شما انتخاب شده است");
    case -7: return QStringLiteral("تاريخ انقضاي وارد شده در سيستم موحود نمي باشد.");
    case -6: return QStringLiteral("سريال وارد شده در سيستم موجود نمي باشد.");
    case -5: return QStringLiteral("کد کاربر وارد شده معادل هيچ کد کالايي نمي باشد.");
    case -4: return QStringLiteral("کد کاربر مورد نظر در جدول کالا موجود نمي باشد.");
    case -3: return QStringLiteral("طول کد وارد شده با طول کد تعيين شده در تنظيمات يکسان نمي باشد.");
    case -2: return QStringLiteral("تنظيمات مربوط به نوع بارکد تجميعي انتخاب شده صحيح نمي باشد.");
    case -1: return QStringLiteral("در درج کالا در جدول تمپ خطايي بوجود آمده است.");
    default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// Scale barcodes

bool TFFactor::ScaleBarcodeEnter(const QString& text)
{
    return EnterScaleBarcode({.who = objectName(),
                              .tmpId = TmpFaktorID,
                              .entry = Entry,
                              .goods = &FDM1->MsKalaExits,
                              .box = cxTextEdit1,
                              .partyCode = GuyCodeTarafHesab,
                              .groupId = GroupId,
                              .autoTax = CalcTaxEnable,
                              .date = FarsiStrToDate(EdTarikh->text().trimmed())},
                             text);
}

// ---------------------------------------------------------------------------------------
// The barcode-reader box

void TFFactor::buildBarcodeReaderBox()
{
    P_BarcodeReader = ui::Named(new QGroupBox(QStringLiteral("  جستجوي کالا با استفاده از بارکد خوان "), Tb_Search),
                                "P_BarcodeReader");
    auto* l = new QHBoxLayout(P_BarcodeReader);
    l->addWidget(new QLabel(QStringLiteral("بارکد :"), P_BarcodeReader));
    cxTextEdit4 = ui::Named(new QLineEdit(P_BarcodeReader), "cxTextEdit4");
    l->addWidget(cxTextEdit4, 1);
    l->addWidget(new QLabel(QStringLiteral("تعداد :"), P_BarcodeReader));
    E_BabQty = ui::Named(new ui::DigitEdit(P_BarcodeReader), "E_BabQty");
    E_BabQty->setText(QStringLiteral("1"));
    E_BabQty->setMaximumWidth(70);
    l->addWidget(E_BabQty);
    Tb_Search->layout()->addWidget(P_BarcodeReader);
    P_BarcodeReader->hide();
    // Enter in the barcode-reader box runs its call and stays there (the form would move on).
    ui::OnEnterKey(cxTextEdit4, [this] { cxTextEdit4KeyDown(); });
}

void TFFactor::ShowBarcodeReaderBox()
{
    if (kind_ != TInvoiceKind::Sale || !AggregateBarcodeRegistered())
        return;
    Pages->setCurrentWidget(Tb_Search);
    P_BarcodeReader->show();
    cxTextEdit4->setFocus();
}

QString TFFactor::chosenWarehouse()
{
    const QString warehouse = cxLookupAnbar->KeyValue().toString();
    if (warehouse.isEmpty()) {
        ShowMsg(kMsgLineEntryNoWarehouse);
        cxLookupAnbar->setFocus();
        cxLookupAnbar->DropDown();
    }
    return warehouse;
}

void TFFactor::cxTextEdit4KeyDown()
{
    const QString warehouse = chosenWarehouse();
    if (warehouse.isEmpty())
        return;
    const std::optional<Quantity> qty = Quantity::Parse(E_BabQty->text().trimmed());
    int code = 0;
    bool done = false;
    TryDatabaseTold(
        objectName(),
        [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record_BAB;1"));
            sp.Prepare();
            BindParams(sp, {{"Tmp_Id", TmpFaktorID},
                            {"A_Code", warehouse},
                            {"BAB_Kind", QStringLiteral("E")},
                            {"BAB_Code", cxTextEdit4->text()},
                            {"K_Qty", qty ? qty->ToDouble() : 1.0},
                            {"K_Kind", QStringLiteral("F")},
                            {"Id_NIR", 0}});
            sp.ExecProc();
            code = sp.ReturnValue().toInt();
            done = true;
        },
        [](const db::Error& e) {
            ShowMsg(QStringLiteral("BD_InsertTmp_Err") + u'\n' + e.SqlState() + u'\n' + e.Message());
        });
    if (done) {
        const QString message = AggregateBarcodeMessage(code);
        if (!message.isEmpty())
            ShowMsg(message);
        else
            Entry->linesChanged(0);
    }
    cxTextEdit4->clear();
    cxTextEdit4->setFocus();
}
