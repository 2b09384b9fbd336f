/*
 * Runs the dialog that swaps one serial for another and writes either side of the pair to a
 * temporary document. SetGoods loads the stock list into MsSerials. ChooseCurrent and SearchSerial
 * both go through choose(), which copies that dataset's current row into the read-only outgoing
 * boxes. Confirm reads both sides through Outgoing and Incoming and accepts the dialog without
 * storing anything. The caller stores each side afterwards with WriteSerialSide, which does not
 * depend on the dialog object.
 */
#include "warehouse/documents/USelectKala_S.h"

#include "warehouse/documents/USelectKala_MC.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/USubRowStore.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWhoS = QStringLiteral("FSelectKala_S");

// Since rows with no stock are left out, neither the grid nor the search can offer a serial that
// has already left this warehouse. The grid columns and choose() read SerialNu, BWar and EWar by
// name, so these must stay in the select list.
const char* const kSerials =
    "SELECT s.A_Code, s.K_Code, s.SerialNu, s.Mojodi, s.BWar, s.EWar FROM dbo.S_Inventory s "
    "WHERE s.Mojodi > 0 AND s.A_Code = :A AND s.K_Code = :K ORDER BY s.SerialNu";


// A warranty date box: a date, or "0000/00/00" for none.
bool dateOrNone(const QString& t) { return t == kNoWarrantyDate || IsValidFarsiDate(t); }

} // namespace

TFSelectKala_S::TFSelectKala_S(QWidget* owner) : TTransferPairDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectKala_S"));
    setWindowTitle(QStringLiteral("مشخصات کالا"));
    setLayoutDirection(Qt::RightToLeft);
    MsSerials.SetConnection(&FDM1->MSConnection1);
    MsSerials.SetSQL(QString::fromUtf8(kSerials));

    auto* root = new QVBoxLayout(this);
    root->addLayout(NewPickerHead(this, Label16, Label17, Label6, Label4));

    auto* out = new QGroupBox(QStringLiteral("خروجي"), this);
    auto* outLayout = new QVBoxLayout(out);
    auto* search = new QHBoxLayout;
    cxTextEdit2 = ui::Named(new ui::LatinEdit(out), "cxTextEdit2");
    search->addWidget(new QLabel(QStringLiteral("جستجوي شماره سريال :"), out));
    search->addWidget(cxTextEdit2, 1);
    outLayout->addLayout(search);
    outLayout->addWidget(new QLabel(QStringLiteral("سريال هاي موجود از كالا"), out));
    TvSerials = ui::Named(new grid::GridView(out), "TvSerials");
    TvSerials->SetColumns({{QStringLiteral("SerialNu"), QStringLiteral("سريال كالا"), 160, true, true},
                           {QStringLiteral("BWar"), QStringLiteral("شروع گارانتي"), 100, true, true},
                           {QStringLiteral("EWar"), QStringLiteral("پايان گارانتي"), 100, true, true}});
    TvSerials->SetDataSet(&MsSerials);
    TvSerials->setMinimumHeight(150);
    outLayout->addWidget(TvSerials, 1);
    auto* chosen = new QFormLayout;
    CxSelectedSerial = ui::Named(new QLineEdit(out), "CxSelectedSerial");
    CxSelectedBWar = ui::Named(new QLineEdit(out), "CxSelectedBWar");
    CxSelectedEWar = ui::Named(new QLineEdit(out), "CxSelectedEWar");
    // The outgoing boxes are filled only by choose() and PresetFromPair. Read-only and without
    // focus, they keep the user from typing a serial that was not picked from stock.
    for (QLineEdit* e : {CxSelectedSerial, CxSelectedBWar, CxSelectedEWar}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setLayoutDirection(Qt::LeftToRight);
    }
    chosen->addRow(QStringLiteral("سريال انتخابي :"), CxSelectedSerial);
    chosen->addRow(QStringLiteral("شروع گارانتي  :"), CxSelectedBWar);
    chosen->addRow(QStringLiteral("پايان گارانتي :"), CxSelectedEWar);
    outLayout->addLayout(chosen);
    root->addWidget(out, 1);

    auto* in = new QGroupBox(QStringLiteral("ورودي"), this);
    auto* inLayout = new QFormLayout(in);
    CxSerialNu = ui::Named(new ui::LatinEdit(in), "CxSerialNu");
    cxBWar = ui::Named(new ui::SolarDateEdit(in, ui::SolarDateEdit::Entry::MonthAndDay), "cxBWar");
    CxEWar = ui::Named(new ui::SolarDateEdit(in, ui::SolarDateEdit::Entry::MonthAndDay), "CxEWar");
    inLayout->addRow(QStringLiteral("شماره سريــــال  :"), CxSerialNu);
    inLayout->addRow(QStringLiteral("شروع گارانتي  :"), cxBWar);
    inLayout->addRow(QStringLiteral("پايان گارانتي :"), CxEWar);
    root->addWidget(in);
    // One clock reading feeds both dates, so the proposed end stays exactly 100 days after the
    // start even when the dialog opens around midnight.
    const QDateTime now = sys::Clock::Now();
    cxBWar->SetDate(DateToFarsiStr(now));
    CxEWar->SetDate(DateToFarsiStr(now.addDays(100)));

    root->addLayout(NewPickerButtons(this, QStringLiteral("تائید"), BtnOk, BtnCancel));
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectKala_S::Confirm);
    connect(TvSerials, &QAbstractItemView::doubleClicked, this, [this] { ChooseCurrent(); });
    // Enter on the serials takes one; Enter, Left or Down in the search looks it up; Enter
    // runs through the entry to OK.
    ui::OnEnterKey(TvSerials, [this] { ChooseCurrent(); });
    ui::OnEnterKey(cxTextEdit2, [this] { SearchSerial(); });
    for (int key : {Qt::Key_Left, Qt::Key_Down})
        ui::OnKey(cxTextEdit2, key, [this] { SearchSerial(); });
    ui::EnterMovesTo(CxSerialNu, cxBWar);
    ui::EnterMovesTo(cxBWar, CxEWar);
    // Clicking the button, rather than calling Confirm directly, keeps Enter on the same path as
    // the mouse.
    ui::OnEnterKey(CxEWar, [this] { BtnOk->click(); });
    resize(480, 560);
}

