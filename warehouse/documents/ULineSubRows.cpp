/*
 * Opens the modal pickers for the models, batches or serials behind one document line and compares
 * what they stored with the line's quantity. A picker hands no rows back: Pick and
 * ReviewFullSerials read the outcome through Total, by the key of document, row id, warehouse and
 * goods item. MayLeave makes a similar comparison when a dialog is left without OK, but against
 * the quantity stored for the line. A failed read makes Pick and ReviewFullSerials answer false,
 * while MayLeave goes on to the next kind.
 */
#include "warehouse/documents/ULineSubRows.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/UFactorSerial.h"
#include "warehouse/variants/USeletedKala_Detail.h"
#include "warehouse/variants/USubRowStore.h"
#include "warehouse/variants/UVariantParts.h"

#include <QLabel>
#include <QLineEdit>

namespace line_subrows {

namespace {

// A template because the three pickers are filled through members of the same names; a further
// picker needs all of these members to be opened this way.
template <class Picker> void fill(Picker& f, const TLine& line, Quantity required)
{
    f.setWindowTitle(f.windowTitle() + u' ' + line.kName);
    f.TmpFactorId = line.tmpId;
    f.TmpDetailRowID = line.rowId;
    f.LAnbarName->setText(line.aName);
    f.LKalaName->setText(line.kName);
    f.Selected_ACode = line.aCode;
    f.Selected_KCode = line.kCode;
    f.SetRequest(required);
}

// The close checks of an existing line: its rows were changed and OK would save
// them, or they no longer make any quantity the dialog holds.
QString changedSaveThem(const QString& chosen, const QString& rows)
{
    return QStringLiteral("شما تعداد %1 را تغيير داده ايد\rبنابراين يا بايد تعداد %2 را به "
                          "حالت قبل در آوريد\r"
                          "يا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند")
        .arg(chosen, rows);
}
QString changedPutBack(const QString& chosen, const QString& goods)
{
    return QStringLiteral("شما تعداد %1 را تغيير داده ايد\rبنا براين قادر به لغو "
                          "عمليات نمي باشيد و بايد %2 را به فرم "
                          "اوليه باز گردانيد.")
        .arg(chosen, goods);
}

} // namespace

Quantity Total(TKind kind, const TLine& line)
{
    switch (kind) {
    case TKind::Models: return variants::LineModelTotal(line.tmpId, line.rowId, line.aCode, line.kCode);
    case TKind::Batches: return variants::LineBatchTotal(line.tmpId, line.rowId, line.aCode, line.kCode);
    // Serials leave the switch for the return below: each one counts as one unit, so 5 serials
    // make a quantity of 5.
    case TKind::Serials: break;
    }
    return Quantity(variants::LineSerialCount(line.tmpId, line.rowId, line.aCode, line.kCode));
}

bool Pick(QWidget* owner, TKind kind, const TLine& line, Quantity required, bool createPage, int decimals,
          const QString& who)
{
    // A batch or serial picker opens on its page of new rows or of the rows to choose.
    const auto onPage = [createPage](auto& f) {
        if (createPage)
            f.ShowCreatePage();
        else
            f.ShowChoosePage();
        return ui::ExecModal(f);
    };
    int result = QDialog::Rejected;
    switch (kind) {
    // Neither createPage nor decimals plays a part for models.
    case TKind::Models: {
        TFFactorModel f(owner);
        fill(f, line, required);
        f.EdACode->setText(line.aCode);
        f.EdKCode->setText(line.kCode);
        result = ui::ExecModal(f);
        break;
    }
    case TKind::Batches: {
        TFFactorExp f(owner);
        fill(f, line, required);
        f.CxQuantity->SetDecimals(decimals);
        result = onPage(f);
        break;
    }
    case TKind::Serials: {
        TFFactorSerial f(owner);
        fill(f, line, required);
        if (!line.warrantyFrom.isEmpty())
            f.SetWarrantyFrom(line.warrantyFrom);
        result = onPage(f);
        break;
    }
    }
    // Confirming the picker is not enough: the rows are totalled again and must equal the required
    // quantity exactly. With 5 required, batches of 3 and 2 answer true, batches of 3 and 1 answer
    // false. After a cancel the total is not read and the answer is false, even if the rows would
    // match.
    bool made = false;
    if (result == QDialog::Accepted)
        TryDatabase(who, {}, [&] { made = required == Total(kind, line); });
    return made;
}

bool ReviewFullSerials(QWidget* owner, const TLine& line, Quantity required, const QString& who)
{
    // Without this a zero quantity with no serials would count as full and open an empty list.
    if (required <= Quantity())
        return false;
    bool full = false;
    if (!TryDatabase(who, {}, [&] { full = Total(TKind::Serials, line) == required; }) || !full)
        return false;
    TFSeletedKala_Detail f(owner);
    f.SKD_FormKind = TFSeletedKala_Detail::SKD_TmpSerial;
    f.EdKalaName->setText(line.kName);
    f.EdAnbarName->setText(line.aName);
    f.EdQty->setText(required.ToPlainString());
    // A failed load skips the window but not the true below: the serials were already found to
    // make the quantity, so the caller need not open the picker.
    if (TryDatabase(who, {}, [&] { f.ShowKalaDetail(line.rowId, line.tmpId); }))
        ui::ExecModal(f);
    return true;
}

bool MayLeave(const TLine& line, bool models, bool batches, bool serials, Quantity shown, const QString& who,
              bool shipments, TLeaveWording wording)
{
    struct Kind {
        bool has;
        TKind kind;
        variants::TSubRowKind rows;
        QString chosen, shown, goods;
    };
    // The order of this table is the order of checking. The first kind that does not match ends
    // the method, so the user gets one message at a time.
    const Kind kinds[] = {
        {models, TKind::Models, variants::TSubRowKind::Model, QStringLiteral("طرح هاي انتخابي"), QStringLiteral("طرح ها"),
         QStringLiteral("طرح کالاها")},
        {batches, TKind::Batches, variants::TSubRowKind::Batch, QStringLiteral("تاريخ انقضاهاي انتخابي"),
         QStringLiteral("تاريخ انقضاها"),
         wording == TLeaveWording::Invoice ? QStringLiteral("تاريخ انقضاي کالاها") : QStringLiteral("تاريخ انقضا کالاها")},
        {serials, TKind::Serials, variants::TSubRowKind::Serial, QStringLiteral("سريال هاي انتخابي"),
         QStringLiteral("سريال ها"), QStringLiteral("سريال کالاها")},
    };
    const variants::TSubRowStore store({variants::TSubRowOwner::TmpLine, line.tmpId, line.rowId, line.aCode, line.kCode}, who);
    for (const Kind& k : kinds) {
        if (!k.has)
            continue;
        if (line.rowId == 0) {
            // A new line: its rows of the kind that no line holds go.
            store.Clear(k.rows);
            continue;
        }
        Quantity stored, sum;
        // A check that cannot read the rows lets the dialog go (the error was
        // shown): the issue of the document checks the rows against their line
        // again.
        if (!TryDatabase(who, {}, [&] {
                stored = variants::LineQty(line.tmpId, line.rowId, line.aCode, line.kCode);
                sum = Total(k.kind, line);
            }))
            continue;
        // The stored quantity decides whether there is a conflict, the quantity in the box only
        // which message is shown. With 10 stored and rows making 12, a box showing 12 gets the
        // text that OK would save the change; a box still showing 10 gets the one asking for the
        // rows to be put back.
        if (stored != sum) {
            ShowMsg(shown == sum ? changedSaveThem(k.chosen, k.shown) : changedPutBack(k.chosen, k.goods));
            return false;
        }
    }
    // A new line gets here whatever rows it had, since the loop refuses existing lines only; a
    // refused existing line has already returned.
    if (shipments && line.rowId == 0)
        RunOperation(kDelTmpLineShipments, {{QStringLiteral("TmpHeader_ID"), line.tmpId},
                                            {QStringLiteral("TmpDetail_RowID"), line.rowId},
                                            {QStringLiteral("A_Code"), line.aCode},
                                            {QStringLiteral("K_Code"), line.kCode}},
                     who);
    return true;
}

} // namespace line_subrows
