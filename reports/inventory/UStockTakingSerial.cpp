/*
 * Adapts the document lines' serial picker to a stock-taking line and registers it with the
 * counting core. The constructor sets the base picker's owner, wording, stock states and layout;
 * the registered function then fills the dialog from the request, shows the choosing page for a
 * shortage or the typing page for a surplus, and runs it modally.
 */
#include "reports/inventory/UStockTakingSerial.h"

#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "reports/inventory/UStockTakingCore.h"
#include "reports/inventory/UStockTakingVariants.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace variants;

TFStockTaking_Serial::TFStockTaking_Serial(QWidget* owner) : TFFactorSerial(owner)
{
    setObjectName(QStringLiteral("FStockTaking_Serial"));
    Owner = TSubRowOwner::StockTaking;
    Wording = StockTakingWording();
    // Typed serials are new to the stock, while chosen ones must be in it.
    createdStock_ = TSerialStock::New;
    chosenStock_ = TSerialStock::InStock;
    leaveRefused_ = QStringLiteral("تعداد سریال ها با تعداد کالا برابر نیست. امکان خروج وجود ندارد.");
    askDelete_ = QStringLiteral("آيا مطمن به حذف اين سريال از فاکتور هستيد؟");
    chooseFocus_ = G_Offer;
    // Counted serials are typed or chosen one by one.
    generates_ = false;
    BtnGenerate->hide();
    BtnImport->hide();
    // The entry left to right: the warranty, then the serial.
    QFormLayout* form = NewSerialForm();
    // takeRow detaches the row without deleting its widgets and hands over the two layout items.
    // The widgets are put back further down first; then the items, now owned here, are deleted.
    const QFormLayout::TakeRowResult serial = form->takeRow(0);
    form->insertRow(2, serial.labelItem->widget(), serial.fieldItem->widget());
    delete serial.labelItem;
    delete serial.fieldItem;
    G_Offer->SetColumns({{QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true},
                         {QStringLiteral("BWar"), QStringLiteral("شروع گارانتي"), 90, true, true},
                         {QStringLiteral("EWar"), QStringLiteral("پايان گارانتي"), 90, true, true}});
    G_Offer->SetFooterVisible(false);
    G_Chosen->SetColumns({{QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true},
                          {QStringLiteral("BWar"), QStringLiteral("تاريخ شروع گارانتي"), 110, true, true},
                          {QStringLiteral("EWar"), QStringLiteral("تاريخ پايان گارانتي"), 110, true, true}});
    // A warranty from today for 100 days.
    const QDate today = sys::Clock::Today();
    // Both dates come from one reading of the clock, so they stay 100 days apart even if midnight
    // passes in between.
    EdBWar->SetDate(DateToFarsiStr(today));
    EdEWar->SetDate(DateToFarsiStr(today.addDays(100)));
}

void TFStockTaking_Serial::SearchTyped(const QString& text)
{
    // Blank text leaves the offer where it is. PartialKey matches from the start, so typing "ab1"
    // can land on "AB123".
    if (!text.trimmed().isEmpty())
        MsOffer.Locate(u"SerialNu", text.trimmed(), db::LocateOptions(db::LocateOption::PartialKey) | db::LocateOption::CaseInsensitive);
}

void TFStockTaking_Serial::SearchKey() { G_Offer->setFocus(); }

void RegisterStockTakingSerialDialog()
{
    // The dialog lives on the stack for one call, and the request must be filled in before a page
    // is shown.
    SetSerialCountDialog([](QWidget* owner, const TSerialCountRequest& r) {
        TFStockTaking_Serial d(owner);
        FillCountDialog(d, r);
        if (r.shortage)
            d.ShowChoosePage();
        else
            d.ShowCreatePage();
        ui::ExecModal(d);
    });
}