void TFSelectKala_S::SetGoods(const QString& a, const QString& aName, const QString& k, const QString& kName,
                              Quantity perBox)
{
    ShowGoods(a, aName, k, kName, perBox);
    TryDatabase(kWhoS, QString(), [&] {
        // The query is closed before new codes are bound, so a second SetGoods call replaces the
        // list with the new goods' serials.
        MsSerials.Close();
        BindParams(MsSerials, {{"A", a}, {"K", k}});
        MsSerials.Open();
    });
}

void TFSelectKala_S::PresetFromPair(int tmpHavaleh, int tmpResid, qint64 rowId)
{
    TryDatabase(kWhoS, QString(), [&] {
        db::Query q(&FDM1->MSConnection1);
        // The outgoing serial hangs on line rowId of tmpHavaleh. The incoming one is found through
        // the line of tmpResid whose Takhfif holds that row id: for rowId 7, the line with Takhfif
        // 7, then the first serial on it. As both are scalar subqueries, one row comes back even
        // when neither serial exists, and the fields are then null. The outgoing date boxes stay
        // untouched, and the incoming ones keep the constructor's proposal.
        q.SetSQL(QStringLiteral(
            "SELECT (SELECT s.SerialNu FROM dbo.Tmp_Serial s WHERE s.TmpHeader_id = :H AND s.Line_Ref = :Row "
            "        ORDER BY s.AutoId LIMIT 1) AS OutSerial, "
            "       (SELECT s.SerialNu FROM dbo.TmpDFactor d JOIN dbo.Tmp_Serial s ON s.TmpHeader_id = d.Id AND s.Line_Ref = d.RowID "
            "        WHERE d.Id = :R AND d.Takhfif::numeric = :Row ORDER BY d.RowID, s.AutoId LIMIT 1) AS InSerial"));
        BindParams(q, {{"H", qint64(tmpHavaleh)}, {"R", qint64(tmpResid)}, {"Row", qint64(rowId)}});
        q.Open();
        CxSelectedSerial->setText(q.FieldByName(u"OutSerial").AsString());
        CxSerialNu->setText(q.FieldByName(u"InSerial").AsString());
    });
}

// Needs an open dataset standing on a row; both callers check this first. The warranty dates of
// the outgoing serial are not copied to the incoming side.
void TFSelectKala_S::choose()
{
    CxSelectedSerial->setText(MsSerials.FieldByName(u"SerialNu").AsString());
    CxSelectedBWar->setText(MsSerials.FieldByName(u"BWar").AsString());
    CxSelectedEWar->setText(MsSerials.FieldByName(u"EWar").AsString());
    CxSerialNu->setFocus();
}

void TFSelectKala_S::ChooseCurrent()
{
    if (!MsSerials.Active() || MsSerials.IsEmpty()) {
        ShowMsg(kMsgSNoSerials);
        return;
    }
    choose();
}

void TFSelectKala_S::SearchSerial()
{
    const QString t = cxTextEdit2->text();
    // Locate moves the dataset to the match, which is why choose() can then read the current row.
    // An empty search counts as not found, and a failed search leaves the earlier choice in place.
    if (MsSerials.Active() && !t.isEmpty() && MsSerials.Locate(u"SerialNu", t)) {
        choose();
        return;
    }
    ShowMsg(kMsgSSerialNotFound);
    cxTextEdit2->setFocus();
    cxTextEdit2->selectAll();
}

TSerialChoice TFSelectKala_S::Outgoing() const
{
    // Trimming makes a serial of spaces alone count as empty in Confirm and WriteSerialSide.
    return {CxSelectedSerial->text().trimmed(), CxSelectedBWar->text(), CxSelectedEWar->text()};
}

TSerialChoice TFSelectKala_S::Incoming() const { return {CxSerialNu->text().trimmed(), cxBWar->text(), CxEWar->text()}; }

void TFSelectKala_S::Confirm()
{
    const TSerialChoice out = Outgoing(), in = Incoming();
    if (out.SerialNu.isEmpty())
        return void(refuse(kMsgSNoOut, TvSerials));
    if (in.SerialNu.isEmpty())
        return void(refuse(kMsgSNoIn, CxSerialNu));
    if (!dateOrNone(in.BWar))
        return void(refuse(kMsgSBadStart, cxBWar));
    // An open end skips the order check, because any real start would compare as later than
    // "0000/00/00".
    if (in.EWar != kNoWarrantyDate) {
        if (!IsValidFarsiDate(in.EWar))
            return void(refuse(kMsgSBadEnd, CxEWar));
        // Text comparison follows date order because year, month and day have fixed widths:
        // "1403/09/30" sorts before "1403/10/01". Equal dates pass.
        if (in.BWar != kNoWarrantyDate && in.BWar > in.EWar)
            return void(refuse(kMsgSStartAfterEnd, cxBWar));
    }
    bool known = true;
    if (!TryDatabase(kWhoS, QString(), [&] {
            db::Query q(&FDM1->MSConnection1);
            // Neither warehouse, goods nor stock limits this lookup, so a serial with zero stock
            // is refused too, as is the outgoing serial typed again. Serials that are only in
            // Tmp_Serial do not count.
            q.SetSQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.S_Inventory WHERE SerialNu = :S) AS Known"));
            BindParams(q, {{"S", in.SerialNu}});
            q.Open();
            known = q.FieldByName(u"Known").AsBoolean();
        }))
        return;
    // Reached only when the lookup succeeded; a database failure returns earlier and leaves the
    // dialog open.
    if (known) {
        refuse(kMsgSKnown, CxSerialNu);
        CxSerialNu->selectAll();
        return;
    }
    accept();
}

bool WriteSerialSide(int tmpId, const QString& a, const QString& k, const TSerialChoice& c,
                     const std::function<bool()>& writeLine)
{
    if (c.SerialNu.isEmpty())
        return false;
    // The serial waits on row 0 for the line.
    variants::TSubRowWording wording;
    wording.save[int(variants::TSubRowKind::Serial)] = {kMsgSNotStored};
    const variants::TSubRowStore rows({variants::TSubRowOwner::TmpLine, tmpId, 0, a, k}, variants::kWho, wording);
    // The row must be stored before writeLine runs, since writeLine attaches what waits on row 0.
    // Empty dates, such as the outgoing ones after PresetFromPair, are stored as "0000/00/00".
    if (!rows.SaveSerial(c.SerialNu, c.BWar.isEmpty() ? kNoWarrantyDate : c.BWar, c.EWar.isEmpty() ? kNoWarrantyDate : c.EWar))
        return false;
    // With an empty goods code no line is written and the stored serial row alone counts as
    // success.
    return k.isEmpty() || writeLine();
}
